/*
 * Shows what is still owed on the open coupon and records payments against it. Each show started
 * by the program reads the printer's subtotal, puts a decimal comma before its last two digits and
 * stores it in the shared ValorASerPago. Each payment the printer accepts is then taken off that
 * value and the new remainder is shown. FormShow must have run before the first payment, because
 * btnConectarClick only lowers whatever ValorASerPago already holds.
 */
#include "dialogs/coupon/UPagamento.h"

#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "forms/MessageBoxes.h"
#include "forms/Regional.h"
#include "gateway/DeviceGateway.h"
#include "gateway/Format.h"
#include "gateway/ResultCheck.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace dialogs;

double ValorASerPago = 0;

QString subtotalWithComma(const QString &subtotal) {
    QString amount = subtotal.trimmed();
    // The reply is trimmed first, so padding blanks do not shift the comma. A reply shorter than
    // two characters gets the separator at the front: "5" gives ",5".
    amount.insert(std::max<qsizetype>(0, amount.size() - 2), forms::regional().decimalSeparator);
    return amount;
}

TfrmPagamento::TfrmPagamento(QWidget *owner) : QDialog(owner) {
    setObjectName("frmPagamento");
    setWindowTitle(tr8("Pagamento"));
    edtValorCupom = edit(this, "edtValorCupom");
    edtValorCupom->setEnabled(false);
    edtValorCupom->setFocusPolicy(Qt::NoFocus);
    QFont big = edtValorCupom->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    edtValorCupom->setFont(big);
    QPalette readable = edtValorCupom->palette(); // disabled, yet the amount must read clearly
    readable.setColor(QPalette::Disabled, QPalette::Text, readable.color(QPalette::Active, QPalette::Text));
    edtValorCupom->setPalette(readable);
    Label2 = label(this, "Label2", "Valor a ser Pago", edtValorCupom);
    edtCodMeio = edit(this, "edtCodMeio", "", 30);
    Label3 = label(this, "Label3", "Cod. Meio Pagamento:", edtCodMeio);
    edtValor = edit(this, "edtValor", "", 80);
    Label1 = label(this, "Label1", "Valor Pagamento:", edtValor);
    Label4 = label(this, "Label4", "Digitar com 2 casas decimais");
    btnConectar = button(this, "btnConectar", "&OK");
    btnSair = button(this, "btnSair", "&Sair");

    auto *form = new QFormLayout;
    form->addRow(Label3, edtCodMeio);
    form->addRow(Label1, edtValor);
    form->addRow(nullptr, Label4);
    auto *top = new QVBoxLayout(this);
    top->addWidget(Label2);
    top->addWidget(edtValorCupom);
    top->addSpacing(8);
    top->addLayout(form);
    top->addLayout(buttonRow({btnConectar, btnSair}));
    setMinimumWidth(360);

    connect(btnConectar, &QPushButton::clicked, this, &TfrmPagamento::btnConectarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmPagamento::btnSairClick);
    centreOnDesktop(this);
}

void TfrmPagamento::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when the window is restored
    // from minimised. They are skipped, so restoring the window does not reset the remainder after
    // payments were made.
    if (!event->spontaneous())
        FormShow();
}

void TfrmPagamento::FormShow() {
    std::string subtotal;
    gateway::CheckResult(DeviceGateway::SubTotal(subtotal)); // the amount is read whatever it says
    const QString returned = forms::fromAnsi(gateway::untilZero(subtotal));
    edtValorCupom->setText(returned);
    const QString amount = subtotalWithComma(returned);
    ValorASerPago = forms::StrToFloat(amount); // a non-amount raises here: the display keeps the reply
    edtValorCupom->setText(amount);
}

void TfrmPagamento::btnConectarClick() {
    // The code and amount go to the printer exactly as typed. The remainder changes only when
    // CheckResult accepts the printer's answer.
    if (!gateway::CheckResult(DeviceGateway::EfetuaFormaPagamento(forms::toAnsi(edtCodMeio->text()),
                                                                  forms::toAnsi(edtValor->text()))))
        return;
    const double paid = forms::StrToFloat(edtValor->text()); // after the printer took it, as always
    // The remainder is computed and formatted before the stored value is lowered. For example,
    // 15,00 owed and "10,00" typed shows 5,00 and leaves 5 in ValorASerPago.
    edtValorCupom->setText(forms::FormatCurr(ValorASerPago - paid));
    ValorASerPago -= paid;
    forms::showMessage(forms::fromAnsi(gateway::MsgSucesso));
}

void TfrmPagamento::btnSairClick() {
    close();
}
