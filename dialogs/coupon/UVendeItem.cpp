/*
 * Builds the item-sale dialog with every field prefilled and, on OK, sends one sale to
 * DeviceGateway::VendeItem. The radio choices become the one-letter codes and the decimal count
 * the call takes, and each text field is converted with toAnsi. Widgets are nested in group boxes,
 * and their layouts are attached inside those boxes. The dialog is not closed after a sale, so
 * several items can be sent in a row.
 */
#include "dialogs/coupon/UVendeItem.h"

#include "dialogs/DialogKit.h"
#include "dialogs/RadioGroup.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace dialogs;

namespace {

// Creates a group box whose caption goes through tr8 and whose object name is set to the given
// name.
QGroupBox *group(QWidget *parent, const char *name, const char *caption) {
    auto *g = new QGroupBox(tr8(caption), parent);
    g->setObjectName(name);
    return g;
}

} // namespace

TfrmVendeItem::TfrmVendeItem(QWidget *owner) : QDialog(owner) {
    setObjectName("frmVendeItem");
    setWindowTitle(tr8("Vender Item Fiscal"));
    GroupBox1 = group(this, "GroupBox1", "Itens de Venda");

    // The edits start filled: a 13-digit product code, a description, rate "01", unit price "1,00"
    // and quantity "10"; the discount value starts empty.
    edtCodProduto = edit(GroupBox1, "edtCodProduto", "1234567890123");
    edtDescricao = edit(GroupBox1, "edtDescricao", "Produto de Venda");
    edtAliquota = edit(GroupBox1, "edtAliquota", "01");
    lblCodProd = label(GroupBox1, "lblCodProd", "Código do  Produto:", edtCodProduto);
    lblDesc = label(GroupBox1, "lblDesc", "Descrição:", edtDescricao);
    lblAliq = label(GroupBox1, "lblAliq", "Alíquota:", edtAliquota);
    auto *form = new QFormLayout;
    form->addRow(lblCodProd, edtCodProduto);
    form->addRow(lblDesc, edtDescricao);
    form->addRow(lblAliq, edtAliquota);

    // The two discount kinds exclude each other by sharing their box; neither is chosen at first.
    grpbDesconto = group(GroupBox1, "grpbDesconto", "Desconto no Item");
    rbPorcentagem = radio(grpbDesconto, "rbPorcentagem", "Porcentagem");
    rbValor = radio(grpbDesconto, "rbValor", "Valor");
    edtValorDesconto = edit(grpbDesconto, "edtValorDesconto");
    auto *discount = new QVBoxLayout(grpbDesconto);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(rbPorcentagem);
    kinds->addWidget(rbValor);
    kinds->addStretch(1);
    discount->addLayout(kinds);
    discount->addWidget(edtValorDesconto);

    grpbValorUnitario = group(GroupBox1, "grpbValorUnitario", "Valor Unitário");
    lblDecimais = label(grpbValorUnitario, "lblDecimais", "Casas Decimais:");
    // rb2 and rb3 share grpbValorUnitario, so they exclude each other.
    rb2 = radio(grpbValorUnitario, "rb2", "2 ", true);
    rb3 = radio(grpbValorUnitario, "rb3", "3");
    edtR = edit(grpbValorUnitario, "edtR", "1,00");
    lblR = label(grpbValorUnitario, "lblR", "R$", edtR);
    auto *price = new QVBoxLayout(grpbValorUnitario);
    auto *decimals = new QHBoxLayout;
    decimals->addWidget(lblDecimais);
    decimals->addWidget(rb2);
    decimals->addWidget(rb3);
    decimals->addStretch(1);
    price->addLayout(decimals);
    price->addLayout(beside(lblR, edtR));

    rgTipoQuantidade =
        new RadioGroup(GroupBox1, "rgTipoQuantidade", "Tipo da Quantidade", {"Inteira", "Fracionada"}, 2);
    edtQuantidade = edit(GroupBox1, "edtQuantidade", "10");
    lblQuant = label(GroupBox1, "lblQuant", "Quantidade:", edtQuantidade);
    auto *quantity = new QHBoxLayout;
    quantity->addWidget(rgTipoQuantidade, 1);
    quantity->addSpacing(12);
    quantity->addLayout(beside(lblQuant, edtQuantidade), 1);

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(grpbDesconto, 1);
    boxes->addWidget(grpbValorUnitario, 1);
    auto *inGroup = new QVBoxLayout(GroupBox1);
    inGroup->addLayout(form);
    inGroup->addLayout(boxes);
    inGroup->addLayout(quantity);

    btnVenderItem = button(this, "btnVenderItem", "&OK");
    btnSair = button(this, "btnSair", "&Sair");
    auto *top = new QVBoxLayout(this);
    top->addWidget(GroupBox1);
    top->addLayout(buttonRow({btnVenderItem, btnSair}));
    setMinimumWidth(480);

    connect(btnVenderItem, &QPushButton::clicked, this, &TfrmVendeItem::btnVenderItemClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmVendeItem::btnSairClick);
}

void TfrmVendeItem::btnVenderItemClick() {
    using forms::toAnsi;
    const int32_t decimals = rb2->isChecked() ? 2 : 3;
    // With neither discount button checked, "$" is sent, the same code as rbValor.
    const char *discountKind = rbPorcentagem->isChecked() ? "%" : "$";
    // Any index other than 0, including no choice at all, sends "F".
    const char *quantityKind = rgTipoQuantidade->itemIndex() == 0 ? "I" : "F";
    // The argument order differs from the on-screen order: code, description, rate, quantity kind,
    // quantity, decimals, unit price, discount kind, discount value.
    checkAndConfirm(DeviceGateway::VendeItem(toAnsi(edtCodProduto->text()), toAnsi(edtDescricao->text()),
                                             toAnsi(edtAliquota->text()), quantityKind,
                                             toAnsi(edtQuantidade->text()), decimals, toAnsi(edtR->text()),
                                             discountKind, toAnsi(edtValorDesconto->text())));
}

void TfrmVendeItem::btnSairClick() {
    close();
}
