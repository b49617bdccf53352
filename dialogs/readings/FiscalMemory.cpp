/*
 * Builds the dialog shared by the fiscal memory readings and runs its one reading. The constructor
 * creates each control the subclass lists, in that list's order, and then places them all in one
 * fixed layout, so the list decides creation order but not position. Imprimir maps the two radio
 * groups to one of four gateway operations. It calls that operation with both range edits passed
 * through forms::toAnsi and with the subclass's detailFlag. The result goes to finishReading,
 * which checks it and, for a serial reading, fills the memo.
 */
#include "dialogs/readings/FiscalMemory.h"

#include "dialogs/DialogKit.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/readings/SerialCapture.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

// Any non-zero index counts as set, so with kind 1 and destination 0 the answer is
// LeituraMemoriaFiscalReducao, and with kind 0 and destination 1 it is
// LeituraMemoriaFiscalSerialData.
FiscalMemoryOperation fiscalMemoryOperation(int kind, int destination) {
    const bool byReduction = kind != 0, serial = destination != 0;
    if (byReduction)
        return serial ? DeviceGateway::LeituraMemoriaFiscalSerialReducao
                      : DeviceGateway::LeituraMemoriaFiscalReducao;
    return serial ? DeviceGateway::LeituraMemoriaFiscalSerialData : DeviceGateway::LeituraMemoriaFiscalData;
}

FiscalMemoryReading::FiscalMemoryReading(QWidget *owner, const char *caption, const char *detailName,
                                         const char *detailCaption, std::initializer_list<Control> order)
    : QDialog(owner) {
    setWindowTitle(tr8(caption));
    // A control missing from the order list keeps its null pointer; the layout code below still
    // hands that pointer on.
    for (Control c : order) {
        switch (c) {
        case Control::Tipo:
            rgTipo = new RadioGroup(this, "rgTipo", "", {"Data ", "Redução"}, 2);
            break;
        case Control::Inicial:
            Label1 = label(this, "Label1", "Inicial:");
            edtInicial = edit(this, "edtInicial", "", 10);
            // The label takes the edit as its buddy, so the label's mnemonic moves focus to the
            // edit.
            Label1->setBuddy(edtInicial);
            break;
        case Control::Final:
            Label2 = label(this, "Label2", "Final:");
            edtFinal = edit(this, "edtFinal", "", 10);
            Label2->setBuddy(edtFinal);
            break;
        case Control::Destino:
            rgDestino =
                new RadioGroup(this, "rgDestino", "Destino", {"Impressora (I)", "Porta Serial (S)"}, 2);
            break;
        case Control::Imprimir:
            Button1 = button(this, "Button1", "&Imprimir");
            break;
        case Control::Sair:
            Button2 = button(this, "Button2", "&Sair");
            break;
        case Control::Memo:
            Memo1 = captureMemo(this, "Memo1");
            break;
        case Control::Detail:
            // The box is parented to the dialog here, so the dialog owns it, and the subclass
            // reads it afterwards through its own alias of detail_.
            detail_ = new QCheckBox(tr8(detailCaption), this);
            detail_->setObjectName(detailName);
            // A new dialog starts with the box checked, so the first reading uses the subclass's
            // checked flag.
            detail_->setChecked(true);
            break;
        }
    }

    // The widgets already exist at this point, so arranging them into layouts changes where they
    // sit but not their focus order.
    auto *range = new QFormLayout;
    range->addRow(Label1, edtInicial);
    range->addRow(Label2, edtFinal);
    auto *choices = new QVBoxLayout;
    choices->addWidget(rgTipo);
    choices->addLayout(range);
    choices->addWidget(rgDestino);
    choices->addWidget(detail_);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    auto *head = new QHBoxLayout;
    // Only the column of choices takes the spare width, so the buttons keep their natural width at
    // the right.
    head->addLayout(choices, 1);
    head->addLayout(buttons);
    auto *top = new QVBoxLayout(this);
    top->addLayout(head);
    // Stretch factor 1 gives the memo all the leftover height below the head.
    top->addWidget(Memo1, 1);
    resize(460, 520);

    connect(Button1, &QPushButton::clicked, this, &FiscalMemoryReading::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &FiscalMemoryReading::Button2Click);
    centreOnDesktop(this);
}

void FiscalMemoryReading::Button1Click() {
    // itemIndex is read from both groups at each click, so changing the choices between readings
    // takes effect without reopening the dialog.
    const FiscalMemoryOperation operation =
        fiscalMemoryOperation(rgTipo->itemIndex(), rgDestino->itemIndex());
    const int32_t result =
        operation(forms::toAnsi(edtInicial->text()), forms::toAnsi(edtFinal->text()), detailFlag());
    // Here only index 1 counts as serial, which decides whether the capture file is read back into
    // the memo.
    finishReading(result, rgDestino->itemIndex() == 1, Memo1);
}

void FiscalMemoryReading::Button2Click() {
    close();
}

} // namespace dialogs
