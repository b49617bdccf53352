/*
 * Programs a payment method: a name field and a checkbox for whether linked receipts are allowed.
 * The dialog builds, wires and centres itself in the constructor. OK sends the name as ANSI text
 * and the checkbox as a one-character flag, and CheckResult handles the returned code.
 */
#include "dialogs/programming/UDefMeioPgto.h"

#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmDefMeioPgto::TfrmDefMeioPgto(QWidget *owner) : QDialog(owner) {
    setObjectName("frmDefMeioPgto");
    setWindowTitle(tr8("Cadastrar Meio de Pagamento"));
    edtNome = edit(this, "edtNome");
    Label3 = label(this, "Label3", "Nome:", edtNome);
    // Its state is read only when OK is clicked and does not change any other control.
    cbVinculado = new QCheckBox(tr8("Permite Vinculado"), this);
    cbVinculado->setObjectName("cbVinculado");
    btnOK = button(this, "btnOK", "&OK");
    btnSair = button(this, "btnSair", "&Sair");

    auto *top = new QVBoxLayout(this);
    top->addLayout(beside(Label3, edtNome));
    top->addWidget(cbVinculado);
    top->addLayout(buttonRow({btnOK, btnSair}));
    setMinimumWidth(300);

    connect(btnOK, &QPushButton::clicked, this, &TfrmDefMeioPgto::btnOKClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmDefMeioPgto::btnSairClick);
    centreOnDesktop(this);
}

void TfrmDefMeioPgto::btnOKClick() {
    // The flag travels as text, not as a number: checked sends "1" and unchecked sends "0".
    gateway::CheckResult(DeviceGateway::ProgramaFormaPagamentoMFD(forms::toAnsi(edtNome->text()),
                                                                  cbVinculado->isChecked() ? "1" : "0"));
}

void TfrmDefMeioPgto::btnSairClick() {
    close();
}
