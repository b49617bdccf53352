/*
 * Shows the faults armed in the memory and the roll and speed mechanics, and arms or clears common
 * faults with one click. refresh reads Store::faults and lists one line per fault, then a roll
 * line and a slow-printer line when those values are positive. Each button writes through the
 * watch's Store and passes its result to done. done either shows the store's error or refreshes
 * the list. The box also refreshes on every faceChanged from the watch.
 */
#include "panel/FaultsBox.h"

#include "emulator/memory/Store.h"
#include "panel/PrinterWatch.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace panel {
namespace {

// Builds "kind: how often, where, after what". A chance below 1 is shown as a percent with three
// significant digits (0.25 gives "ao acaso, 25%"); otherwise strikes 0 means always, 1 means once,
// and n means n times. For example, kNoAnswer with chance 1, strikes 2, function X and wait 3
// reads "Sem resposta: 2 vezes, em X, depois de 3 comando(s)".
QString describe(const memory::ArmedFault &f) {
    QString d = f.kind == memory::kAnswerLost ? "Resposta perdida"
                : f.kind == memory::kNoAnswer ? "Sem resposta"
                : f.kind == memory::kPowerCut ? "Queda de energia"
                                              : "Falha";
    if (f.chance < 1)
        d += QString(": ao acaso, %1%").arg(f.chance * 100, 0, 'g', 3);
    else
        d += f.strikes == 0 ? ": sempre" : f.strikes == 1 ? ": 1 vez" : QString(": %1 vezes").arg(f.strikes);
    if (!f.function.empty())
        d += ", em " + QString::fromStdString(f.function);
    if (f.wait > 0)
        d += QString(", depois de %1 comando(s)").arg(f.wait);
    return d;
}

} // namespace

FaultsBox::FaultsBox(PrinterWatch &watch, QWidget *parent)
    : QGroupBox("Falhas de campo", parent), watch_(watch) {
    setObjectName("falhas");
    auto *box = new QVBoxLayout(this);
    lblFalhas = new QLabel(this);
    lblFalhas->setObjectName("lblFalhas");
    lblFalhas->setWordWrap(true);
    box->addWidget(lblFalhas);
    auto *grid = new QGridLayout;
    // Creates a named button with its tooltip, connects its click to the given slot and places it
    // in the grid.
    auto button = [&](QPushButton *&b, const char *name, const char *caption, const char *tip, int row,
                      int col, void (FaultsBox::*slot)()) {
        b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        connect(b, &QPushButton::clicked, this, slot);
        grid->addWidget(b, row, col);
    };
    button(btnPerderResposta, "btnPerderResposta", "Perder a resposta",
           "O próximo comando é executado e a resposta se perde", 0, 0, &FaultsBox::btnPerderRespostaClick);
    button(btnPerderFechamento, "btnPerderFechamento", "Perder o fechamento",
           "O próximo FechaCupomResumido fecha o cupom e a resposta se perde", 0, 1,
           &FaultsBox::btnPerderFechamentoClick);
    button(btnSemResposta, "btnSemResposta", "Não responder",
           "O próximo comando não é executado nem respondido", 1, 0, &FaultsBox::btnSemRespostaClick);
    button(btnTrocarBobina, "btnTrocarBobina", "Trocar bobina", "Põe uma bobina nova", 1, 1,
           &FaultsBox::btnTrocarBobinaClick);
    button(btnDesarmar, "btnDesarmar", "Desarmar tudo",
           "Desarma as falhas e tira a bobina e a velocidade da memória", 2, 1, &FaultsBox::btnDesarmarClick);
    button(btnCortarEnergia, "btnCortarEnergia", "Cortar a energia",
           "A energia cai no meio do próximo comando que imprime: ele não acontece", 2, 0,
           &FaultsBox::btnCortarEnergiaClick);
    box->addLayout(grid);
    connect(&watch, &PrinterWatch::faceChanged, this, &FaultsBox::refresh);
    refresh();
}

void FaultsBox::refresh() {
    memory::Store *store = watch_.store();
    std::vector<memory::ArmedFault> faults;
    std::map<std::string, int64_t> mechanics;
    // The store is null while no memory is at the watched path; without a store, or when the read
    // fails, only the unreadable note is shown.
    if (!store || !store->faults(faults, mechanics)) {
        lblFalhas->setText("Falhas: memória ilegível");
        return;
    }
    QStringList lines;
    for (const auto &f : faults)
        lines << describe(f);
    if (lines.isEmpty())
        lines << "Nenhuma falha armada";
    // A mechanic stored in the memory wins over the ini's value; value() falls back to the given
    // default when the memory lacks the key.
    const memory::Mechanics ini = memory::iniMechanics(watch_.ini());
    auto value = [&](const char *name, int64_t fromIni) {
        const auto it = mechanics.find(name);
        return it != mechanics.end() ? it->second : fromIni;
    };
    // Shown only for a positive roll size, and lines used defaults to 0. For example, no roll in
    // the memory, an ini roll of 1000 and 250 used gives "Bobina: 250 de 1000 linhas usadas".
    if (const int64_t roll = value(memory::kRoll, ini.roll); roll > 0)
        lines << QString("Bobina: %1 de %2 linhas usadas").arg(value(memory::kRollUsed, 0)).arg(roll);
    if (const int64_t lps = value(memory::kLinesPerSecond, ini.linesPerSecond); lps > 0)
        lines << QString("Impressora lenta: %1 linhas por segundo, latência %2 ms")
                     .arg(lps)
                     .arg(value(memory::kLatency, ini.latencyMs));
    lblFalhas->setText(lines.join("\n"));
}

// A failure with a store shows the store's last error. Success, or failure without a store, goes
// to refresh, which then shows the list or the unreadable note. Returns ok unchanged.
bool FaultsBox::done(bool ok) {
    if (!ok && watch_.store())
        lblFalhas->setText("Não foi possível gravar na memória: " +
                           QString::fromStdString(watch_.store()->lastError()));
    else
        refresh();
    return ok;
}

// Only kind and function are set; every other field keeps ArmedFault's defaults.
bool FaultsBox::arm(const char *kind, const char *function) {
    memory::ArmedFault f;
    f.kind = kind;
    f.function = function;
    // Without a store, armFault is not called and the result is false.
    return done(watch_.store() && watch_.store()->armFault(f));
}

void FaultsBox::btnPerderRespostaClick() {
    arm(memory::kAnswerLost, "");
}

void FaultsBox::btnPerderFechamentoClick() {
    // The function name limits the fault to that command.
    arm(memory::kAnswerLost, "FechaCupomResumido");
}

void FaultsBox::btnSemRespostaClick() {
    arm(memory::kNoAnswer, "");
}

void FaultsBox::btnTrocarBobinaClick() {
    // Resets the lines used on the roll to 0; on success the watch takes one more look at the
    // memory.
    if (done(watch_.store() && watch_.store()->setMechanic(memory::kRollUsed, 0)))
        watch_.poll();
}

void FaultsBox::btnCortarEnergiaClick() {
    arm(memory::kPowerCut, "");
}

void FaultsBox::btnDesarmarClick() {
    // As the button's tooltip says, this also removes the roll and speed settings from the memory.
    done(watch_.store() && watch_.store()->disarmAll());
}

} // namespace panel
