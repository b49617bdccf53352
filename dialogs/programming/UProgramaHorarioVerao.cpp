/*
 * Shows the printer's daylight saving state beside its date and time, and switches daylight
 * saving. Capturing reads the fiscal flags first, then the clock, and fills the state label, the
 * switch button's caption and both fields. Switching calls the device and captures again only when
 * the call succeeds, so what is shown follows the printer. The slots use the widgets that build
 * creates, so build must have run before any of them is called.
 */
#include "dialogs/programming/UProgramaHorarioVerao.h"

#include "dialogs/DialogKit.h"
#include "forms/AnsiText.h"
#include "gateway/DeviceGateway.h"
#include "gateway/Format.h"
#include "gateway/ResultCheck.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmProgramaHorarioVerao::TfrmProgramaHorarioVerao(QWidget *owner, Build when) : QDialog(owner) {
    // For any other Build value the widgets do not exist until build is called.
    if (when == Build::Now)
        build();
}

void TfrmProgramaHorarioVerao::build() {
    setObjectName("frmProgramaHorarioVerao");
    setWindowTitle(tr8("Programa horário de verão"));
    edtData = edit(this, "edtData");
    edtHora = edit(this, "edtHora");
    Label1 = label(this, "Label1", "Data:", edtData);
    label2 = label(this, "label2", "Hora:", edtHora);
    lblHorarioVerao = label(this, "lblHorarioVerao", "                       "); // until the first capture
    Label3 = label(this, "Label3", "Horário de verão:");
    btnCapturar = button(this, "btnCapturar", "Capturar");
    btnProgramaHorarioVerao = button(this, "btnProgramaHorarioVerao", "Desativar");
    btnSair = button(this, "btnSair", "Sair");

    auto *form = new QFormLayout;
    form->addRow(Label1, edtData);
    form->addRow(label2, edtHora);
    form->addRow(Label3, lblHorarioVerao);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttonRow({btnCapturar, btnProgramaHorarioVerao, btnSair}));
    setMinimumWidth(320);

    connect(btnCapturar, &QPushButton::clicked, this, &TfrmProgramaHorarioVerao::btnCapturarClick);
    connect(btnProgramaHorarioVerao, &QPushButton::clicked, this,
            &TfrmProgramaHorarioVerao::btnProgramaHorarioVeraoClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmProgramaHorarioVerao::btnSairClick);
}

void TfrmProgramaHorarioVerao::btnCapturarClick() {
    // The flags' own result is not checked: a failed read reports every flag as clear.
    bool open, closing, daylightSaving, zDone, zPending, noMoreCoupons;
    DeviceGateway::FlagsFiscaisStr(open, closing, daylightSaving, zDone, zPending, noMoreCoupons);
    lblHorarioVerao->setText(daylightSaving ? "Ativado" : "Desativado");
    // The button names the switch the operator would make.
    btnProgramaHorarioVerao->setText(daylightSaving ? "Desativar" : "Ativar");

    std::string date, time;
    const int32_t result = DeviceGateway::DataHoraImpressora(date, time);
    edtData->setText(forms::fromAnsi(gateway::untilZero(date)));
    edtHora->setText(forms::fromAnsi(gateway::untilZero(time)));
    // The result is checked only after both fields are filled, so the fields take whatever the
    // call left in the strings, even when it failed.
    gateway::CheckResult(result);
}

void TfrmProgramaHorarioVerao::btnProgramaHorarioVeraoClick() {
    // Only a successful switch is followed by a fresh capture; on failure the label and button
    // keep the state last read.
    if (gateway::CheckResult(DeviceGateway::ProgramaHorarioVerao()))
        btnCapturarClick();
}

void TfrmProgramaHorarioVerao::btnSairClick() {
    close();
}
