#include "panel/RollPacer.h"

#include "emulator/memory/StoreFaults.h"
#include "panel/RollModel.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <map>

namespace panel {

RollPacer::RollPacer(RollModel &roll, QObject *parent)
    : QObject(parent), roll_(roll), clock_([] {
          return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count());
      }) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer); // a fast printer's lines are a few ms apart
    connect(&timer_, &QTimer::timeout, this, &RollPacer::reveal);
}

// Each key as the library takes it: the memory's value where it holds one, else the ini's.
RollPacer::Pace RollPacer::paceOf(memory::Store &store, const std::string &ini) {
    const memory::Mechanics fromIni = memory::iniMechanics(ini);
    Pace pace{fromIni.linesPerSecond, fromIni.latencyMs};
    std::vector<memory::ArmedFault> faults;
    std::map<std::string, int64_t> mechanics;
    if (store.faults(faults, mechanics)) {
        if (const auto it = mechanics.find(memory::kLinesPerSecond); it != mechanics.end())
            pace.linesPerSecond = it->second;
        if (const auto it = mechanics.find(memory::kLatency); it != mechanics.end())
            pace.latencyMs = it->second;
    }
    return pace;
}

void RollPacer::feed(int64_t last, std::vector<memory::TapeLine> tail, Pace pace) {
    const bool paced = primed_ && pace.linesPerSecond > 0 && last > last_;
    primed_ = true;
    if (!paced) {
        // What is still to come out goes first, so a roll that starts over (a shorter tape
        // under the same name) starts from all it had.
        flush();
        last_ = last;
        roll_.grow(last, std::move(tail));
        return;
    }
    // A command's lines start after its latency, and after the lines before them are out.
    const int64_t now = clock_();
    const int64_t start =
        std::max(now, queue_.empty() ? now : queue_.back().at) + std::max<int64_t>(pace.latencyMs, 0);
    int64_t printed = 0, known = last_;
    auto due = [&] { return start + printed * 1000 / pace.linesPerSecond; };
    for (auto &l : tail) {
        if (l.id <= known || l.id > last)
            continue;
        if (l.id > known + 1) // lines the poll did not bring: read when scrolled to
            queue_.push_back({l.id - 1, {}, due()});
        ++printed;
        known = l.id;
        queue_.push_back({known, {}, due()});
        queue_.back().lines.push_back(std::move(l));
    }
    if (last > known)
        queue_.push_back({last, {}, due()});
    last_ = last;
    schedule();
}

void RollPacer::restart(memory::Store *store) {
    queue_.clear();
    timer_.stop();
    last_ = 0;
    primed_ = false;
    roll_.restart(store);
}

int64_t RollPacer::nextDueIn() const {
    return queue_.empty() ? -1 : std::max<int64_t>(queue_.front().at - clock_(), 0);
}

void RollPacer::reveal() {
    const int64_t now = clock_();
    // Lines a late tick finds due go to the roll together.
    int64_t upTo = 0;
    std::vector<memory::TapeLine> lines;
    while (!queue_.empty() && queue_.front().at <= now) {
        upTo = queue_.front().last;
        for (auto &l : queue_.front().lines)
            lines.push_back(std::move(l));
        queue_.pop_front();
    }
    if (upTo > 0)
        roll_.grow(upTo, std::move(lines));
    schedule();
}

void RollPacer::flush() {
    timer_.stop();
    if (queue_.empty())
        return;
    std::vector<memory::TapeLine> lines;
    for (auto &d : queue_)
        for (auto &l : d.lines)
            lines.push_back(std::move(l));
    const int64_t upTo = queue_.back().last;
    queue_.clear();
    roll_.grow(upTo, std::move(lines));
}

void RollPacer::schedule() {
    const int64_t in = nextDueIn();
    if (in < 0)
        timer_.stop();
    else
        timer_.start(int(std::min<int64_t>(in, INT_MAX)));
}

} // namespace panel
