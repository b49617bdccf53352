#pragma once
// The complete coupon run: open, sell the sample item n times, close, and account for each
// step with a line of text.
#include <QString>
#include <QTime>
#include <chrono>
#include <functional>

namespace dialogs {

struct RunClock {
    using Monotonic = std::chrono::steady_clock::time_point;
    std::function<QTime()> timeOfDay; // shown in the start and end lines
    std::function<Monotonic()> ticks; // measures the duration, unaffected by midnight or clock changes
    static RunClock system();
};

// Raises base::ConvertError when itemCount is not an integer; by then only the start line
// has been added and nothing has been sent to the printer.
void runCompleteCoupon(const QString &itemCount, const RunClock &clock,
                       const std::function<void(const QString &line)> &addLine);

} // namespace dialogs
