#pragma once
// The printer's calendar: plain broken-down local times, compared as numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ecf {

struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int32_t date() const { return year * 10000 + month * 100 + day; } // yyyymmdd, 0 = none
    std::string dmy() const;                                          // dd/mm/yyyy
    std::string hms() const;                                          // hh:mm:ss
    std::string iso() const;                                          // yyyy-mm-dd hh:mm:ss, sortable
    std::string compact(bool withCentury) const;                      // ddmmyy[yy]
};

// yyyymmdd as dd/mm/yyyy ("" for 0).
std::string dmy(int32_t date);

// "ddmmyy", "dd/mm/yy", "dd/mm/yyyy" (also "ddmmyyyy") as yyyymmdd.
std::optional<int32_t> parseDate(std::string_view text);
// "hhmmss" or "hh:mm:ss" as seconds of the day.
std::optional<int32_t> parseTime(std::string_view text);

// A time moved by a number of seconds (calendar arithmetic, no time zone).
DateTime addSeconds(const DateTime &t, int64_t seconds);

// The local time now, moved by offsetSeconds.
DateTime localNow(int64_t offsetSeconds);

} // namespace ecf
