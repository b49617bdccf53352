/*
 * Merges the memory's stored switch values with the values Tolvo.ini forces, over a list rebuilt
 * on each call from memory::kFaultSwitches plus the drawer. It also maps a typed name to its own
 * spelling by comparing case-insensitively against that same list.
 */
#include "cli/Switches.h"

#include <cctype>
#include <iterator>

namespace cli {
namespace {

// The panel's switches, then the drawer, which Tolvo.ini cannot force.
std::vector<memory::FaultSwitch> all() {
    std::vector<memory::FaultSwitch> defs(std::begin(memory::kFaultSwitches),
                                          std::end(memory::kFaultSwitches));
    // Appended last, so the drawer follows the panel's switches.
    defs.push_back({memory::kDrawer, "Gaveta aberta", nullptr});
    return defs;
}

std::string lower(std::string s) {
    // The cast to unsigned char keeps bytes above 127, such as UTF-8 accents, from reaching
    // tolower as negative values.
    for (char &ch : s)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

} // namespace

std::vector<SwitchState> switchStates(const std::map<std::string, bool> &stored,
                                      const memory::Switches &ini) {
    std::vector<SwitchState> out;
    for (const memory::FaultSwitch &d : all()) {
        SwitchState s{d.name, d.caption};
        const auto it = stored.find(d.name);
        s.stored = it != stored.end() && it->second;
        // A switch with a null field, like the drawer, reads false without dereferencing the
        // member pointer.
        s.ini = d.field && ini.*d.field;
        out.push_back(s);
    }
    return out;
}

std::string switchName(const std::string &typed) {
    for (const memory::FaultSwitch &d : all())
        if (lower(typed) == lower(d.name))
            return d.name;
    return {};
}

} // namespace cli
