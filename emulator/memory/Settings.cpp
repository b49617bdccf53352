#include "emulator/memory/Settings.h"

#include "base/DrivePath.h"
#include "base/IniProfile.h"

#include <cstdlib>
#include <filesystem>

namespace memory {

std::string iniHere() {
    std::error_code ec;
    const auto ini = std::filesystem::absolute("Tolvo.ini", ec);
    return ec ? std::string("Tolvo.ini") : ini.string();
}

std::string memoryPath(const std::string &ini) {
    return memoryPathIn(base::iniLoad(ini).text);
}

std::string memoryPathIn(const std::string &text) {
    std::string p = base::iniValue(text, "Emulador", "Memoria").value_or("");
    if (!p.empty())
        return std::filesystem::absolute(base::drivePath(p)).string();
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/tolvo/ecf.sqlite";
    const char *home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/tolvo/ecf.sqlite";
}

Switches iniSwitches(const std::string &ini) {
    const base::IniFile f = base::iniLoad(ini);
    return iniSwitchesIn(f.text);
}

Switches iniSwitchesIn(const std::string &text) {
    auto flag = [&](const char *key) { return base::iniValue(text, "Emulador", key).value_or("0") == "1"; };
    return {flag(kPaperLow), flag(kPaperEnd), flag(kCoverOpen), flag(kOff), flag(kIntervention)};
}

Switches storedSwitches(const std::map<std::string, bool> &stored) {
    auto on = [&](const char *key) {
        const auto it = stored.find(key);
        return it != stored.end() && it->second;
    };
    return {on(kPaperLow), on(kPaperEnd), on(kCoverOpen), on(kOff), on(kIntervention)};
}

Switches either(const Switches &a, const Switches &b) {
    return {a.paperLow || b.paperLow, a.paperEnd || b.paperEnd, a.coverOpen || b.coverOpen, a.off || b.off,
            a.intervention || b.intervention};
}

int64_t clockShift(const std::string &ini) {
    return clockShiftIn(base::iniLoad(ini).text);
}

int64_t clockShiftIn(const std::string &text) {
    const std::string shift = base::iniValue(text, "Emulador", "AjusteRelogio").value_or("0");
    char *end = nullptr;
    const long long v = std::strtoll(shift.c_str(), &end, 10);
    if (end && *end == 0 && v > -100LL * 365 * 86400 && v < 100LL * 365 * 86400)
        return v;
    return 0;
}

} // namespace memory
