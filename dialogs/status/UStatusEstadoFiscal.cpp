/*
 * Shows the extended fiscal state word as six disabled check boxes, one each for bits 64, 32, 8,
 * 4, 2 and 1. A capture clears all boxes, reads the word, checks those whose bit is set, and only
 * then hands the result to CheckResult, so the boxes change even when the query fails. The box
 * helper lives in bits_ and is created by build, which must have run before a capture.
 */
#include "dialogs/status/UStatusEstadoFiscal.h"

#include "dialogs/DialogKit.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TFrmStatusEstadoFiscal::TFrmStatusEstadoFiscal(QWidget *owner, Build when) : QDialog(owner) {
    if (when == Build::Now)
        build();
}

void TFrmStatusEstadoFiscal::build() {
    setObjectName("FrmStatusEstadoFiscal");
    setWindowTitle(tr8("Estado Fiscal"));
    // A fixed border with the system menu and the minimise button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    GroupBox1 = new QGroupBox(tr8("Estado Fiscal"), this);
    GroupBox1->setObjectName("GroupBox1");
    // A word of 75 checks the boxes for 64, 8, 2 and 1; bits 128 and 16 have no box and are
    // ignored.
    bits_ = std::make_unique<BitBoxes>(
        GroupBox1,
        std::initializer_list<BitBoxes::Def>{
            {&ChkBoxEstornoCredDeb, "ChkBoxEstornoCredDeb", "Estorno de comprovente de crédito débito", 64},
            {&ChkBoxPermiteCancelamentoCNF, "ChkBoxPermiteCancelamentoCNF", "Permite cancelamento do CNF",
             32},
            {&ChkBoxTotalizandoCupom, "ChkBoxTotalizandoCupom", "Totalizando Cupom", 8},
            {&ChkBoxRelGerencialAberto, "ChkBoxRelGerencialAberto", "Relatorio Gerencial Aberto", 4},
            {&ChkBoxComprovanteCredDeb, "ChkBoxComprovanteCredDeb", "Comprovante de crédito ou débito", 2},
            {&ChkBoxCNVAberto, "ChkBoxCNVAberto", "Comprovante não fiscal aberto", 1},
        });
    Button1 = button(this, "Button1", "Capturar");
    Button2 = button(this, "Button2", "Sair");
    auto *top = new QVBoxLayout(this);
    top->addWidget(GroupBox1);
    top->addLayout(buttonRow({Button1, Button2}));
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, &TFrmStatusEstadoFiscal::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFrmStatusEstadoFiscal::Button2Click);
}

TFrmStatusEstadoFiscal::~TFrmStatusEstadoFiscal() = default;

void TFrmStatusEstadoFiscal::Button1Click() {
    bits_->clear();
    // The word starts at 0, so a query that leaves it untouched checks no box.
    int32_t status = 0;
    const int32_t result = DeviceGateway::StatusEstendidoMFD(status);
    bits_->check(status); // whatever the result: the box shows what the word holds
    gateway::CheckResult(result);
}

void TFrmStatusEstadoFiscal::Button2Click() {
    close();
}
