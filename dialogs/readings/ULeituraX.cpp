/*
 * Builds the X reading dialog. The destination radio group picks a printed or a serial reading,
 * and finishReading checks the result and, for serial output, fills the memo below with the
 * capture.
 */
#include "dialogs/readings/ULeituraX.h"

#include "dialogs/DialogKit.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/readings/CaptureMemo.h"
#include "dialogs/readings/SerialCapture.h"
#include "gateway/DeviceGateway.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TFrmLeituraX::TFrmLeituraX(QWidget *owner) : QDialog(owner) {
    setObjectName("FrmLeituraX");
    setWindowTitle(tr8("Emitir Leitura X"));
    // No column count is passed here, unlike the fiscal memory dialogs, so the group uses
    // RadioGroup's default.
    rgDestino = new RadioGroup(this, "rgDestino", "Destino", {"Impressora (I)", "Porta Serial (S)"});
    Button1 = button(this, "Button1", "&Imprimir");
    Button2 = button(this, "Button2", "&Sair");
    Memo1 = captureMemo(this, "Memo1");

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    auto *head = new QHBoxLayout;
    head->addWidget(rgDestino, 1);
    head->addLayout(buttons);
    auto *top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addWidget(Memo1, 1);
    resize(440, 420);
    // The size is taken after resize, so the window opens at 440 by 420 and cannot be resized.
    setFixedSize(size()); // a fixed single border

    connect(Button1, &QPushButton::clicked, this, &TFrmLeituraX::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFrmLeituraX::Button2Click);
}

void TFrmLeituraX::Button1Click() {
    // Any index other than 0 selects the serial reading.
    const int32_t result =
        rgDestino->itemIndex() != 0 ? DeviceGateway::LeituraXSerial() : DeviceGateway::LeituraX();
    // Only index 1 makes finishReading read the capture file.
    finishReading(result, rgDestino->itemIndex() == 1, Memo1);
}

void TFrmLeituraX::Button2Click() {
    close();
}
