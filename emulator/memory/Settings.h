#pragma once
// The operator's "[Emulador]" keys of Tolvo.ini that every program on a memory reads the
// same way: where the memory lives, the fault switches and the clock adjustment. The
// switches live in the memory too; a switch is on when either says so.
#include <cstdint>
#include <map>
#include <string>

namespace memory {

// Names of the fault switches, as ini keys and in the memory's switch table.
inline constexpr const char *kPaperLow = "PoucoPapel";
inline constexpr const char *kPaperEnd = "FimPapel";
inline constexpr const char *kCoverOpen = "TampaAberta";
inline constexpr const char *kOff = "Desligada";
inline constexpr const char *kIntervention = "IntervencaoTecnica";
// Not a fault: the drawer's sensor, raised by the printer when it fires the drawer and
// lowered by whoever closes it.
inline constexpr const char *kDrawer = "Gaveta";

struct Switches {
    bool paperLow = false, paperEnd = false, coverOpen = false, off = false, intervention = false;
};

// The fault switches as every face of the printer shows them (the panel, tolvo), in that order:
// the name in the memory and Tolvo.ini, the caption (UTF-8) and the flag it sets.
struct FaultSwitch {
    const char *name, *caption;
    bool Switches::*field;
};
inline constexpr FaultSwitch kFaultSwitches[] = {
    {kPaperLow, "Pouco papel", &Switches::paperLow},
    {kPaperEnd, "Fim de papel", &Switches::paperEnd},
    {kCoverOpen, "Tampa aberta", &Switches::coverOpen},
    {kOff, "Desligada", &Switches::off},
    {kIntervention, "Intervenção técnica", &Switches::intervention},
};

// Tolvo.ini of the current directory, absolute (on Windows the one beside the program, when
// there is one).
std::string iniHere();
// A file or folder name as Tolvo.ini holds it, in the printer's UTF-8: the file is Windows-1252,
// as the console and the kit's sample write it, but one a Windows editor saved as UTF-8 is taken
// as such (Windows-1252 accents followed by letters are never well-formed UTF-8).
std::string iniName(const std::string &value);
// The memory named by "Memoria" of the ini at iniPath (a drive path; a relative one starts at
// the ini's own folder, wherever the program runs), else the user's data folder.
std::string memoryPath(const std::string &iniPath);
std::string memoryPathIn(const std::string &iniText, const std::string &iniPath);
// The switches set to 1 in the ini (by its name, or in its text as read).
Switches iniSwitches(const std::string &ini);
Switches iniSwitchesIn(const std::string &iniText);
// The switches on in a memory's switch table.
Switches storedSwitches(const std::map<std::string, bool> &stored);
Switches either(const Switches &a, const Switches &b);
// "AjusteRelogio": seconds added to the system clock (0 when absent or out of range).
int64_t clockShift(const std::string &ini);
int64_t clockShiftIn(const std::string &iniText);

} // namespace memory
