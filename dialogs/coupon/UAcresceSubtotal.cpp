/*
 * Changes the subtotal with a discount or surcharge, by value or by percentage, or cancels such a
 * change, through the gateway. Both radio groups lay their two options side by side and start on
 * the first. The checkbox picks between the two commands when OK is pressed. The amount is
 * converted to ANSI only when it is sent.
 */
#include "dialogs/coupon/UAcresceSubtotal.h"

#include "dialogs/DialogKit.h"
#include "dialogs/RadioGroup.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmAlterarSubtotal::TfrmAlterarSubtotal(QWidget *owner) : QDialog(owner) {
    setObjectName("frmAlterarSubtotal");
    setWindowTitle(tr8("Alterar Subtotal"));
    cbCancelar = new QCheckBox(tr8("Cancelar Operação de Acréscimo/Desconto no Subtotal"), this);
    cbCancelar->setObjectName("cbCancelar");
    // Two columns put both options on one row.
    rgOperacao = new RadioGroup(this, "rgOperacao", "Operação", {"Desconto", "Acréscimo"}, 2);
    rgValorPerc = new RadioGroup(this, "rgValorPerc", "Operação por", {"Valor", "Percentual"}, 2);
    edtValorPerc = edit(this, "edtValorPerc");
    Label2 = label(this, "Label2", "Valor / Percentual:", edtValorPerc);
    btnOk = button(this, "btnOk", "&OK");
    btnSair = button(this, "btnSair", "&Sair");

    auto *top = new QVBoxLayout(this);
    top->addWidget(cbCancelar);
    top->addWidget(rgOperacao);
    top->addWidget(rgValorPerc);
    top->addLayout(beside(Label2, edtValorPerc));
    top->addLayout(buttonRow({btnOk, btnSair}));

    connect(btnOk, &QPushButton::clicked, this, &TfrmAlterarSubtotal::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmAlterarSubtotal::btnSairClick);
    centreOnDesktop(this);
}

void TfrmAlterarSubtotal::btnOkClick() {
    // Index 0 means "D"; any other index means "A". A cancellation also uses this code.
    const char *operation = rgOperacao->itemIndex() == 0 ? "D" : "A";
    const char *kind = rgValorPerc->itemIndex() == 0 ? "$" : "%";
    // With cancellation checked only the operation is sent, and the kind and amount are ignored.
    // Example: checked with Acréscimo sends "A", unchecked with Desconto, Valor and "5,00" sends
    // ("D", "$", "5,00").
    checkAndConfirm(cbCancelar->isChecked() ? DeviceGateway::CancelaAcrescimoDescontoSubtotalMFD(operation)
                                            : DeviceGateway::AcrescimoDescontoSubtotalMFD(
                                                  operation, kind, forms::toAnsi(edtValorPerc->text())));
}

void TfrmAlterarSubtotal::btnSairClick() {
    close();
}
