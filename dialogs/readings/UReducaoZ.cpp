/*
 * Builds the Z reduction dialog. Imprimir passes the date and time edits, converted by
 * forms::toAnsi but not checked here, to DeviceGateway::ReducaoZ, and checkAndConfirm receives the
 * result.
 */
#include "dialogs/readings/UReducaoZ.h"

#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmReducaoZ::TfrmReducaoZ(QWidget *owner) : QDialog(owner) {
    setObjectName("frmReducaoZ");
    setWindowTitle(tr8("Redução Z"));
    edtData = edit(this, "edtData", "", 8);
    Label1 = label(this, "Label1", "Data:", edtData);
    Button1 = button(this, "Button1", "&Imprimir");
    Button2 = button(this, "Button2", "&Sair");
    // This edit is created after the buttons, so in Qt's default tab order, which follows
    // creation, Tab goes from the date to Imprimir and Sair before it reaches the time.
    edtHora = edit(this, "edtHora", "", 8);
    Label2 = label(this, "Label2", "Hora:", edtHora);

    auto *form = new QFormLayout;
    form->addRow(Label1, edtData);
    form->addRow(Label2, edtHora);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttonRow({Button1, Button2}));
    setMinimumWidth(260);

    connect(Button1, &QPushButton::clicked, this, &TfrmReducaoZ::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmReducaoZ::Button2Click);
    centreOnDesktop(this);
}

void TfrmReducaoZ::Button1Click() {
    // Both texts go to the gateway exactly as typed; empty edits pass empty strings.
    checkAndConfirm(DeviceGateway::ReducaoZ(forms::toAnsi(edtData->text()), forms::toAnsi(edtHora->text())));
}

void TfrmReducaoZ::Button2Click() {
    close();
}
