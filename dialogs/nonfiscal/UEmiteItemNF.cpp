/*
 * Registers one entry of the open non-fiscal receipt. Unlike the dialogs with a late build, it
 * builds, wires and centres itself in the constructor. OK sends the non-fiscal code and the amount
 * as typed, converted to ANSI, to the device gateway, and CheckResult handles the returned code.
 * Exit only closes the dialog.
 */
#include "dialogs/nonfiscal/UEmiteItemNF.h"

#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmEmiteItemNF::TfrmEmiteItemNF(QWidget *owner) : QDialog(owner) {
    setObjectName("frmEmiteItemNF");
    setWindowTitle(tr8("Emite Item Não Fiscal"));
    edtCodNF = edit(this, "edtCodNF", "", 2);
    edtValor = edit(this, "edtValor", "", 14);
    lblCodNF = label(this, "lblCodNF", "Código Não Fiscal:", edtCodNF);
    lblValor = label(this, "lblValor", "Valor:", edtValor);
    // The button is named btnConectar but labelled OK. btnConectarClick is its handler.
    btnConectar = button(this, "btnConectar", "&OK");
    btnSair = button(this, "btnSair", "&Sair");

    auto *form = new QFormLayout;
    form->addRow(lblCodNF, edtCodNF);
    form->addRow(lblValor, edtValor);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttonRow({btnConectar, btnSair}));
    setMinimumWidth(320);

    connect(btnConectar, &QPushButton::clicked, this, &TfrmEmiteItemNF::btnConectarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmEmiteItemNF::btnSairClick);
    centreOnDesktop(this);
}

// Both texts go through without any check here. For example, an empty code is sent as an empty
// string, and the device's answer alone decides the outcome.
void TfrmEmiteItemNF::btnConectarClick() {
    gateway::CheckResult(DeviceGateway::EfetuaRecebimentoNaoFiscalMFD(forms::toAnsi(edtCodNF->text()),
                                                                      forms::toAnsi(edtValor->text())));
}

void TfrmEmiteItemNF::btnSairClick() {
    close();
}
