#pragma once
// tolvo-painel's window: the printer's face above, the paper roll coming out below.
#include <QMainWindow>

class QPushButton;

namespace panel {

class FaceWidget;
class PrinterWatch;
class RollView;

class PanelWindow : public QMainWindow {
    Q_OBJECT
public:
    PanelWindow(PrinterWatch &watch, const QString &memoryPath, QWidget *parent = nullptr);

    FaceWidget *face;
    RollView *rolo;
    QPushButton *btnSalvarPNG;

    // Writes the selected document as a PNG image; false (and a note in the status bar)
    // when nothing is selected or the file cannot be written.
    bool saveSelected(const QString &path);

public slots:
    void btnSalvarPNGClick();

private:
    PrinterWatch &watch_;
};

} // namespace panel
