/*
 * Reads the operator's "[Emulador]" keys of the ini: where the memory lives, the five fault
 * switches and the clock shift. Most readers come in two forms. One takes the ini's path and loads
 * the file, and the "In" form takes text already loaded, so one read can serve several keys.
 * Switches from the ini and from the memory's table are combined by `either`, so a switch is on
 * when either source sets it.
 */
#include "emulator/memory/Settings.h"

#include "base/Cp1252.h"
#include "base/DrivePath.h"
#include "base/ExeDir.h"
#include "base/IniProfile.h"
#include "base/Platform.h"

#include <cstdlib>
#include <filesystem>

namespace memory {

std::string iniHere() {
    std::error_code ec;
    // A Windows program keeps its settings in its own folder, whatever folder it runs in.
    if (platform::kWindows) {
        const std::string besideProgram = base::binaryDir() + "\\Tolvo.ini";
        if (platform::info(besideProgram).kind != platform::Kind::Missing)
            return besideProgram;
    }
    const auto ini = std::filesystem::absolute("Tolvo.ini", ec);
    // If the absolute path cannot be formed, the bare relative name is returned.
    return ec ? std::string("Tolvo.ini") : platform::utf8(ini);
}

std::string iniName(const std::string &value) {
    return base::isUtf8(value) ? value : base::cp1252ToUtf8(value);
}

std::string memoryPath(const std::string &ini) {
    return memoryPathIn(base::iniLoad(ini).text, ini);
}

std::string memoryPathIn(const std::string &text, const std::string &ini) {
    namespace fs = std::filesystem;
    const std::string given = iniName(base::iniValue(text, "Emulador", "Memoria").value_or(""));
    if (given.empty())
        return platform::utf8(platform::fsPath(platform::userDataFolder("Tolvo")) / "ecf.sqlite");
    std::error_code ec;
    fs::path p = platform::fsPath(base::drivePath(given));
    // A shortcut started elsewhere, a service (started in System32) or an IDE's run must find the
    // same printer: the folder it runs in has no say over a name its ini gives.
    if (p.is_relative())
        p = fs::absolute(platform::fsPath(ini), ec).parent_path() / p;
    return platform::utf8(fs::absolute(p, ec).lexically_normal());
}

Switches iniSwitches(const std::string &ini) {
    const base::IniFile f = base::iniLoad(ini);
    return iniSwitchesIn(f.text);
}

Switches iniSwitchesIn(const std::string &text) {
    // Only the value "1" turns a switch on. An absent key reads as "0", and any other value is
    // off.
    auto flag = [&](const char *key) { return base::iniValue(text, "Emulador", key).value_or("0") == "1"; };
    // The order follows the fields of `Switches`.
    return {flag(kPaperLow), flag(kPaperEnd), flag(kCoverOpen), flag(kOff), flag(kIntervention)};
}

Switches storedSwitches(const std::map<std::string, bool> &stored) {
    auto on = [&](const char *key) {
        const auto it = stored.find(key);
        // A switch missing from the table counts as off.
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
    // The whole value must be a number, so "3600" gives 3600 and "1h" gives 0. The limit is 100
    // years of 365 days, 3153600000 seconds, exclusive. Overflow clamps past this limit, which
    // also gives 0.
    if (end && *end == 0 && v > -100LL * 365 * 86400 && v < 100LL * 365 * 86400)
        return v;
    return 0;
}

} // namespace memory
