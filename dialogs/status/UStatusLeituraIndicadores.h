#pragma once
#include "dialogs/LateBuild.h"
#include "dialogs/status/StatusBits.h"

#include <QDialog>
#include <memory>

class QPushButton;

// The printer's indicator word, bits 0 to 14, one box each. Boxes once checked stay checked
// until the dialog is opened anew.
class TfrmStatusLeituraIndicadores : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStatusLeituraIndicadores(QWidget *owner, dialogs::Build when = dialogs::Build::Now);
    ~TfrmStatusLeituraIndicadores() override;

    QGroupBox *GroupBox1;
    QCheckBox *chkboxEquipInterv, *chkboxMFDNaoEncontrada, *chkboxRamInconsistente,
        *chkboxRelogioInconsistente, *chkboxMFNaoEncontrada, *chkboxDiaFechado, *chkboxDiaAberto,
        *chkboxRedZPendente, *chkboxSemPapel, *chkboxMecanismoNConfig, *chkboxDocAberto,
        *chkboxInscCarregadas, *chkboxClicheCarregado, *chkboxImpressoraOnLine, *chkboxMFDEsgotada;
    QPushButton *Button1, *Button2;

public slots:
    void Button1Click();
    void Button2Click();

private:
    std::unique_ptr<dialogs::BitBoxes> bits_;

protected:
    // Lays out the controls; the constructor does, unless told to wait for the first showing.
    void build();
};
