#include "cli/Interrupt.h"

#include <csignal>

namespace cli {
namespace {

volatile std::sig_atomic_t stop = 0;

extern "C" void onSignal(int) {
    stop = 1;
}

} // namespace

void catchInterrupt() {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
#ifdef SIGBREAK
    std::signal(SIGBREAK, onSignal); // Ctrl+Break in a Windows console
#endif
}

bool interrupted() {
    return stop != 0;
}

} // namespace cli
