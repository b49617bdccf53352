/*
 * Ends the current coupon with a promotional text, through the gateway. The memo comes filled with
 * a default message and holds at most 384 characters, each line break counting as two. OK converts
 * the memo text with memoToAnsi and reports only through CheckResult, showing no success box.
 */
#include "dialogs/coupon/UEncerrarDoc.h"

#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmEncerrarDoc::TfrmEncerrarDoc(QWidget *owner) : QDialog(owner) {
    setObjectName("frmEncerrarDoc");
    setWindowTitle(tr8("Encerrar Documento"));
    // Example: three lines of 100 characters with two breaks measure 304, within 384.
    mmTexto = memo(this, "mmTexto", "Obrigado e volte sempre!", 384);
    Label1 = label(this, "Label1", "Texto Promocional:", mmTexto);
    btnConectar = button(this, "btnConectar", "&OK");
    btnSair = button(this, "btnSair", "&Sair");

    auto *top = new QVBoxLayout(this);
    top->addWidget(Label1);
    top->addWidget(mmTexto);
    top->addLayout(buttonRow({btnConectar, btnSair}));
    // A size of its own, which centreOnDesktop then only grows to fit the contents.
    resize(420, 240);

    connect(btnConectar, &QPushButton::clicked, this, &TfrmEncerrarDoc::btnConectarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmEncerrarDoc::btnSairClick);
    centreOnDesktop(this);
}

void TfrmEncerrarDoc::btnConectarClick() {
    gateway::CheckResult(DeviceGateway::TerminaFechamentoCupom(forms::memoToAnsi(mmTexto->toPlainText())));
}

void TfrmEncerrarDoc::btnSairClick() {
    close();
}
