/*
 * Collects a customer's CNPJ/CPF, name and address and opens a fiscal coupon with them through the
 * gateway. The constructor creates the public controls, lays them out and wires the two buttons.
 * OK sends the three texts converted to ANSI and leaves the dialog open. Sair closes it.
 */
#include "dialogs/coupon/UAbreCupom.h"

#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmAbreCupom::TfrmAbreCupom(QWidget *owner) : QDialog(owner) {
    setObjectName("frmAbreCupom");
    setWindowTitle(tr8("Abrir Cupom Fiscal"));
    // CNPJ/CPF is capped at 30 characters; name and address have no limit of their own.
    edtCNPJ_CPF = edit(this, "edtCNPJ_CPF", "", 30);
    edtNome = edit(this, "edtNome");
    edtEndereco = edit(this, "edtEndereco");
    // Each label is the buddy of its edit, so its & shortcut moves focus to that edit.
    Label3 = label(this, "Label3", "CNPJ / CPF:", edtCNPJ_CPF);
    Label1 = label(this, "Label1", "Nome:", edtNome);
    Label2 = label(this, "Label2", "Endereço:", edtEndereco);
    btnOK = button(this, "btnOK", "&OK");
    btnSair = button(this, "btnSair", "&Sair");

    auto *form = new QFormLayout;
    form->addRow(Label3, edtCNPJ_CPF);
    form->addRow(Label1, edtNome);
    form->addRow(Label2, edtEndereco);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttonRow({btnOK, btnSair}));
    setMinimumWidth(420);

    connect(btnOK, &QPushButton::clicked, this, &TfrmAbreCupom::btnOKClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmAbreCupom::btnSairClick);
    // Called last, once the layout holds every control, so the size hint is complete.
    centreOnDesktop(this);
}

void TfrmAbreCupom::btnOKClick() {
    // An empty field is still sent, converted as an empty string. Success shows the library's
    // success message.
    checkAndConfirm(DeviceGateway::AbreCupomMFD(forms::toAnsi(edtCNPJ_CPF->text()),
                                                forms::toAnsi(edtNome->text()),
                                                forms::toAnsi(edtEndereco->text())));
}

void TfrmAbreCupom::btnSairClick() {
    close();
}
