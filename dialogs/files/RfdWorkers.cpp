/*
 * Runs the two RFD text conversions on worker threads. TRfdThread::Start puts Run on its own
 * std::thread; Run calls the subclass's Execute, swallows any exception, raises the completion
 * flag and then calls onFinished. The date worker sends both dates as ddmmyy text in one library
 * call. The reduction worker walks the numbers through convertReductions, which drives the
 * progress sink.
 */
#include "dialogs/files/RfdWorkers.h"

#include "dialogs/files/RfdRules.h"
#include "gateway/DeviceGateway.h"

namespace rfd {

int progressMaximum(int32_t first, int32_t last) {
    // Computed in 64 bits so last minus first cannot overflow. For example, 5..7 gives 4: reset
    // puts the bar at 1, and three steps bring it to 4, full.
    return int(int64_t(last) - first + 2);
}

int32_t convertReductions(int32_t first, int32_t last, const std::function<int32_t(int32_t)> &convert,
                          const ProgressSink &progress) {
    if (first > last) // the loop would never meet the last number
        return 0;
    if (progress.reset)
        progress.reset(progressMaximum(first, last));
    int32_t result = 0;
    // n is 64-bit so the loop still ends when last is INT32_MAX.
    for (int64_t n = first; n <= last; ++n) {
        result = convert(int32_t(n));
        if (progress.step)
            progress.step();
        if (result == 0)
            break;
    }
    return result;
}

} // namespace rfd

TRfdThread::~TRfdThread() {
    if (thread_.joinable())
        thread_.join();
}

void TRfdThread::Start() {
    if (!thread_.joinable())
        thread_ = std::thread(&TRfdThread::Run, this);
}

void TRfdThread::Run() {
    try {
        Execute();
    } catch (...) {
        // ReturnValue keeps what it had, and the dialog reports the run as failed.
    }
    // The release store pairs with the acquire load in Terminated, so the ReturnValue written by
    // Execute is visible once the flag reads true.
    terminated_.store(true, std::memory_order_release);
    if (onFinished)
        onFinished();
}

void TGeraRFDDataThread::Execute() {
    const std::string first = rfd::ddmmyy(DataInicio.date()).toStdString();
    const std::string last = rfd::ddmmyy(DataFim.date()).toStdString();
    ReturnValue = DeviceGateway::RFD_ConvertedaMFDData(first, last);
}

void TGeraRFDCRZThread::Execute() {
    ReturnValue = rfd::convertReductions(CRZInicio, CRZFim, DeviceGateway::RFD_ConvertedaMFD, progress);
}
