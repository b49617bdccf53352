/*
 * Drives the detail tape download dialog in two steps that share one state object for the whole
 * program. A radio click stores the download type in that state and enables the edits that type
 * uses. Iniciar reads every edit into the state, asks the library to download into a raw file, and
 * marks the download as done. Formatar runs only after such a mark. It clears the mark and asks
 * the library to format the raw file with the stored values. A new download is therefore needed
 * before each formatting, even across separate openings of the dialog.
 */
#include "dialogs/readings/UDownloadMFD.h"

#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "forms/Controls.h"
#include "forms/MessageBoxes.h"
#include "forms/Shell.h"
#include "gateway/Format.h"
#include "gateway/ResultCheck.h"
#include "gateway/TolvoApi.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace dialogs;
using gateway::cstr;

// A function-local static is built on first use and then kept until the program exits. Every
// dialog instance gets this same object.
DownloadMFDState &downloadMFDState() {
    static DownloadMFDState state;
    return state;
}

// With Build::Later the widget pointers stay unset until build() runs, so the handlers must not be
// reached before then.
TfrmDownloadMFD::TfrmDownloadMFD(QWidget *owner, Build when) : QDialog(owner) {
    if (when == Build::Now)
        build();
}

void TfrmDownloadMFD::build() {
    setObjectName("frmDownloadMFD");
    setWindowTitle(tr8("Leitura Fita Detalhe"));
    Button1 = button(this, "Button1", "Iniciar");
    Button2 = button(this, "Button2", "Cancelar");
    Button3 = button(this, "Button3", "Formatar");
    editNumProprietario = edit(this, "editNumProprietario");
    // Each label is created after its edit and given that edit, so the edits come first in
    // creation order.
    Label5 = label(this, "Label5", "Proprietário: ", editNumProprietario);
    editFinal = edit(this, "editFinal");
    Label4 = label(this, "Label4", "Data/COO Final:", editFinal);
    editInicial = edit(this, "editInicial");
    Label3 = label(this, "Label3", "Data/COO Inicial:", editInicial);
    GroupBox1 = new QGroupBox(tr8("Tipo Download"), this);
    GroupBox1->setObjectName("GroupBox1");
    rdCompleta = radio(GroupBox1, "rdCompleta", "Completa");
    rdData = radio(GroupBox1, "rdData", "Por Data");
    rdCOO = radio(GroupBox1, "rdCOO", "Por COO");

    // Setting the group box as the layout's parent places the three radio buttons inside the box.
    auto *kinds = new QHBoxLayout(GroupBox1);
    kinds->addWidget(rdCompleta);
    kinds->addWidget(rdData);
    kinds->addWidget(rdCOO);
    auto *form = new QFormLayout;
    form->addRow(Label3, editInicial);
    form->addRow(Label4, editFinal);
    form->addRow(Label5, editNumProprietario);
    auto *top = new QVBoxLayout(this);
    top->addWidget(GroupBox1);
    top->addLayout(form);
    top->addLayout(buttonRow({Button1, Button3, Button2}));
    setMinimumWidth(380);

    connect(Button1, &QPushButton::clicked, this, &TfrmDownloadMFD::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmDownloadMFD::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmDownloadMFD::Button3Click);
    // forms::onRadioClick wires each button's click to its handler, which sets the stored type and
    // the state of the edits.
    forms::onRadioClick(rdCompleta, this, &TfrmDownloadMFD::rdCompletaClick);
    forms::onRadioClick(rdData, this, &TfrmDownloadMFD::rdDataClick);
    forms::onRadioClick(rdCOO, this, &TfrmDownloadMFD::rdCOOClick);
}

void TfrmDownloadMFD::rdCompletaClick() {
    DownloadMFDState &s = downloadMFDState();
    // "0" is the type for a complete download, which uses only the owner number, so the date and
    // COO edits are disabled.
    s.TipoDownload = "0";
    editInicial->setEnabled(false);
    editFinal->setEnabled(false);
    editNumProprietario->setEnabled(true);
    s.DataCOOInicial.clear();
    s.DataCOOFinal.clear();
}

void TfrmDownloadMFD::rdDataClick() {
    DownloadMFDState &s = downloadMFDState();
    // "1" is the type for a download by date. It uses the two range edits and clears the stored
    // owner number.
    s.TipoDownload = "1";
    editInicial->setEnabled(true);
    editFinal->setEnabled(true);
    editNumProprietario->setEnabled(false);
    s.NumProprietario.clear();
}

void TfrmDownloadMFD::rdCOOClick() {
    // "2" is the type for a download by COO. All three edits are enabled, and no stored value is
    // cleared.
    downloadMFDState().TipoDownload = "2";
    editInicial->setEnabled(true);
    editFinal->setEnabled(true);
    editNumProprietario->setEnabled(true);
}

void TfrmDownloadMFD::Button1Click() {
    // The wait cursor and the repaint are shown before the library call, which blocks until the
    // download ends.
    setCursor(Qt::WaitCursor);
    repaint();
    DownloadMFDState &s = downloadMFDState();
    // Every edit is read, enabled or not.
    s.DataCOOInicial = forms::toAnsi(editInicial->text());
    s.DataCOOFinal = forms::toAnsi(editFinal->text());
    s.NumProprietario = forms::toAnsi(editNumProprietario->text());
    // The raw file name is fixed, and Formatar later reads it back from the state.
    s.ArquivoMFD = "c:\\DownloadMFD.txt";
    const int32_t result =
        gateway::api().Tolvo_DownloadMFD(cstr(s.ArquivoMFD), cstr(s.TipoDownload), cstr(s.DataCOOInicial),
                                         cstr(s.DataCOOFinal), cstr(s.NumProprietario));
    if (gateway::ShowLibraryError(result))
        forms::showMessage(tr8("Executada com Sucesso! Click no Botão Formatar!"));
    s.DownloadExecutado = true; // even a failed download may be formatted once
    unsetCursor();
    repaint();
}

void TfrmDownloadMFD::Button3Click() {
    DownloadMFDState &s = downloadMFDState();
    // Formatting needs a download made in this run, by this dialog or an earlier one.
    if (!s.DownloadExecutado) {
        forms::showMessage(tr8("É necessário previamente executar DownloadMFD!"));
        return;
    }
    // The mark is cleared before the call, so a formatting that fails still uses up the download.
    s.DownloadExecutado = false;
    s.ArquivoLeitura = "c:\\LeituraMFD.txt";
    // Formats what was downloaded, with the stored values: the edits are not read again.
    const int32_t result = gateway::api().Tolvo_FormatoDadosMFD(
        cstr(s.ArquivoMFD), cstr(s.ArquivoLeitura), "0", cstr(s.TipoDownload), cstr(s.DataCOOInicial),
        cstr(s.DataCOOFinal), cstr(s.NumProprietario));
    // The file lands where the drive path leads here, so that is the name the operator sees.
    if (gateway::ShowLibraryError(result))
        forms::showMessage(tr8("Gerado com Sucesso o arquivo ") +
                           QDir::toNativeSeparators(forms::shellPath(forms::fromAnsi(s.ArquivoLeitura))) +
                           "!");
}

void TfrmDownloadMFD::Button2Click() {
    // close() only hides the dialog; the shared state keeps the download for a later opening.
    close();
}
