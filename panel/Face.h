#pragma once
// The printer's face: its lights, the cash drawer, the day and the counters, and the
// fault switches an operator flips for every program on the memory.
#include <QLabel>
#include <QWidget>
#include <vector>

class QPushButton;

namespace panel {

class PrinterWatch;

// A light with its caption; lit or not.
class Lamp : public QLabel {
public:
    Lamp(const QString &caption, const QColor &colour, QWidget *parent = nullptr);
    void setLit(bool lit);
    bool isLit() const { return lit_; }

private:
    QString caption_;
    QColor colour_;
    bool lit_ = true;
};

class FaceWidget : public QWidget {
    Q_OBJECT
public:
    explicit FaceWidget(PrinterWatch &watch, QWidget *parent = nullptr);

    Lamp *lampEmLinha, *lampPoucoPapel, *lampFimPapel, *lampTampaAberta, *lampIntervencao, *lampGaveta;
    QPushButton *btnGaveta;
    QLabel *lblDia, *lblDocumento, *lblCOO, *lblCRZ, *lblGT;
    // The fault switches, in the order of the memory's names (memory::kPaperLow, ...).
    std::vector<QPushButton *> chaves;

public slots:
    void refresh();
    void btnGavetaClick();

private:
    PrinterWatch &watch_;
};

} // namespace panel
