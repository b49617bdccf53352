#include "dialogs/programming/UDefCupomNaoFiscal.h"

#include "dialogs/DialogKit.h"
#include "dialogs/programming/NamingForm.h"
#include "forms/AnsiText.h"
#include "forms/Regional.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QLineEdit>
#include <QPushButton>

using namespace dialogs;

TfrmDefCupomNaoFiscal::TfrmDefCupomNaoFiscal(QWidget *owner) : QDialog(owner) {
    setObjectName("frmDefCupomNaoFiscal");
    setWindowTitle(tr8("Cadastrar Cupom Não Fiscal"));
    layNamingForm(this, {Label1, Label2, edtIndice, edtNome, btnOK, btnSair});
    connect(btnOK, &QPushButton::clicked, this, &TfrmDefCupomNaoFiscal::btnOKClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmDefCupomNaoFiscal::btnSairClick);
}

void TfrmDefCupomNaoFiscal::btnOKClick() {
    const int32_t index = forms::StrToInt(edtIndice->text()); // not a number: nothing is sent
    gateway::CheckResult(
        DeviceGateway::NomeiaTotalizadorNaoSujeitoIcms(index, forms::toAnsi(edtNome->text())));
}

void TfrmDefCupomNaoFiscal::btnSairClick() {
    close();
}
