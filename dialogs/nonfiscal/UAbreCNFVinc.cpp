/*
 * Opens a linked non-fiscal receipt. The dialog has a three-row form for payment method, amount
 * and coupon number, with OK and exit buttons below. build() creates and lays out the controls,
 * then wires the buttons. OK converts the three texts to ANSI and passes them, in that order, to
 * the device gateway, and checkAndConfirm receives the returned code. Exit only closes the dialog.
 */
#include "dialogs/nonfiscal/UAbreCNFVinc.h"

#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TAbreCNFVinc::TAbreCNFVinc(QWidget *owner, Build when) : QDialog(owner) {
    if (when == Build::Now)
        build();
}

void TAbreCNFVinc::build() {
    setObjectName("AbreCNFVinc");
    setWindowTitle(tr8("Abrir Cupom Não fiscal vinculado"));
    edtPag = edit(this, "edtPag", "", 16);
    edtValor = edit(this, "edtValor", "", 14);
    edtCOO = edit(this, "edtCOO", "", 6);
    lblPag = label(this, "lblPag", "Meio de pagamento:", edtPag);
    lblValor = label(this, "lblValor", "Valor:", edtValor);
    lblCOO = label(this, "lblCOO", "Número do Cupom:", edtCOO);
    btnOk = button(this, "btnOk", "&Ok");
    btnSair = button(this, "btnSair", "&Sair");

    auto *form = new QFormLayout;
    form->addRow(lblPag, edtPag);
    form->addRow(lblValor, edtValor);
    form->addRow(lblCOO, edtCOO);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttonRow({btnOk, btnSair}));
    // The minimum width keeps the longest caption and its field on one row.
    setMinimumWidth(340);

    connect(btnOk, &QPushButton::clicked, this, &TAbreCNFVinc::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &TAbreCNFVinc::btnSairClick);
}

// The argument order is payment method, amount, then coupon number. Nothing checks the texts here,
// so empty fields go out as empty strings.
void TAbreCNFVinc::btnOkClick() {
    checkAndConfirm(DeviceGateway::AbreComprovanteNaoFiscalVinculado(
        forms::toAnsi(edtPag->text()), forms::toAnsi(edtValor->text()), forms::toAnsi(edtCOO->text())));
}

void TAbreCNFVinc::btnSairClick() {
    close();
}
