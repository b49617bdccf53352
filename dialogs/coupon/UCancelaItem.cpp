/*
 * Cancels one item by number through the gateway. ItemFiscal, read when OK is clicked, chooses the
 * fiscal or non-fiscal command, so its opener must set it before the click. The result goes only
 * through CheckResult: no success message is shown, and the dialog stays open.
 */
#include "dialogs/coupon/UCancelaItem.h"

#include "dialogs/DialogGlobals.h"
#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmCancelarItem::TfrmCancelarItem(QWidget *owner) : QDialog(owner) {
    setObjectName("frmCancelarItem");
    setWindowTitle(tr8("Cancelar Item Fiscal"));
    // No length limit, unlike the item number in the discount dialog.
    edtNumItem = edit(this, "edtNumItem");
    Label1 = label(this, "Label1", "Número Item: ", edtNumItem);
    btnConectar = button(this, "btnConectar", "&OK");
    btnSair = button(this, "btnSair", "&Sair");

    auto *top = new QVBoxLayout(this);
    top->addLayout(beside(Label1, edtNumItem));
    top->addLayout(buttonRow({btnConectar, btnSair}));
    setMinimumWidth(300);

    connect(btnConectar, &QPushButton::clicked, this, &TfrmCancelarItem::btnConectarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmCancelarItem::btnSairClick);
    centreOnDesktop(this);
}

void TfrmCancelarItem::btnConectarClick() {
    // Converted once and passed to whichever command runs.
    const std::string item = forms::toAnsi(edtNumItem->text());
    gateway::CheckResult(ItemFiscal ? DeviceGateway::CancelaItemGenerico(item)
                                    : DeviceGateway::CancelaItemNaoFiscalMFD(item));
}

void TfrmCancelarItem::btnSairClick() {
    close();
}
