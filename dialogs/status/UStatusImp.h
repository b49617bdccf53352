#pragma once
#include "dialogs/status/StatusBits.h"

#include <QDialog>
#include <memory>

class QPushButton;

// The printer's status bytes ST1 and ST2, one box per bit. Boxes once checked stay checked
// until the dialog is opened anew.
class TfrmStatusImp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStatusImp(QWidget *owner);
    ~TfrmStatusImp() override;

    QGroupBox *GroupBox1;
    // ST1, bit 7 down to bit 0.
    QCheckBox *cbFimPapel, *cbPoucoPapel, *cbErroRelogio, *cbImpressoraEmErro, *cbCmdSemEsc,
        *cbCmdInexistente, *cbCupomFiscalAberto, *cbNumParametrosInvalido;
    // ST2, bit 7 down to bit 0.
    QCheckBox *cbTipoParametroInvalido, *cbMemoriaLotada, *cbErroCMOS, *cbAliquotaNaoProgramada,
        *cbAliquotasEsgotadas, *cbCancelamentoNaoPermitido, *cbCNPJ_IE_NaoProgramados, *cbComandoNaoExecutado;
    QPushButton *btnOK, *btnSair;

public slots:
    void btnOKClick();
    void btnSairClick();

private:
    std::unique_ptr<dialogs::BitBoxes> st1_, st2_;
};
