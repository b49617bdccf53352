/*
 * Names a non-fiscal totalizer. Layout and exit come from NamingDialog, and only the OK action is
 * defined here: the index is read as a whole number and sent with the name as ANSI text, and
 * CheckResult handles the code.
 */
#include "dialogs/programming/UDefCupomNaoFiscal.h"

#include "forms/AnsiText.h"
#include "forms/Regional.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QLineEdit>

// The base builds the shared form under this object name and caption, now or later according to
// when.
TfrmDefCupomNaoFiscal::TfrmDefCupomNaoFiscal(QWidget *owner, dialogs::Build when)
    : NamingDialog(owner, "frmDefCupomNaoFiscal", "Cadastrar Cupom Não Fiscal", when) {}

void TfrmDefCupomNaoFiscal::btnOKClick() {
    const int32_t index = forms::StrToInt(edtIndice->text()); // not a number: nothing is sent
    gateway::CheckResult(
        DeviceGateway::NomeiaTotalizadorNaoSujeitoIcms(index, forms::toAnsi(edtNome->text())));
}
