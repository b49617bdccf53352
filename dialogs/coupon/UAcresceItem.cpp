/*
 * Applies a discount or surcharge, by value or by percentage, to one numbered item through the
 * gateway. Both choices are radio groups that start on their first option, so a fresh dialog means
 * a discount by value. The note label is created hidden, and nothing in this file shows it. OK
 * maps the two choices to single-character codes and sends them with the item number and amount
 * converted to ANSI.
 */
#include "dialogs/coupon/UAcresceItem.h"

#include "dialogs/DialogKit.h"
#include "dialogs/RadioGroup.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmAcresceItem::TfrmAcresceItem(QWidget *owner) : QDialog(owner) {
    setObjectName("frmAcresceItem");
    setWindowTitle(tr8("Desconto/Acréscimo Item Fiscal"));
    // Index 0, "Desconto ", becomes "D"; any other index becomes "A". The trailing space is part
    // of the caption only.
    rgDescAcres = new RadioGroup(this, "rgDescAcres", "", {"Desconto ", "Acréscimo"});
    lblOper = label(this, "lblOper", "Operação:");
    // Item numbers are capped at three characters.
    edtNumItem = edit(this, "edtNumItem", "", 3);
    lblNumItem = label(this, "lblNumItem", "Número Item: ", edtNumItem);
    rgValorPerc = new RadioGroup(this, "rgValorPerc", "", {"Valor", "Percentual"});
    edtValorPerc = edit(this, "edtValorPerc");
    lblValPerc = label(this, "lblValPerc", "Valor / Percentual", edtValorPerc);
    lblObs = label(this, "lblObs", "Obs.: Só poderá ser executado se a operação for de entrada.");
    lblObs->setWordWrap(true);
    lblObs->hide();
    btnAcresDesc = button(this, "btnAcresDesc", "&OK");
    btnSair = button(this, "btnSair", "&Sair");

    auto *form = new QFormLayout;
    form->addRow(lblOper, rgDescAcres);
    form->addRow(lblNumItem, edtNumItem);
    // No label: the row holds only the value/percentage choice, under the item number.
    form->addRow(nullptr, rgValorPerc);
    form->addRow(lblValPerc, edtValorPerc);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addWidget(lblObs);
    top->addLayout(buttonRow({btnAcresDesc, btnSair}));
    setMinimumWidth(440); // the non-fiscal note fits on one line

    connect(btnAcresDesc, &QPushButton::clicked, this, &TfrmAcresceItem::btnAcresDescClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmAcresceItem::btnSairClick);
    centreOnDesktop(this);
}

void TfrmAcresceItem::btnAcresDescClick() {
    // Example: Acréscimo, Percentual, item "2", amount "10" send ("2", "A", "%", "10").
    const char *operation = rgDescAcres->itemIndex() == 0 ? "D" : "A";
    const char *kind = rgValorPerc->itemIndex() == 0 ? "$" : "%";
    // The same command is used whatever ItemFiscal holds; this dialog never reads it.
    checkAndConfirm(DeviceGateway::AcrescimoDescontoItemMFD(forms::toAnsi(edtNumItem->text()), operation,
                                                            kind, forms::toAnsi(edtValorPerc->text())));
}

void TfrmAcresceItem::btnSairClick() {
    close();
}
