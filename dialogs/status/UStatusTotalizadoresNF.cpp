/*
 * Shows the printer's non-fiscal totalizers in a read-only text box. The query, the captions and
 * the control names are all given to OneQueryDialog. That base builds the widgets, and its
 * capture() runs VerificaTotalizadoresNaoFiscais.
 */
#include "dialogs/status/UStatusTotalizadoresNF.h"

#include "gateway/DeviceGateway.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace dialogs;

TfrmTotalizadoresNF::TfrmTotalizadoresNF(QWidget *owner, Build when)
    : OneQueryDialog(owner,
                     {"Totalizadores Não Fiscais", nullptr, "edtTotalizadoresNF", "Button1", "Capturar",
                      "Button2", "Sair", DeviceGateway::VerificaTotalizadoresNaoFiscais, 599, false},
                     true, when) {
    if (when == Build::Now)
        build();
}

void TfrmTotalizadoresNF::build() {
    // Must come first, since memo_, capture_ and close_ are read just after it.
    OneQueryDialog::build();
    edtTotalizadoresNF = memo_;
    Button1 = capture_;
    Button2 = close_;
    setObjectName("frmTotalizadoresNF");
    edtTotalizadoresNF->setReadOnly(true);
    // The scrollbar is always shown, even when the list fits.
    edtTotalizadoresNF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(Button1, &QPushButton::clicked, this, &TfrmTotalizadoresNF::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmTotalizadoresNF::Button2Click);
}

void TfrmTotalizadoresNF::Button1Click() {
    // The base class runs the query and fills the memo.
    capture();
}

void TfrmTotalizadoresNF::Button2Click() {
    close();
}
