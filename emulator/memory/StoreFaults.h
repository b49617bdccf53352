#pragma once
// Field faults kept in the memory beside the switches, so every program on it (the library, the
// panel, tolvo) sees and consumes the same ones, and the printer's mechanics an operator sets
// for all of them (the roll, the speed) with the roll in use.
#include <cstdint>
#include <string>

namespace memory {

// Laid out alike in a new memory and in one brought up to date (layout 7); a memory taken
// back to an older layout by hand may still hold them.
inline constexpr const char *kFaultTables = R"(
-- Each row strikes when its trigger says, until its strikes run out (0: no limit).
CREATE TABLE IF NOT EXISTS fault(id INTEGER PRIMARY KEY, kind TEXT NOT NULL, strikes INTEGER NOT NULL,
                   wait INTEGER NOT NULL, function TEXT NOT NULL, chance REAL NOT NULL,
                   seed INTEGER NOT NULL, draws INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS mechanics(name TEXT PRIMARY KEY, value INTEGER NOT NULL);
-- Lines a power cut left on the paper and nowhere else (not in the books, not on the detail tape
-- the fiscal files come from), each shown after the tape's line `after`.
CREATE TABLE IF NOT EXISTS paper_only(id INTEGER PRIMARY KEY, after INTEGER NOT NULL,
                   coo INTEGER NOT NULL, bold INTEGER NOT NULL, line BLOB NOT NULL);
)";

// One armed fault. Commands it applies to: every command (the answer faults) or every printing
// command (the power cut), only calls of `function` when one is named.
struct ArmedFault {
    int64_t id = 0;
    std::string kind;            // one of the names in kFaultKinds
    int64_t strikes = 1;         // strikes left; 0: strikes until disarmed
    int64_t wait = 0;            // commands it applies to that pass before it strikes
    std::string function;        // empty: any; else the function's name without "Tolvo_"
    double chance = 1.0;         // of striking on each command it applies to (1: every one)
    int64_t seed = 0, draws = 0; // the draws come from the seed and how many were drawn
};

// The fault kinds, as kept and as tolvo names them.
inline constexpr const char *kAnswerLost = "RespostaPerdida"; // acts, then no answer
inline constexpr const char *kNoAnswer = "SemResposta";       // no answer, nothing done
inline constexpr const char *kPowerCut = "QuedaEnergia";      // stops part way through printing
// What the printer prints on restarting after a power cut, below the lines it had printed.
inline constexpr const char *kPowerCutMark = "*** QUEDA DE ENERGIA ***";

// A line on the paper only, after the tape's line `after` (0: before the first).
struct PaperOnlyLine {
    int64_t id = 0, after = 0;
    int32_t coo = 0; // of the document being printed
    bool bold = false;
    std::string text;
};

// The mechanics' names, as Tolvo.ini keys of [Emulador] and in the memory's table.
inline constexpr const char *kRoll = "Bobina";                     // roll length in lines (0: endless)
inline constexpr const char *kLinesPerSecond = "LinhasPorSegundo"; // 0: instant
inline constexpr const char *kLatency = "Latencia";                // ms per command
inline constexpr const char *kRollUsed = "BobinaUsada"; // lines printed on the roll in use (memory only)

struct Mechanics {
    int64_t roll = 0, linesPerSecond = 0, latencyMs = 0;
};
// The paper sensors of a roll of `roll` lines with `used` printed: near its end in its last
// tenth, at its end once they are all printed (a roll of 0 never ends).
inline void rollSensors(int64_t roll, int64_t used, bool &low, bool &end) {
    if (roll <= 0)
        return;
    end = end || used >= roll;
    low = low || roll - used <= (roll / 10 > 1 ? roll / 10 : 1);
}

// The mechanics set in an ini's text (keys absent, malformed or negative: 0).
Mechanics iniMechanicsIn(const std::string &iniText);
Mechanics iniMechanics(const std::string &ini); // by the ini's name

} // namespace memory
