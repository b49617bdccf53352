#pragma once
// The daily call log: every gateway operation appends a record to "logDLL-yyyymmdd.txt"
// in the current working directory (cp1252 text, CR LF line ends, append only).
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace gateway {

// The platform's input/output error: raised when the log cannot be opened, written or closed.
class InOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LocalTime {
    int year, month, day, hour, minute, second, millisecond;
};

// The clock the log reads; tests install their own. An empty function restores the real one.
void setLogClock(std::function<LocalTime()> clock);
LocalTime logNow();

// One record of an operation. An empty data text writes no data line.
void LogCall(const std::string &callText, const std::string &dataText, int32_t result);

// The record of the error query, written whatever the library returned.
void LogRetornoImpressora(int32_t errorCode, const std::string &message);

// "logDLL-yyyymmdd.txt" for the given date.
std::string logFileName(const LocalTime &t);

} // namespace gateway
