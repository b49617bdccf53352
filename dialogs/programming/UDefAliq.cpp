/*
 * Programs one more tax rate. The dialog builds, wires and centres itself in the constructor. A
 * two-choice radio group picks ICMS or ISSQN, and a field holds the percentage with a "%" label
 * after it. OK sends the typed percentage as ANSI text together with 0 for ICMS or 1 otherwise,
 * and CheckResult handles the code.
 */
#include "dialogs/programming/UDefAliq.h"

#include "dialogs/DialogKit.h"
#include "dialogs/RadioGroup.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmDefAliq::TfrmDefAliq(QWidget *owner) : QDialog(owner) {
    setObjectName("frmDefAliq");
    setWindowTitle(tr8("Definir Alíquota"));
    rgAliq = new RadioGroup(this, "rgAliq", "", {"ICMS", "ISSQN"}, 2);
    edtPerc = edit(this, "edtPerc");
    Label4 = label(this, "Label4", "Percentual Alíquota: ", edtPerc);
    Label2 = label(this, "Label2", "%");
    btnOK = button(this, "btnOK", "&OK");
    btnSair = button(this, "btnSair", "&Sair");

    // The percentage row puts the caption, the field (which stretches) and the "%" label side by
    // side.
    auto *rate = new QHBoxLayout;
    rate->addWidget(Label4);
    rate->addWidget(edtPerc, 1);
    rate->addWidget(Label2);
    auto *top = new QVBoxLayout(this);
    top->addWidget(rgAliq);
    top->addLayout(rate);
    top->addLayout(buttonRow({btnOK, btnSair}));
    setMinimumWidth(300);

    connect(btnOK, &QPushButton::clicked, this, &TfrmDefAliq::btnOKClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmDefAliq::btnSairClick);
    centreOnDesktop(this);
}

void TfrmDefAliq::btnOKClick() {
    const int32_t kind = rgAliq->itemIndex() == 0 ? 0 : 1; // ICMS, else ISSQN
    // The percentage is not parsed here. For example, "18,00" reaches the gateway as that exact
    // text, converted only to ANSI.
    gateway::CheckResult(DeviceGateway::ProgramaAliquota(forms::toAnsi(edtPerc->text()), kind));
}

void TfrmDefAliq::btnSairClick() {
    close();
}
