/*
 * Shows the current coupon's figures: ECF number, coupon number, date and time of the last
 * document, subtotal, grand total and last item sold. The constructor builds seven labelled edits
 * in one form. A capture runs six queries in turn, and each failure leaves only its own edits
 * untouched.
 */
#include "dialogs/status/UStatusCupom.h"

#include "dialogs/DialogKit.h"
#include "dialogs/status/QueryKit.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"
#include "gateway/Format.h"
#include "gateway/ResultCheck.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace dialogs;

TfrmStatusCupom::TfrmStatusCupom(QWidget *owner) : QDialog(owner) {
    setObjectName("frmStatusCupom");
    setWindowTitle(tr8("Status Cupom "));
    auto *form = new QFormLayout;
    // Creates one edit and its label on this dialog, appends them to form, and hands both back
    // through the reference parameters.
    const auto row = [&](QLabel *&l, const char *labelName, const char *caption, QLineEdit *&e,
                         const char *name) {
        e = shownEdit(this, name);
        l = label(this, labelName, caption, e);
        form->addRow(l, e);
    };
    row(Label1, "Label1", "Nro do ECF: ", edtECF, "edtECF");
    row(Label2, "Label2", "Número do Cupom: ", edtNroCupom, "edtNroCupom");
    row(Label3, "Label3", "Hora Atual: ", edtHora, "edtHora");
    row(Label4, "Label4", "Data: ", edtData, "edtData");
    row(Label5, "Label5", "Subtotal: ", edtSubtotal, "edtSubtotal");
    row(Label6, "Label6", "Grande Total: ", edtGT, "edtGT");
    row(Label7, "Label7", "Quantidade de Itens: ", edtQtdeItens, "edtQtdeItens");
    btnOK = button(this, "btnOK", "&Capturar");
    btnSair = button(this, "btnSair", "&Sair");
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttonRow({btnOK, btnSair}));
    setMinimumWidth(340);

    connect(btnOK, &QPushButton::clicked, this, &TfrmStatusCupom::btnOKClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmStatusCupom::btnSairClick);
    centreOnDesktop(this);
}

void TfrmStatusCupom::btnOKClick() {
    // Each query is checked on its own; a failure leaves its edit alone and the next still runs.
    captureIntoEdit(edtECF, DeviceGateway::NumeroCaixa);
    captureIntoEdit(edtNroCupom, DeviceGateway::NumeroCupom);
    std::string when;
    if (gateway::CheckResult(DeviceGateway::DataHoraUltimoDocumentoMFD(when))) {
        // ddmmyy then hhmmss, shown as they come.
        const std::string text = gateway::untilZero(when);
        edtData->setText(forms::fromAnsi(text.substr(0, 6)));
        // The start is clamped so that a short answer gives empty or partial text instead of an
        // out-of-range substr. For example, a 4-character answer shows all four characters in the
        // date edit and leaves the time empty.
        edtHora->setText(forms::fromAnsi(text.substr(std::min<size_t>(6, text.size()), 6)));
    }
    captureIntoEdit(edtSubtotal, DeviceGateway::SubTotal);
    captureIntoEdit(edtGT, DeviceGateway::GrandeTotal);
    // The item count comes from the same query the last-item dialog uses.
    captureIntoEdit(edtQtdeItens, DeviceGateway::UltimoItemVendido);
}

void TfrmStatusCupom::btnSairClick() {
    close();
}
