// tolvo chave [NOME [liga|desliga]]: the panel's switches, listed or flipped in the memory, so
// the next command of every program on it obeys them.
#include "cli/Args.h"
#include "cli/Json.h"
#include "cli/Switches.h"

#include <algorithm>
#include <ostream>

namespace cli {
namespace {

// JSON gives one object per switch with its effective state, the stored value and whether
// Tolvo.ini turns it on. Text gives padded columns followed by the panel caption.
void show(const Context &c, bool asJson, const std::vector<SwitchState> &list) {
    std::ostream &o = *c.out;
    if (asJson) {
        o << "[";
        for (size_t i = 0; i < list.size(); ++i)
            o << (i ? ",\n " : "") << "{\"nome\": " << json::str(list[i].name)
              << ", \"ligada\": " << json::boolean(list[i].on())
              << ", \"memoria\": " << json::boolean(list[i].stored)
              << ", \"ini\": " << json::boolean(list[i].ini) << "}";
        o << "]\n";
        return;
    }
    // A header, and yes or no for the state: the switch named "Desligada" (the printer
    // switched off) read as "Desligada  desligada" looked like a contradiction.
    const auto column = [](std::string text, size_t width) {
        // Pads to the width but never cuts a longer text, which then pushes the next column over.
        text.resize(std::max(width, text.size()), ' ');
        return text;
    };
    o << column("CHAVE", 20) << column("LIGADA", 8) << "NO PAINEL\n";
    for (const auto &s : list)
        o << column(s.name, 20) << (s.on() ? "sim     " : "não     ") << s.caption
          << (s.ini ? " (ligada pelo Tolvo.ini)" : "") << '\n';
}

// Lists every switch name by asking switchStates with nothing stored and no ini, for the
// unknown-switch error.
std::string known() {
    std::string names;
    for (const auto &s : switchStates({}, {}))
        names += (names.empty() ? "" : ", ") + std::string(s.name);
    return names;
}

} // namespace

// Validates every argument before opening the memory, and opens it for writing only when a value
// is given.
int chave(const Context &c, const std::vector<std::string> &args) {
    const Args a = parseArgs("chave", args, {"--json"}, {});
    const bool asJson = c.json || a.has("--json");
    if (a.rest.size() > 2)
        throw Failure{kUsage, "chave: argumento a mais: " + a.rest[2]};
    std::string name;
    if (!a.rest.empty()) {
        name = switchName(a.rest[0]);
        if (name.empty())
            throw Failure{kUsage, "chave desconhecida: " + a.rest[0] + " (chaves: " + known() + ")"};
    }
    int set = -1;
    if (a.rest.size() == 2) {
        const std::string &v = a.rest[1];
        // Accepts liga or 1 and desliga or 0; anything else stays -1 and is refused.
        set = v == "liga" || v == "1" ? 1 : v == "desliga" || v == "0" ? 0 : -1;
        if (set < 0)
            throw Failure{kUsage, "chave " + name + ": use liga ou desliga, não \"" + v + "\""};
    }
    const memory::Switches ini = iniSwitches(c);
    auto store = set < 0 ? openToRead(c) : openToWrite(c);
    if (set >= 0 && !store->setSwitch(name, set == 1))
        throw Failure{kRefused, "não foi possível gravar a chave " + name + ": " + store->lastError()};
    std::map<std::string, bool> stored;
    // Reads the switches back after any write, so the listing shows what the memory now holds.
    if (!store->switches(stored))
        throw Failure{kRefused, "memória ilegível: " + store->lastError()};
    std::vector<SwitchState> list = switchStates(stored, ini);
    // With a name, only that switch is shown.
    if (!name.empty())
        std::erase_if(list, [&](const SwitchState &s) { return s.name != name; });
    show(c, asJson, list);
    // Turning off a switch that Tolvo.ini turns on only prints a warning, since front() is the
    // named switch and it reads as still on.
    if (set == 0 && !list.empty() && list.front().ini)
        *c.err << "tolvo: aviso: " << name << " continua ligada pelo Tolvo.ini (" << c.ini << ")\n";
    return kOk;
}

} // namespace cli
