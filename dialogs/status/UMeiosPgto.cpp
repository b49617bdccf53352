/*
 * Lists the printer's payment methods in a memo built by the shared one-query dialog. This class
 * names the base's memo and buttons, makes the memo read-only with a permanent vertical scroll
 * bar, and routes the clicks to the base's capture and to close.
 */
#include "dialogs/status/UMeiosPgto.h"

#include "gateway/DeviceGateway.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace dialogs;

TfrmMeiosPgto::TfrmMeiosPgto(QWidget *owner)
    : OneQueryDialog(owner,
                     {"Meios de Pagamento", nullptr, "Memo1", "btnOK", "&Capturar ", "btnSair", "&Sair",
                      DeviceGateway::VerificaFormasPagamento, 3016, true},
                     true) {
    Memo1 = memo_;
    btnOK = capture_;
    btnSair = close_;
    setObjectName("frmMeiosPgto");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(btnOK, &QPushButton::clicked, this, &TfrmMeiosPgto::btnOKClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmMeiosPgto::btnSairClick);
}

void TfrmMeiosPgto::btnOKClick() {
    capture();
}

void TfrmMeiosPgto::btnSairClick() {
    close();
}
