#pragma once
// The field faults on the panel: what is armed in the memory and the roll in use, and a click
// for the common ones, for every program on the memory (as `tolvo falha` does).
#include <QGroupBox>

class QLabel;
class QPushButton;

namespace panel {

class PrinterWatch;

class FaultsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit FaultsBox(PrinterWatch &watch, QWidget *parent = nullptr);

    QLabel *lblFalhas;
    QPushButton *btnPerderResposta, *btnPerderFechamento, *btnSemResposta, *btnTrocarBobina, *btnDesarmar,
        *btnCortarEnergia;

public slots:
    void refresh();
    void btnPerderRespostaClick();
    void btnPerderFechamentoClick();
    void btnSemRespostaClick();
    void btnTrocarBobinaClick();
    void btnDesarmarClick();
    void btnCortarEnergiaClick();

private:
    bool arm(const char *kind, const char *function);
    bool done(bool ok);
    PrinterWatch &watch_;
};

} // namespace panel
