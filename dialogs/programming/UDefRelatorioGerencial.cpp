#include "dialogs/programming/UDefRelatorioGerencial.h"

#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QLineEdit>

TfrmDefRelatorioGerencial::TfrmDefRelatorioGerencial(QWidget *owner)
    : NamingDialog(owner, "frmDefRelatorioGerencial", "Cadastrar Relatorio Gerencial") {}

void TfrmDefRelatorioGerencial::btnOKClick() {
    gateway::CheckResult(DeviceGateway::NomeiaRelatorioGerencialMFD(forms::toAnsi(edtIndice->text()),
                                                                    forms::toAnsi(edtNome->text())));
}
