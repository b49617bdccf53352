/*
 * Names a printer management report: OK sends the index and name fields, both converted to ANSI
 * text, to the device in one call and checks what it answers.
 */
#include "dialogs/programming/UDefRelatorioGerencial.h"

#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QLineEdit>

TfrmDefRelatorioGerencial::TfrmDefRelatorioGerencial(QWidget *owner, dialogs::Build when)
    : NamingDialog(owner, "frmDefRelatorioGerencial", "Cadastrar Relatorio Gerencial", when) {}

void TfrmDefRelatorioGerencial::btnOKClick() {
    gateway::CheckResult(DeviceGateway::NomeiaRelatorioGerencialMFD(forms::toAnsi(edtIndice->text()),
                                                                    forms::toAnsi(edtNome->text())));
}
