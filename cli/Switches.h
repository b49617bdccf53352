#pragma once
// The panel's switches by name, and where each one's state comes from.
#include "cli/Cli.h"

#include <map>
#include <string>
#include <vector>

namespace cli {

struct SwitchState {
    const char *name;    // as in the memory and in Tolvo.ini ("FimPapel")
    const char *caption; // as the panel shows it ("Fim de papel")
    bool stored = false; // the memory's (what the panel and `tolvo chave` flip)
    bool ini = false;    // Tolvo.ini's [Emulador] key (the drawer has none)
    bool on() const { return stored || ini; }
};

// The five fault switches and the drawer, in the panel's order.
std::vector<SwitchState> switchStates(const std::map<std::string, bool> &stored, const memory::Switches &ini);
// The switch's own name for a name typed in any case; empty when there is none.
std::string switchName(const std::string &typed);

} // namespace cli
