/*
 * Reverses a linked non-fiscal receipt using the same customer form as the dialog that opens a
 * receipt. OK sends the tax number, name and address as ANSI text to the gateway. The result goes
 * to CheckResult rather than to checkAndConfirm, which the opening dialog uses.
 */
#include "dialogs/nonfiscal/UEstornoCNFVinculado.h"

#include "dialogs/DialogKit.h"
#include "dialogs/nonfiscal/CustomerForm.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QLineEdit>
#include <QPushButton>

using namespace dialogs;

TfrmEstornoVinculado::TfrmEstornoVinculado(QWidget *owner, Build when) : QDialog(owner) {
    if (when == Build::Now)
        build();
}

void TfrmEstornoVinculado::build() {
    setObjectName("frmEstornoVinculado");
    setWindowTitle(tr8("Estorna Comprovante Não Fiscal Vinculado"));
    // layCustomerForm sets the control fields through these references, so the connects below
    // depend on running after it.
    layCustomerForm(this, {lblCGC, lblNome, lblEnd, edtCGC, edtNome, edtEnd, btnOk, btnSair});
    connect(btnOk, &QPushButton::clicked, this, &TfrmEstornoVinculado::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmEstornoVinculado::btnSairClick);
}

void TfrmEstornoVinculado::btnOkClick() {
    gateway::CheckResult(DeviceGateway::EstornoNaoFiscalVinculadoMFD(
        forms::toAnsi(edtCGC->text()), forms::toAnsi(edtNome->text()), forms::toAnsi(edtEnd->text())));
}

void TfrmEstornoVinculado::btnSairClick() {
    close();
}
