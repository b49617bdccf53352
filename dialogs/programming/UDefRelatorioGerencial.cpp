#include "dialogs/programming/UDefRelatorioGerencial.h"

#include "dialogs/DialogKit.h"
#include "dialogs/programming/NamingForm.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QLineEdit>
#include <QPushButton>

using namespace dialogs;

TfrmDefRelatorioGerencial::TfrmDefRelatorioGerencial(QWidget *owner) : QDialog(owner) {
    setObjectName("frmDefRelatorioGerencial");
    setWindowTitle(tr8("Cadastrar Relatorio Gerencial"));
    layNamingForm(this, {Label1, Label2, edtIndice, edtNome, btnOK, btnSair});
    connect(btnOK, &QPushButton::clicked, this, &TfrmDefRelatorioGerencial::btnOKClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmDefRelatorioGerencial::btnSairClick);
}

void TfrmDefRelatorioGerencial::btnOKClick() {
    gateway::CheckResult(DeviceGateway::NomeiaRelatorioGerencialMFD(forms::toAnsi(edtIndice->text()),
                                                                    forms::toAnsi(edtNome->text())));
}

void TfrmDefRelatorioGerencial::btnSairClick() {
    close();
}
