/*
 * Shows the printer's fifteen-bit indicator word as checkboxes. The word is read through
 * DeviceGateway, and a BitBoxes helper ticks the boxes. build() creates every control, and the
 * constructor calls it only for Build::Now. Until build has run, the public box and button
 * pointers are unset. After that, each click of "Ler" reads the word once and hands it to the
 * helper.
 */
#include "dialogs/status/UStatusLeituraIndicadores.h"

#include "dialogs/DialogKit.h"
#include "gateway/DeviceGateway.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace dialogs;

// With any other Build value the controls, bits_ and the click connections do not exist until
// build() is called.
TfrmStatusLeituraIndicadores::TfrmStatusLeituraIndicadores(QWidget *owner, Build when) : QDialog(owner) {
    if (when == Build::Now)
        build();
}

void TfrmStatusLeituraIndicadores::build() {
    setObjectName("frmStatusLeituraIndicadores");
    setWindowTitle(tr8("Leitura de Indicadores"));
    GroupBox1 = new QGroupBox(tr8("Indicadores ECF"), this);
    GroupBox1->setObjectName("GroupBox1");
    // Each Def gives a field to fill, an object name, a label and a one-bit mask. The masks run
    // from 1 (bit 0) to 16384 (bit 14), so a word of 8200, which is 8192 + 8, matches "Impressora
    // em linha" and "Relógio Inconsistente".
    bits_ = std::make_unique<BitBoxes>(
        GroupBox1,
        std::initializer_list<BitBoxes::Def>{
            {&chkboxEquipInterv, "chkboxEquipInterv", "Equipamento em Intervenção Técnica", 1},
            {&chkboxMFDNaoEncontrada, "chkboxMFDNaoEncontrada", "MFD Nao Encontrada", 2},
            {&chkboxRamInconsistente, "chkboxRamInconsistente", "RAM Inconsistente", 4},
            {&chkboxRelogioInconsistente, "chkboxRelogioInconsistente", "Relógio Inconsistente", 8},
            {&chkboxMFNaoEncontrada, "chkboxMFNaoEncontrada", "Memória Fiscal Não Encontrada", 16},
            {&chkboxDiaFechado, "chkboxDiaFechado", "Dia Fechado", 32},
            {&chkboxDiaAberto, "chkboxDiaAberto", "Dia Aberto", 64},
            {&chkboxRedZPendente, "chkboxRedZPendente", "Redução Z Pendente", 128},
            {&chkboxSemPapel, "chkboxSemPapel", "Sem Papel", 256},
            {&chkboxMecanismoNConfig, "chkboxMecanismoNConfig", "Mecanismo impressor não configurado", 512},
            {&chkboxDocAberto, "chkboxDocAberto", "Documento Aberto", 1024},
            {&chkboxInscCarregadas, "chkboxInscCarregadas", "Inscrições Carregadas", 2048},
            {&chkboxClicheCarregado, "chkboxClicheCarregado", "Clichê Carregado", 4096},
            {&chkboxImpressoraOnLine, "chkboxImpressoraOnLine", "Impressora em linha", 8192},
            {&chkboxMFDEsgotada, "chkboxMFDEsgotada", "MFD Esgotada", 16384},
        });
    Button1 = button(this, "Button1", "Ler");
    Button2 = button(this, "Button2", "Sair");
    auto *top = new QVBoxLayout(this);
    top->addWidget(GroupBox1);
    // Button1 reads and Button2 closes, side by side under the group box.
    top->addLayout(buttonRow({Button1, Button2}));

    connect(Button1, &QPushButton::clicked, this, &TfrmStatusLeituraIndicadores::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmStatusLeituraIndicadores::Button2Click);
}

TfrmStatusLeituraIndicadores::~TfrmStatusLeituraIndicadores() = default;

void TfrmStatusLeituraIndicadores::Button1Click() {
    // Starts at 0 so the word passed on is defined even if the call writes nothing into it.
    int32_t indicators = 0;
    // Not checked: the boxes show whatever the word holds after the call.
    DeviceGateway::LeIndicadores(indicators);
    // The helper gets the whole word and matches it against the masks given in build().
    bits_->check(indicators);
}

void TfrmStatusLeituraIndicadores::Button2Click() {
    close();
}
