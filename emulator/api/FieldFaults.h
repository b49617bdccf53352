#pragma once
// Field faults on cue: what the faults armed in the memory and the mechanics set for the printer
// (the roll, the speed) do to one command. The command runner alone consults this, never the
// ECF rules: a fault changes how the printer answers, or whether it acts, not what acting means.
#include "emulator/memory/StoreFaults.h"

#include <cstdint>
#include <string>
#include <vector>

namespace api {

struct Session;
enum class Kind;

enum class Strike { None, AnswerLost, NoAnswer, PowerCut };

// The draw number n of a seed, in [0, 1): the same seed and count give the same draw in any
// process, so a random run is repeated by arming the same seed.
double draw(int64_t seed, int64_t n);

// Counts one command against the faults that apply to it (each of `kinds`, of the named function
// when one is named): waits run down, draws are taken, and the first fault that strikes spends a
// strike. Answers the kind that struck (nullptr: none) and marks every fault it changed.
const char *count(std::vector<memory::ArmedFault> &faults, std::initializer_list<const char *> kinds,
                  const std::string &function, std::vector<bool> &changed);

// The exported function running on this thread, without "Tolvo_" (set by guard()).
std::string currentFunction();

// One command's encounter with the faults, from its start to its answer.
class FieldFaults {
public:
    // Right after the memory's transaction began: the faults and mechanics as of the last
    // commit (read again only when another program committed); the roll's paper sensors join
    // the switches. False on a fault of the memory.
    bool look(Session &s);
    // Whether the faults must be written by this command (a query then takes the write lock); a
    // roll counts only printing commands, which write anyway.
    bool needWrite() const { return !armed_.empty(); }
    // Before acting: an answer fault striking this command, its count written in the open
    // transaction. False on a fault of the memory.
    bool before(Session &s, Strike &strike);
    // After acting, before the commit: a power cut striking this printing command (its first
    // lines and the cut's mark go on the paper only, in the open transaction; the caller then
    // drops what the command did), and the lines printed on the roll. A command that printed
    // nothing is not counted. False on a fault of the memory.
    bool printed(Session &s, Kind kind, Strike &strike);
    // Whether the open transaction holds faults' changes to commit even when the command's are not.
    bool pending() const { return pending_; }
    // The lines of a power-cut command that reached the paper before the cut.
    size_t linesBeforeCut(size_t lines) const;
    // Waits as long as the printer takes to print lines (the latency, then the lines at the set
    // speed); nothing when no speed is set.
    void wait(size_t lines) const;

private:
    std::vector<memory::ArmedFault> armed_;
    std::vector<bool> changed_;
    int64_t roll_ = 0, used_ = 0, linesPerSecond_ = 0, latencyMs_ = 0;
    bool pending_ = false;
    bool write(Session &s);
};

} // namespace api
