#pragma once
// The workers of the RFD text generation. Each runs its library calls on a thread of its
// own and reports through ReturnValue and a completion flag raised as its very last step,
// on every way out, also when the run ends in an exception (ReturnValue then stays 0 and the
// run counts as failed). A call log that cannot be written does not end it: the library's
// answer still comes back.
#include <QDateTime>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace rfd {

// What the reduction run tells the progress bar; the dialog carries each change out on
// the user-interface thread.
struct ProgressSink {
    std::function<void(int maximum)> reset; // position 0, the maximum, minimum 0, position 1
    std::function<void()> step;             // one position on
};

// Converts reductions first..last in order, stopping after last or at the first result 0
// (any other result goes on). Returns the last result; a run whose first number is greater
// than the last converts nothing and gives 0.
int32_t convertReductions(int32_t first, int32_t last, const std::function<int32_t(int32_t)> &convert,
                          const ProgressSink &progress);

// The bar's maximum for a run first..last: one more than the reductions, so it ends full.
int progressMaximum(int32_t first, int32_t last);

} // namespace rfd

// A thread object, always created suspended: fields are set, then Start runs Execute once.
// Destroying it waits for the run to end.
class TRfdThread {
public:
    TRfdThread() = default;
    virtual ~TRfdThread();
    TRfdThread(const TRfdThread &) = delete;
    TRfdThread &operator=(const TRfdThread &) = delete;

    void Start();
    // The completion flag: once true, ReturnValue is the run's answer.
    bool Terminated() const { return terminated_.load(std::memory_order_acquire); }
    int32_t ReturnValue = 0;

    // Called right after the completion flag is raised, on the worker's thread; lets a
    // waiting event loop wake up.
    std::function<void()> onFinished;

protected:
    virtual void Execute() = 0;

private:
    void Run();
    std::atomic<bool> terminated_{false};
    std::thread thread_;
};

class TGeraRFDDataThread : public TRfdThread {
public:
    QDateTime DataInicio, DataFim;

protected:
    void Execute() override;
};

class TGeraRFDCRZThread : public TRfdThread {
public:
    int32_t CRZInicio = 0, CRZFim = 0;
    rfd::ProgressSink progress;

protected:
    void Execute() override;
};
