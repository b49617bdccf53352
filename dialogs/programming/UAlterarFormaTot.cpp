/*
 * Shows whether coupon totals are rounded or truncated, and programs either mode. Capture asks the
 * device for the current flag and writes the mode's name into a read-only edit. Define sends the
 * radio choice as 0 or 1. Both pass the gateway's code to CheckResult. The on-screen note says the
 * mode can only be set during technical intervention, and the device enforces that.
 */
#include "dialogs/programming/UAlterarFormaTot.h"

#include "dialogs/DialogKit.h"
#include "dialogs/RadioGroup.h"
#include "forms/AnsiText.h"
#include "forms/Regional.h"
#include "gateway/DeviceGateway.h"
#include "gateway/Format.h"
#include "gateway/ResultCheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmAlterarFormaTotalizacao::TfrmAlterarFormaTotalizacao(QWidget *owner, Build when) : QDialog(owner) {
    if (when == Build::Now)
        build();
}

void TfrmAlterarFormaTotalizacao::build() {
    setObjectName("frmAlterarFormaTotalizacao");
    setWindowTitle(tr8("Alterar forma de totalização"));
    edtTotalizacaoAtual = edit(this, "edtTotalizacaoAtual");
    // Disabled because the field only displays status, which is filled by the capture button.
    edtTotalizacaoAtual->setEnabled(false);
    lblForma = label(this, "lblForma", "Forma atual de totalização:", edtTotalizacaoAtual);
    // Item 0 is rounding and item 1 is truncation, the same order btnDefinirClick maps to 0 and 1.
    rgOp = new RadioGroup(this, "rgOp", "Forma de totalização", {"Arredondamento", "Truncamento"});
    Label1 = label(this, "Label1", "* a forma de totalização só poderá ser definida em");
    Label2 = label(this, "Label2", "estado de intervenção técnica");
    btnCapturar = button(this, "btnCapturar", "Capturar status");
    btnDefinir = button(this, "btnDefinir", "Definir");
    btnSair = button(this, "btnSair", "Sair");

    auto *top = new QVBoxLayout(this);
    top->addLayout(beside(lblForma, edtTotalizacaoAtual));
    top->addWidget(rgOp);
    top->addWidget(Label1);
    top->addWidget(Label2);
    top->addLayout(buttonRow({btnCapturar, btnDefinir, btnSair}));

    connect(btnCapturar, &QPushButton::clicked, this, &TfrmAlterarFormaTotalizacao::btnCapturarClick);
    connect(btnDefinir, &QPushButton::clicked, this, &TfrmAlterarFormaTotalizacao::btnDefinirClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmAlterarFormaTotalizacao::btnSairClick);
}

void TfrmAlterarFormaTotalizacao::btnCapturarClick() {
    // A one-character buffer for the gateway to fill with the flag.
    std::string flag(1, ' ');
    const int32_t result = DeviceGateway::VerificaTruncamento(flag);
    const bool ok = gateway::CheckResult(result);
    QString shown; // a failed query empties the edit
    if (ok)        // a reply that is not a number stops here, the edit unchanged
        shown = forms::StrToInt(forms::fromAnsi(gateway::untilZero(flag))) != 0 ? "Truncamento"
                                                                                : "Arredondamento";
    // If the query succeeded, a reply of "1" shows "Truncamento" and "0" shows "Arredondamento".
    // Any other non-zero number also shows "Truncamento".
    edtTotalizacaoAtual->setText(shown);
}

void TfrmAlterarFormaTotalizacao::btnDefinirClick() {
    // Any index other than 0 sends 1, so only the first item selects rounding.
    int32_t mode = rgOp->itemIndex() == 0 ? 0 : 1; // rounding, else truncation
    gateway::CheckResult(DeviceGateway::ProgramaFormaTotalizacao(mode));
}

void TfrmAlterarFormaTotalizacao::btnSairClick() {
    close();
}
