#pragma once
// Lets the paper come out of a slow printer as it prints. The library commits a command's lines
// at once and then keeps its caller waiting the latency and the time the lines take at the set
// speed; the pacer hands the lines the panel reads on to the roll one at a time on that same
// schedule, a burst that comes while another is still coming out waiting behind it. With no
// speed set the lines go to the roll as they come, with no timer.
#include "emulator/memory/Store.h"

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace panel {

class RollModel;

class RollPacer : public QObject {
    Q_OBJECT
public:
    struct Pace {
        int64_t linesPerSecond = 0; // 0: lines at once
        int64_t latencyMs = 0;      // before a command's first line
    };
    // Milliseconds from any fixed point; tests give their own.
    using Clock = std::function<int64_t()>;

    explicit RollPacer(RollModel &roll, QObject *parent = nullptr);

    // The pace the library keeps on store: the memory's mechanics, else the ini's.
    static Pace paceOf(memory::Store &store, const std::string &ini);

    void setClock(Clock clock) { clock_ = std::move(clock); }

    // The tape now ends at last; tail holds its newest lines (as RollModel::grow takes them).
    void feed(int64_t last, std::vector<memory::TapeLine> tail, Pace pace);
    // Another memory's paper (or none): what was still to come out is dropped.
    void restart(memory::Store *store);
    // The tape's last line handed in, shown or still to come out.
    int64_t last() const { return last_; }
    // Lines (or runs of lines read later) still to come out.
    size_t queued() const { return queue_.size(); }
    bool waiting() const { return timer_.isActive(); }
    // Ms until the next line is due (-1: none queued).
    int64_t nextDueIn() const;

public slots:
    // Shows every line due by now and waits for the next.
    void reveal();

private:
    struct Due {
        int64_t last;                        // the roll ends here once this is out
        std::vector<memory::TapeLine> lines; // its line, or none for lines read when scrolled to
        int64_t at;                          // clock time it is due
    };
    void flush();
    void schedule();

    RollModel &roll_;
    Clock clock_;
    QTimer timer_;
    std::deque<Due> queue_;
    int64_t last_ = 0;
    bool primed_ = false; // the paper already out when the memory was first read is shown at once
};

} // namespace panel
