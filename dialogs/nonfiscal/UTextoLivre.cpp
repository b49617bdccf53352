/*
 * Prints free text in the open linked non-fiscal receipt. build() sets up a memo, a caption, a
 * print button and an exit button, then wires the buttons. Print converts the whole memo with
 * memoToAnsi and sends it to the gateway in one call, and CheckResult handles the returned code.
 */
#include "dialogs/nonfiscal/UTextoLivre.h"

#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmTextoLivre::TfrmTextoLivre(QWidget *owner, Build when) : QDialog(owner) {
    if (when == Build::Now)
        build();
}

void TfrmTextoLivre::build() {
    setObjectName("frmTextoLivre");
    setWindowTitle(tr8("Usa Comprovante Não Fiscal"));
    mmTextoLivre = memo(this, "mmTextoLivre", "Linha Livre", 492);
    Label1 = label(this, "Label1", "Texto livre:", mmTextoLivre);
    btnImprimir = button(this, "btnImprimir", "Imprimir");
    btnSair = button(this, "btnSair", "Sair");

    auto *top = new QVBoxLayout(this);
    top->addWidget(Label1);
    top->addWidget(mmTextoLivre);
    top->addLayout(buttonRow({btnImprimir, btnSair}));
    // The fixed starting size leaves room for several lines of text above the buttons.
    resize(420, 260);

    connect(btnImprimir, &QPushButton::clicked, this, &TfrmTextoLivre::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmTextoLivre::btnSairClick);
}

// The memo is not cleared after printing, so each click sends the same full text again until the
// user edits it.
void TfrmTextoLivre::btnImprimirClick() {
    gateway::CheckResult(
        DeviceGateway::UsaComprovanteNaoFiscalVinculado(forms::memoToAnsi(mmTextoLivre->toPlainText())));
}

void TfrmTextoLivre::btnSairClick() {
    close();
}
