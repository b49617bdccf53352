/*
 * Shows the number of the last item sold in one edit, using the shared one-query dialog. The base
 * receives the same Build choice. This class's build first runs the base's build, then takes its
 * edit and buttons under its own names and connects their clicks.
 */
#include "dialogs/status/UItensCupom.h"

#include "gateway/DeviceGateway.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace dialogs;

TfrmStatusNumeroItens::TfrmStatusNumeroItens(QWidget *owner, Build when)
    : OneQueryDialog(owner,
                     {"Status de número de itens", "Número de itens do cupom:", "edtNumItens", "btnOK",
                      "&Capturar ", "btnSair", "&Sair", DeviceGateway::UltimoItemVendido, 4, false},
                     false, when) {
    if (when == Build::Now)
        build();
}

void TfrmStatusNumeroItens::build() {
    // This call must come first, because edit_, capture_ and close_ are read right after it.
    OneQueryDialog::build();
    edtNumItens = edit_;
    btnOK = capture_;
    btnSair = close_;
    setObjectName("frmStatusNumeroItens");
    connect(btnOK, &QPushButton::clicked, this, &TfrmStatusNumeroItens::btnOKClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmStatusNumeroItens::btnSairClick);
}

void TfrmStatusNumeroItens::btnOKClick() {
    capture();
}

void TfrmStatusNumeroItens::btnSairClick() {
    close();
}
