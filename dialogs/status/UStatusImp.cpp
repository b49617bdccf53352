/*
 * Shows the printer's two status bytes as sixteen check boxes in one group, the first byte's eight
 * above the second's, each captioned with the status bar tooltip's words. A capture reads both
 * bytes in one query and, only when it returns 1, checks the boxes of the set bits. Boxes are
 * never cleared here, so a bit seen once stays checked for the rest of the dialog's life.
 */
#include "dialogs/status/UStatusImp.h"

#include "dialogs/DialogKit.h"
#include "forms/StatusTip.h"
#include "gateway/DeviceGateway.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;
using forms::kStatusBits; // the same words as the status bar's tooltip

TfrmStatusImp::TfrmStatusImp(QWidget *owner) : QDialog(owner) {
    setObjectName("frmStatusImp");
    setWindowTitle(tr8("Status Impressora"));
    GroupBox1 = new QGroupBox(tr8("Indicadores"), this);
    GroupBox1->setObjectName("GroupBox1");
    // Each caption index follows the bit's place: kStatusBits 0 to 7 cover the first byte from 128
    // down to 1, and 8 to 15 cover the second byte.
    st1_ = std::make_unique<BitBoxes>(
        GroupBox1, std::initializer_list<BitBoxes::Def>{
                       {&cbFimPapel, "cbFimPapel", kStatusBits[0].caption, 128},
                       {&cbPoucoPapel, "cbPoucoPapel", kStatusBits[1].caption, 64},
                       {&cbErroRelogio, "cbErroRelogio", kStatusBits[2].caption, 32},
                       {&cbImpressoraEmErro, "cbImpressoraEmErro", kStatusBits[3].caption, 16},
                       {&cbCmdSemEsc, "cbCmdSemEsc", kStatusBits[4].caption, 8},
                       {&cbCmdInexistente, "cbCmdInexistente", kStatusBits[5].caption, 4},
                       {&cbCupomFiscalAberto, "cbCupomFiscalAberto", kStatusBits[6].caption, 2},
                       {&cbNumParametrosInvalido, "cbNumParametrosInvalido", kStatusBits[7].caption, 1},
                   });
    // This set is built into the same group box as st1_, so its boxes go below the first byte's.
    st2_ = std::make_unique<BitBoxes>(
        GroupBox1,
        std::initializer_list<BitBoxes::Def>{
            {&cbTipoParametroInvalido, "cbTipoParametroInvalido", kStatusBits[8].caption, 128},
            {&cbMemoriaLotada, "cbMemoriaLotada", kStatusBits[9].caption, 64},
            {&cbErroCMOS, "cbErroCMOS", kStatusBits[10].caption, 32},
            {&cbAliquotaNaoProgramada, "cbAliquotaNaoProgramada", kStatusBits[11].caption, 16},
            {&cbAliquotasEsgotadas, "cbAliquotasEsgotadas", kStatusBits[12].caption, 8},
            {&cbCancelamentoNaoPermitido, "cbCancelamentoNaoPermitido", kStatusBits[13].caption, 4},
            {&cbCNPJ_IE_NaoProgramados, "cbCNPJ_IE_NaoProgramados", kStatusBits[14].caption, 2},
            {&cbComandoNaoExecutado, "cbComandoNaoExecutado", kStatusBits[15].caption, 1},
        });
    // The whole group is disabled, on top of each box being disabled.
    GroupBox1->setEnabled(false);
    btnOK = button(this, "btnOK", "&Capturar");
    btnSair = button(this, "btnSair", "&Sair");
    auto *top = new QVBoxLayout(this);
    top->addWidget(GroupBox1);
    top->addLayout(buttonRow({btnOK, btnSair}));

    connect(btnOK, &QPushButton::clicked, this, &TfrmStatusImp::btnOKClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmStatusImp::btnSairClick);
}

TfrmStatusImp::~TfrmStatusImp() = default;

void TfrmStatusImp::btnOKClick() {
    int32_t ack = 0, st1 = 0, st2 = 0;
    // A failed query changes nothing and says nothing: the call log has it.
    if (DeviceGateway::VerificaEstadoImpressora(ack, st1, st2) != 1)
        return;
    // subtractionCascade turns a value above 255 into all eight bits and a negative value into
    // none. For example, 300 checks every box of the first byte, while 37 checks 32, 4 and 1.
    st1_->check(subtractionCascade(st1));
    st2_->check(subtractionCascade(st2));
}

void TfrmStatusImp::btnSairClick() {
    close();
}
