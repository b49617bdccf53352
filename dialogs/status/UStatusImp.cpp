#include "dialogs/status/UStatusImp.h"

#include "dialogs/DialogKit.h"
#include "gateway/DeviceGateway.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

TfrmStatusImp::TfrmStatusImp(QWidget *owner) : QDialog(owner) {
    setObjectName("frmStatusImp");
    setWindowTitle(tr8("Status Impressora"));
    GroupBox1 = new QGroupBox(tr8("Indicadores"), this);
    GroupBox1->setObjectName("GroupBox1");
    st1_ = std::make_unique<BitBoxes>(
        GroupBox1,
        std::initializer_list<BitBoxes::Def>{
            {&cbFimPapel, "cbFimPapel", "Fim do papel", 128},
            {&cbPoucoPapel, "cbPoucoPapel", "Pouco papel", 64},
            {&cbErroRelogio, "cbErroRelogio", "Erro no relógio", 32},
            {&cbImpressoraEmErro, "cbImpressoraEmErro", "Impressora em erro", 16},
            {&cbCmdSemEsc, "cbCmdSemEsc", "Primeiro dado do CMD não foi ESC (1Bh)", 8},
            {&cbCmdInexistente, "cbCmdInexistente", "Comando inexistente", 4},
            {&cbCupomFiscalAberto, "cbCupomFiscalAberto", "Cupom Fiscal aberto", 2},
            {&cbNumParametrosInvalido, "cbNumParametrosInvalido", "Número de parâmetros do CMD inválido", 1},
        });
    st2_ = std::make_unique<BitBoxes>(
        GroupBox1,
        std::initializer_list<BitBoxes::Def>{
            {&cbTipoParametroInvalido, "cbTipoParametroInvalido", "Tipo do parâmetro do CMD inválido", 128},
            {&cbMemoriaLotada, "cbMemoriaLotada", "Memória fiscal lotada", 64},
            {&cbErroCMOS, "cbErroCMOS", "Erro na RAM CMOS não volátil", 32},
            {&cbAliquotaNaoProgramada, "cbAliquotaNaoProgramada", "Alíquota não programada", 16},
            {&cbAliquotasEsgotadas, "cbAliquotasEsgotadas", "Capacidade de alíquotas esgotada", 8},
            {&cbCancelamentoNaoPermitido, "cbCancelamentoNaoPermitido", "Cancelamento não permitido", 4},
            {&cbCNPJ_IE_NaoProgramados, "cbCNPJ_IE_NaoProgramados", "CNPJ/IE não programados", 2},
            {&cbComandoNaoExecutado, "cbComandoNaoExecutado", "Comando não executado", 1},
        });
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
    st1_->check(subtractionCascade(st1));
    st2_->check(subtractionCascade(st2));
}

void TfrmStatusImp::btnSairClick() {
    close();
}
