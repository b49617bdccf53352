/*
 * Collects the paths, dates, profile and tax fields for generating SPED Fiscal records from a
 * detail tape, and passes all nine as ANSI text to one library call. The dialog then shows a box
 * for the result codes it knows. The constructor builds the controls at once unless told to wait.
 * build() creates and lays out the controls and connects the Gerar button to Button1Click.
 * resultMessage turns the library's return into text, and Button1Click shows that text only when
 * it is not empty.
 */
#include "dialogs/files/USpedfiscal.h"

#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "forms/MessageBoxes.h"
#include "gateway/Format.h"
#include "gateway/TolvoApi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

namespace sped {

// Codes 1, 0, -1 and the profile-error constant each get their own text. Any other code gives an
// empty string, which the caller takes as "show no box".
QString resultMessage(int32_t result) {
    switch (result) {
    case 1:
        return tr8("Função executada com sucesso!");
    case 0:
        return tr8("Falha na execução!");
    case -1:
        return tr8("Erro de formatação!");
    case TOLVO_PERFIL_INCORRETO:
        return tr8("Perfil incorreto!");
    default:
        return {};
    }
}

} // namespace sped

TfrmSPEDFiscal::TfrmSPEDFiscal(QWidget *owner, Build when) : QDialog(owner) {
    if (when == Build::Now)
        build();
}

void TfrmSPEDFiscal::build() {
    setObjectName("frmSPEDFiscal");
    setWindowTitle(tr8("SPED Fiscal"));
    edtPathMFD = edit(this, "edtPathMFD");
    edtCfop = edit(this, "edtCfop");
    edtCodobs = edit(this, "edtCodobs");
    edtAliqPis = edit(this, "edtAliqPis");
    cboxPerfil = new QComboBox(this);
    cboxPerfil->setObjectName("cboxPerfil");
    // Being editable lets the user type a profile other than A, B or T, and currentText then hands
    // that typed text on.
    cboxPerfil->setEditable(true);
    cboxPerfil->setInsertPolicy(QComboBox::NoInsert); // typed text is used, not added to the list
    cboxPerfil->addItems({"A", "B", "T"});
    // A form left untouched therefore sends profile "A".
    cboxPerfil->setCurrentText("A");
    Button1 = button(this, "Button1", "Gerar");
    edtAliqCOFINS = edit(this, "edtAliqCOFINS");
    edtPathRetorno = edit(this, "edtPathRetorno");
    edtDtini = edit(this, "edtDtini");
    edtDtFin = edit(this, "edtDtFin");
    Label1 = label(this, "Label1", "PathMFD :", edtPathMFD);
    Label2 = label(this, "Label2", "PathRetorno", edtPathRetorno);
    Label3 = label(this, "Label3", "Data Incial:", edtDtini);
    Label4 = label(this, "Label4", "Data Final", edtDtFin);
    Label5 = label(this, "Label5", "Perfil", cboxPerfil);
    Label6 = label(this, "Label6", "COD. OBS. Fisc.", edtCodobs);
    Label7 = label(this, "Label7", "CFOP", edtCfop);
    Label8 = label(this, "Label8", "Aliquota PIS", edtAliqPis);
    Label9 = label(this, "Label9", "Aliquota COFINS", edtAliqCOFINS);

    auto *fields = new QFormLayout;
    fields->addRow(Label1, edtPathMFD);
    fields->addRow(Label2, edtPathRetorno);
    fields->addRow(Label3, edtDtini);
    fields->addRow(Label4, edtDtFin);
    fields->addRow(Label5, cboxPerfil);
    fields->addRow(Label6, edtCodobs);
    fields->addRow(Label7, edtCfop);
    fields->addRow(Label8, edtAliqPis);
    fields->addRow(Label9, edtAliqCOFINS);
    auto *top = new QVBoxLayout(this);
    top->addLayout(fields);
    top->addLayout(buttonRow({Button1}));
    // The width is fixed at 420, and the height comes from the layout's size hint so the nine rows
    // fit.
    resize(420, sizeHint().height());

    connect(Button1, &QPushButton::clicked, this, &TfrmSPEDFiscal::Button1Click);
}

void TfrmSPEDFiscal::Button1Click() {
    // The order is MFD path, return path, start date, end date, profile, CFOP, observation code,
    // PIS, COFINS, which is the parameter order of the call below. Holding the converted strings
    // in a local array keeps them alive until that call returns.
    const std::string args[] = {
        forms::toAnsi(edtPathMFD->text()),        forms::toAnsi(edtPathRetorno->text()),
        forms::toAnsi(edtDtini->text()),          forms::toAnsi(edtDtFin->text()),
        forms::toAnsi(cboxPerfil->currentText()), forms::toAnsi(edtCfop->text()),
        forms::toAnsi(edtCodobs->text()),         forms::toAnsi(edtAliqPis->text()),
        forms::toAnsi(edtAliqCOFINS->text()),
    };
    using gateway::cstr;
    const int32_t result = gateway::api().Tolvo_GeraRegistrosSpedMFD(
        cstr(args[0]), cstr(args[1]), cstr(args[2]), cstr(args[3]), cstr(args[4]), cstr(args[5]),
        cstr(args[6]), cstr(args[7]), cstr(args[8]));
    // A code outside the known set, such as 5, yields an empty message, so no box appears.
    const QString message = sped::resultMessage(result);
    if (!message.isEmpty())
        forms::showMessage(message);
}
