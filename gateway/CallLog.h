#pragma once
// The daily call log: every gateway operation appends a record to "logDLL-yyyymmdd.txt"
// in the current working directory (cp1252 text, CR LF line ends, append only).
#include <cstdint>
#include <functional>
#include <string>

namespace gateway {

struct LocalTime {
    int year, month, day, hour, minute, second, millisecond;
};

// The clock the log reads; tests install their own. An empty function restores the real one.
void setLogClock(std::function<LocalTime()> clock);
LocalTime logNow();

// A record that could not be written: the log's path (as the file system names it) and the
// system's error number (ENOSPC for a write that stopped short without one).
struct LogFailure {
    std::string path;
    int error;
};

// Told on the writing thread of every record that could not be written. The failure never
// reaches the operation: it still returns the library's result, so its caller checks and
// shows the printer's answer as usual. A record is written whole or not at all: a write that
// stops halfway is cut back, and a file the record would have created is removed again.
// An empty function drops failures.
void setLogFailureHandler(std::function<void(const LogFailure &)> handler);

// One record of an operation. An empty data text writes no data line.
void LogCall(const std::string &callText, const std::string &dataText, int32_t result);

// The record of the error query, written whatever the library returned.
void LogRetornoImpressora(int32_t errorCode, const std::string &message);

// "logDLL-yyyymmdd.txt" for the given date.
std::string logFileName(const LocalTime &t);

} // namespace gateway
