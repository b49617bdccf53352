/*
 * Shows the day's change total in a single-line field labelled in reais. OneQueryDialog builds the
 * widgets and runs TotalDiaTroco when capture() is called. This class only names the widgets and
 * connects its buttons.
 */
#include "dialogs/status/UTroco.h"

#include "gateway/DeviceGateway.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace dialogs;

TfrmStatusTroco::TfrmStatusTroco(QWidget *owner, Build when)
    : OneQueryDialog(owner,
                     {"Status de troco do dia", "Valor do troco do dia: R$", "edtTroco", "btnOK",
                      "&Capturar ", "btnSair", "&Sair", DeviceGateway::TotalDiaTroco, 14, false},
                     false, when) {
    if (when == Build::Now)
        build();
}

void TfrmStatusTroco::build() {
    // Sets edit_, capture_ and close_, which the three lines after it copy.
    OneQueryDialog::build();
    edtTroco = edit_;
    btnOK = capture_;
    btnSair = close_;
    setObjectName("frmStatusTroco");
    connect(btnOK, &QPushButton::clicked, this, &TfrmStatusTroco::btnOKClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmStatusTroco::btnSairClick);
}

void TfrmStatusTroco::btnOKClick() {
    // Querying and filling the field are left to the base class.
    capture();
}

void TfrmStatusTroco::btnSairClick() {
    close();
}
