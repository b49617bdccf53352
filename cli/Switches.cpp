#include "cli/Switches.h"

#include <cctype>

namespace cli {
namespace {

struct Def {
    const char *name, *caption;
    bool memory::Switches::*field; // null for the drawer, which the ini cannot force
};

const Def kDefs[] = {
    {memory::kPaperLow, "Pouco papel", &memory::Switches::paperLow},
    {memory::kPaperEnd, "Fim de papel", &memory::Switches::paperEnd},
    {memory::kCoverOpen, "Tampa aberta", &memory::Switches::coverOpen},
    {memory::kOff, "Desligada", &memory::Switches::off},
    {memory::kIntervention, "Intervenção técnica", &memory::Switches::intervention},
    {memory::kDrawer, "Gaveta aberta", nullptr},
};

std::string lower(std::string s) {
    for (char &ch : s)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

} // namespace

std::vector<SwitchState> switchStates(const std::map<std::string, bool> &stored,
                                      const memory::Switches &ini) {
    std::vector<SwitchState> out;
    for (const Def &d : kDefs) {
        SwitchState s{d.name, d.caption};
        const auto it = stored.find(d.name);
        s.stored = it != stored.end() && it->second;
        s.ini = d.field && ini.*d.field;
        out.push_back(s);
    }
    return out;
}

std::string switchName(const std::string &typed) {
    for (const Def &d : kDefs)
        if (lower(typed) == lower(d.name))
            return d.name;
    return {};
}

} // namespace cli
