/*
 * Shows the printer's date and time in two edits, read with one query per capture. The controls
 * exist only once build has run: the constructor runs it for Build::Now, and otherwise the members
 * stay unset until build is called.
 */
#include "dialogs/status/UDataHora.h"

#include "dialogs/DialogKit.h"
#include "dialogs/status/QueryKit.h"
#include "gateway/DeviceGateway.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmDataHora::TfrmDataHora(QWidget *owner, Build when) : QDialog(owner) {
    if (when == Build::Now)
        build();
}

// Meant to run once, since each call creates new widgets and new signal connections.
void TfrmDataHora::build() {
    setObjectName("frmDataHora");
    setWindowTitle(tr8("Data e Hora"));
    edtData = shownEdit(this, "edtData");
    lblData = label(this, "lblData", "Data:", edtData);
    edtHora = shownEdit(this, "edtHora");
    lblHora = label(this, "lblHora", "Hora:", edtHora);
    Button1 = button(this, "Button1", "Capturar");
    Button3 = button(this, "Button3", "Sair");
    auto *form = new QFormLayout;
    form->addRow(lblData, edtData);
    form->addRow(lblHora, edtHora);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttonRow({Button1, Button3}));
    setMinimumWidth(260);

    connect(Button1, &QPushButton::clicked, this, &TfrmDataHora::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmDataHora::Button3Click);
}

// Both edits are overwritten on every capture, whatever the query returned.
void TfrmDataHora::Button1Click() {
    std::string date, time;
    // Not checked: the edits show whatever the buffers hold after the call.
    DeviceGateway::DataHoraImpressora(date, time);
    edtData->setText(answerText(date));
    edtHora->setText(answerText(time));
}

void TfrmDataHora::Button3Click() {
    close();
}
