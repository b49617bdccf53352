/*
 * Opens a non-fiscal receipt for a customer. build() lays out the shared customer form, which
 * fills this dialog's control fields, and then wires OK and exit. OK sends the tax number, name
 * and address as ANSI text to the device gateway, and checkAndConfirm takes the result.
 */
#include "dialogs/nonfiscal/UAbreCNF.h"

#include "dialogs/DialogKit.h"
#include "dialogs/nonfiscal/CustomerForm.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"

#include <QLineEdit>
#include <QPushButton>

using namespace dialogs;

TfrmAbreCNF::TfrmAbreCNF(QWidget *owner, Build when) : QDialog(owner) {
    if (when == Build::Now)
        build();
}

void TfrmAbreCNF::build() {
    setObjectName("frmAbreCNF");
    setWindowTitle(tr8("Abrir Cupom Não Fiscal"));
    // The brace list binds references to the member pointers, so they are only valid after this
    // call, and the connects must come after it.
    layCustomerForm(this, {lblCGC, lblNome, lblEnd, edtCGC, edtNome, edtEnd, btnOk, btnSair});
    connect(btnOk, &QPushButton::clicked, this, &TfrmAbreCNF::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmAbreCNF::btnSairClick);
}

void TfrmAbreCNF::btnOkClick() {
    checkAndConfirm(DeviceGateway::AbreRecebimentoNaoFiscalMFD(
        forms::toAnsi(edtCGC->text()), forms::toAnsi(edtNome->text()), forms::toAnsi(edtEnd->text())));
}

void TfrmAbreCNF::btnSairClick() {
    close();
}
