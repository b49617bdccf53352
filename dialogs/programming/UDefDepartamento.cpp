#include "dialogs/programming/UDefDepartamento.h"

#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "forms/MessageBoxes.h"
#include "forms/Regional.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QLineEdit>

using dialogs::tr8;

TfrmDefDepartamento::TfrmDefDepartamento(QWidget *owner, dialogs::Build when)
    : NamingDialog(owner, "frmDefDepartamento", "Cadastrar Departamento", when) {}

void TfrmDefDepartamento::btnOKClick() {
    const int32_t index = forms::StrToInt(edtIndice->text()); // not a number: nothing is sent
    const int32_t result = DeviceGateway::NomeiaDepartamento(index, forms::toAnsi(edtNome->text()));
    // Success has its own box and, unlike a failure, no status refresh.
    if (result == 1)
        forms::showMessage(tr8("Departamento cadastrado com sucesso!"));
    else
        gateway::CheckResult(result);
}
