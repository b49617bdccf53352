/*
 * Shows the printer's programmed tax rates in a disabled memo built by the shared one-query
 * dialog. This class only takes the base's memo and buttons under its own names and routes their
 * clicks to the base's capture and to close.
 */
#include "dialogs/status/UAliquotas.h"

#include "gateway/DeviceGateway.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace dialogs;

TfrmAliquotas::TfrmAliquotas(QWidget *owner)
    : OneQueryDialog(owner,
                     {"Alíquotas", nullptr, "Memo1", "btnOK", "&Capturar", "btnSair", "&Sair",
                      DeviceGateway::RetornoAliquotas, 79, true},
                     true) {
    // memo_ is dereferenced just below, so the base constructor must already have created its
    // controls.
    Memo1 = memo_;
    btnOK = capture_;
    btnSair = close_;
    setObjectName("frmAliquotas");
    Memo1->setEnabled(false);
    connect(btnOK, &QPushButton::clicked, this, &TfrmAliquotas::btnOKClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmAliquotas::btnSairClick);
}

void TfrmAliquotas::btnOKClick() {
    capture();
}

void TfrmAliquotas::btnSairClick() {
    close();
}
