/*
 * Builds the document-authentication dialog. The constructor builds it at once only with
 * Build::Now; otherwise build() must run before any slot, because the slots use the widgets it
 * creates. Choosing or typing a line count re-limits how much authentication text can be typed.
 * Autenticar sends the count text and the authentication text to AutenticacaoMFD.
 */
#include "dialogs/docprinter/UAutenticaDocumento.h"

#include "dialogs/DialogKit.h"
#include "dialogs/docprinter/TypingLimit.h"
#include "forms/AnsiText.h"
#include "forms/Regional.h"
#include "gateway/DeviceGateway.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmAutenticaDocumento::TfrmAutenticaDocumento(QWidget *owner, Build when) : QDialog(owner) {
    if (when == Build::Now)
        build();
}

void TfrmAutenticaDocumento::build() {
    setObjectName("frmAutenticaDocumento");
    setWindowTitle(tr8("Autenticar Documento"));
    cbNumSaltoLinhas = new QComboBox(this);
    cbNumSaltoLinhas->setObjectName("cbNumSaltoLinhas");
    cbNumSaltoLinhas->setEditable(true);
    cbNumSaltoLinhas->setInsertPolicy(QComboBox::NoInsert);
    // Offers 51 counts, "00" to "50", each padded to two digits, so 7 shows as "07".
    for (int n = 0; n <= 50; ++n)
        cbNumSaltoLinhas->addItem(QString::number(n).rightJustified(2, '0'));
    cbNumSaltoLinhas->setCurrentIndex(-1); // nothing chosen, no text
    cbNumSaltoLinhas->setEditText("");
    Label1 = label(this, "Label1", "Salto de Linha:", cbNumSaltoLinhas);
    edtTextoAutenticacao = edit(this, "edtTextoAutenticacao");
    edtTextoAutenticacaoLabel =
        label(this, "edtTextoAutenticacaoLabel", "Texto Autenticação:", edtTextoAutenticacao);
    Button1 = button(this, "Button1", "Autenticar");
    Button2 = button(this, "Button2", "Sair");

    auto *top = new QVBoxLayout(this);
    top->addLayout(beside(Label1, cbNumSaltoLinhas));
    top->addWidget(edtTextoAutenticacaoLabel);
    top->addWidget(edtTextoAutenticacao);
    top->addLayout(buttonRow({Button1, Button2}));
    setMinimumWidth(380);

    // The combo is editable, so this signal fires on every typed change as well as on a pick from
    // the list.
    connect(cbNumSaltoLinhas, &QComboBox::currentTextChanged, this,
            &TfrmAutenticaDocumento::cbNumSaltoLinhasChange);
    connect(Button1, &QPushButton::clicked, this, &TfrmAutenticaDocumento::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmAutenticaDocumento::Button2Click);
}

void TfrmAutenticaDocumento::cbNumSaltoLinhasChange() {
    // Not a number (a letter, or the text cleared): the conversion error, the limit kept.
    const int lines = forms::StrToInt(cbNumSaltoLinhas->currentText());
    // For example, 10 lines leave room for 40 characters, while 50 lines give 0, which means no
    // limit at all.
    limitTyping(edtTextoAutenticacao, authenticationLimit(lines));
}

void TfrmAutenticaDocumento::Button1Click() {
    // The count is sent as the combo's text, such as "07", not as a number. A value typed outside
    // the list is sent as typed.
    checkAndDone(DeviceGateway::AutenticacaoMFD(forms::toAnsi(cbNumSaltoLinhas->currentText()),
                                                forms::toAnsi(edtTextoAutenticacao->text())));
}

void TfrmAutenticaDocumento::Button2Click() {
    close();
}
