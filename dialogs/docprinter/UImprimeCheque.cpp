/*
 * Builds a check-printing dialog and fills its bank list once, after the dialog is first shown,
 * from the bracketed sections of Cheques.ini. showEvent and activated_ make FormActivate run a
 * single time. A zero-delay timer defers it until the show event has finished, so a missing-file
 * message appears over a visible dialog. Imprimir converts each field to ANSI text and calls
 * Tolvo_ImprimeChequeMFD directly, passing its result to ShowLibraryError.
 */
#include "dialogs/docprinter/UImprimeCheque.h"

#include "dialogs/DialogKit.h"
#include "dialogs/docprinter/BankList.h"
#include "forms/AnsiText.h"
#include "forms/MessageBoxes.h"
#include "forms/Regional.h"
#include "gateway/Format.h"
#include "gateway/ResultCheck.h"
#include "gateway/TolvoApi.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace dialogs;

TfrmImprimeCheque::TfrmImprimeCheque(QWidget *owner, Build when) : QDialog(owner) {
    if (when == Build::Now)
        build();
}

void TfrmImprimeCheque::build() {
    setObjectName("frmImprimeCheque");
    setWindowTitle(tr8("Imprime Cheque"));
    cbxBancos = new QComboBox(this);
    cbxBancos->setObjectName("cbxBancos");
    cbxBancos->setEditable(true);
    cbxBancos->setInsertPolicy(QComboBox::NoInsert);
    // "Bancos" sits in the edit part and FormActivate keeps it there. If no bank is picked,
    // "Bancos" itself is what Imprimir sends as the bank.
    cbxBancos->setEditText("Bancos");
    edtValor = edit(this, "edtValor", "", 14);
    edtFavorecido = edit(this, "edtFavorecido", "", 45);
    edtCidade = edit(this, "edtCidade", "", 27);
    dtpData = new QDateEdit(QDate(2007, 7, 30), this); // the date stored with the dialog
    dtpData->setObjectName("dtpData");
    dtpData->setDisplayFormat("dd/MM/yyyy");
    dtpData->setCalendarPopup(true);
    mmMensagem = memo(this, "mmMensagem", "", 120);
    Label1 = label(this, "Label1", "Banco:", cbxBancos);
    Label2 = label(this, "Label2", "Valor:", edtValor);
    Label3 = label(this, "Label3", "Favorecido:", edtFavorecido);
    Label4 = label(this, "Label4", "Cidade:", edtCidade);
    Label5 = label(this, "Label5", "Data:", dtpData);
    Label6 = label(this, "Label6", "Mensagem:", mmMensagem);
    btnImprimir = button(this, "btnImprimir", "Imprimir");
    btnSair = button(this, "btnSair", "Sair");

    auto *form = new QFormLayout;
    form->addRow(Label1, cbxBancos);
    form->addRow(Label2, edtValor);
    form->addRow(Label3, edtFavorecido);
    form->addRow(Label4, edtCidade);
    form->addRow(Label5, dtpData);
    form->addRow(Label6, mmMensagem);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttonRow({btnImprimir, btnSair}));
    resize(440, 340);

    connect(btnImprimir, &QPushButton::clicked, this, &TfrmImprimeCheque::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmImprimeCheque::btnSairClick);
}

void TfrmImprimeCheque::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (activated_)
        return;
    activated_ = true; // becomes active once, once it is on the screen
    // A single-shot timer with 0 ms runs once control is back in the event loop, after this show
    // event has returned.
    QTimer::singleShot(0, this, &TfrmImprimeCheque::FormActivate);
}

void TfrmImprimeCheque::FormActivate() {
    // The bare name is looked up relative to the process's current working directory.
    const auto content = readWholeFile("Cheques.ini");
    if (!content) {
        forms::messageBox(tr8("Arquivo não Encontrado"),
                          tr8("Arquivo Cheques.ini não encontrado no diretório da aplicação"));
        return;
    }
    // Appended to what the list holds; the edit part keeps its text until a bank is picked.
    const QString shown = cbxBancos->currentText();
    // Each name is converted with fromAnsi and added as it stands. Duplicates and the empty names
    // that bankNames can return become items too.
    for (const std::string &name : bankNames(*content))
        cbxBancos->addItem(forms::fromAnsi(name));
    // Clearing the selection also clears the edit text, which is why the saved text is put back
    // right after.
    cbxBancos->setCurrentIndex(-1);
    cbxBancos->setEditText(shown);
}

void TfrmImprimeCheque::btnImprimirClick() {
    using gateway::cstr;
    const std::string bank = forms::toAnsi(cbxBancos->currentText());
    const std::string value = forms::toAnsi(edtValor->text());
    const std::string payee = forms::toAnsi(edtFavorecido->text());
    const std::string city = forms::toAnsi(edtCidade->text());
    const std::string date = forms::toAnsi(forms::DateToStr(dtpData->date()));
    const std::string message = forms::memoToAnsi(mmMensagem->toPlainText());
    // A direct call, outside the call log.
    gateway::ShowLibraryError(gateway::api().Tolvo_ImprimeChequeMFD(
        cstr(bank), cstr(value), cstr(payee), cstr(city), cstr(date), cstr(message), "0", "0"));
}

void TfrmImprimeCheque::btnSairClick() {
    close();
}
