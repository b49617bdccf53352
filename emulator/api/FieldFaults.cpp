/*
 * Decides which armed faults strike one command, and keeps their counters and the roll's used
 * paper in the memory's open transaction. look() loads the armed faults and the mechanics once the
 * transaction has begun. before() then tries the answer faults, and printed() tries the power cut
 * and counts the roll. Each passes through count() and then write(), which stores only the faults
 * that count() marked in changed_. pending_ tells the caller that the transaction holds such
 * writes, and wait() sleeps for the printing time the mechanics set.
 */
#include "emulator/api/FieldFaults.h"

#include "emulator/api/Guard.h"
#include "emulator/api/Session.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace api {
namespace {

// Letters match in either case, because bit 0x20 is set on both characters before they are
// compared.
bool sameName(const std::string &a, const std::string &b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return (x | 0x20) == (y | 0x20); });
}

} // namespace

double draw(int64_t seed, int64_t n) {
    // splitmix64 over the seed and the draw's number
    uint64_t z = uint64_t(seed) + uint64_t(n + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits, scaled by 2^-53, fall in [0, 1) and never reach 1.
    return double(z >> 11) * 0x1.0p-53;
}

const char *count(std::vector<memory::ArmedFault> &faults, std::initializer_list<const char *> kinds,
                  const std::string &function, std::vector<bool> &changed) {
    changed.resize(faults.size());
    const char *struck = nullptr;
    for (size_t i = 0; i < faults.size(); ++i) {
        memory::ArmedFault &f = faults[i];
        // A negative count marks a spent fault. A count of 0 never falls to -1 below, so such a
        // fault keeps striking.
        if (f.strikes < 0 ||
            std::none_of(kinds.begin(), kinds.end(), [&](const char *k) { return f.kind == k; }))
            continue;
        if (!f.function.empty() && !sameName(f.function, function))
            continue;
        // This is marked before the wait and the draw, so a fault that only counted down or drew
        // is still written back.
        changed[i] = true;
        if (f.wait > 0) {
            --f.wait;
            continue;
        }
        // A chance of 1 or more hits without drawing. Otherwise each attempt takes the next draw
        // number, so the same seed repeats the same hits.
        const bool hit = f.chance >= 1 || draw(f.seed, f.draws++) < f.chance;
        if (!hit || struck)
            continue; // a second fault striking the same command waits for the next
        struck = f.kind.c_str();
        // Example: 2 strikes fall to 1 on the first hit, and to 0 and then -1 on the second.
        if (f.strikes > 0 && --f.strikes == 0)
            f.strikes = -1; // spent: disarmed
    }
    return struck;
}

std::string currentFunction() {
    const char *name = callingFunction();
    // With no function recorded the name is empty, and only faults that name no function match it.
    if (!name)
        return {};
    if (!std::strncmp(name, "Tolvo_", 6))
        name += 6;
    return name;
}

bool FieldFaults::look(Session &s) {
    std::map<std::string, int64_t> mech;
    if (!s.store->faults(armed_, mech))
        return false;
    pending_ = false;
    changed_.assign(armed_.size(), false);
    // A mechanic stored in the memory overrides the ini's value; the used count is 0 when the
    // memory holds none.
    auto set = [&](const char *name, int64_t ini) {
        const auto it = mech.find(name);
        return it != mech.end() ? it->second : ini;
    };
    roll_ = set(memory::kRoll, s.faults.mechanics.roll);
    linesPerSecond_ = set(memory::kLinesPerSecond, s.faults.mechanics.linesPerSecond);
    latencyMs_ = set(memory::kLatency, s.faults.mechanics.latencyMs);
    used_ = set(memory::kRollUsed, 0);
    s.fieldArmed = needWrite();
    memory::rollSensors(roll_, used_, s.faults.paperLow, s.faults.paperEnd);
    return true;
}

bool FieldFaults::write(Session &s) {
    for (size_t i = 0; i < armed_.size(); ++i)
        if (changed_[i] && !s.store->putFault(armed_[i]))
            return false;
    changed_.assign(armed_.size(), false);
    pending_ = true;
    return true;
}

bool FieldFaults::before(Session &s, Strike &strike) {
    strike = Strike::None;
    if (armed_.empty())
        return true;
    const char *k = count(armed_, {memory::kAnswerLost, memory::kNoAnswer}, currentFunction(), changed_);
    if (k)
        strike = !std::strcmp(k, memory::kAnswerLost) ? Strike::AnswerLost : Strike::NoAnswer;
    return write(s);
}

bool FieldFaults::printed(Session &s, Kind kind, Strike &strike) {
    strike = Strike::None;
    size_t lines = s.ecf.fx.lines.size();
    if (kind != Kind::Print || lines == 0)
        return true; // a command that prints nothing leaves a power cut waiting for one that does
    if (!armed_.empty()) {
        // This runs, and write() follows it, even when no cut strikes, so the waits and draws this
        // command took persist.
        const bool cut = count(armed_, {memory::kPowerCut}, currentFunction(), changed_);
        if (!write(s))
            return false;
        if (cut) {
            strike = Strike::PowerCut;
            // The roll then counts only these lines: 7 printed lines cut this way leave 3, and
            // used_ grows by 3.
            lines = linesBeforeCut(lines);
            // What reached the paper before the cut, and the printer's mark on restarting.
            std::vector<std::pair<bool, std::string>> paper;
            for (size_t i = 0; i < lines; ++i)
                paper.emplace_back(s.ecf.fx.lines[i].bold, s.ecf.fx.lines[i].text);
            paper.emplace_back(false, memory::kPowerCutMark);
            if (!s.store->putPaperOnly(s.ecf.fx.tapeCoo, paper))
                return false;
        }
    }
    if (roll_ <= 0)
        return true;
    used_ += int64_t(lines);
    if (!s.store->setMechanic(memory::kRollUsed, used_))
        return false;
    pending_ = true;
    memory::rollSensors(roll_, used_, s.faults.paperLow, s.faults.paperEnd);
    return true;
}

size_t FieldFaults::linesBeforeCut(size_t lines) const {
    return lines / 2;
}

void FieldFaults::wait(size_t lines) const {
    if (latencyMs_ <= 0 && linesPerSecond_ <= 0)
        return;
    std::chrono::microseconds t = std::chrono::milliseconds(latencyMs_);
    // Example: 200 ms latency, 50 lines per second and 10 lines give 200 ms plus 200,000 µs, which
    // is 400 ms in all.
    if (linesPerSecond_ > 0)
        t += std::chrono::microseconds(int64_t(lines) * 1'000'000 / linesPerSecond_);
    std::this_thread::sleep_for(t);
}

} // namespace api
