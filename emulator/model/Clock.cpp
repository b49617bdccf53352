/*
 * Formats DateTime fields as text and turns yyyymmdd numbers into dd/mm/yyyy. Parses typed dates
 * and times, checking their digits and ranges. Moves or reads times through the platform's
 * broken-down time conversions.
 */
#include "emulator/model/Clock.h"

#include "base/Platform.h"

#include <cstdio>
#include <ctime>

namespace ecf {

std::string DateTime::dmy() const {
    return ecf::dmy(date());
}

std::string DateTime::hms() const {
    char b[16];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", hour, minute, second);
    return b;
}

std::string DateTime::iso() const {
    char b[32];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return b;
}

std::string DateTime::compact(bool withCentury) const {
    char b[16];
    if (withCentury)
        std::snprintf(b, sizeof b, "%02d%02d%04d", day, month, year);
    else
        std::snprintf(b, sizeof b, "%02d%02d%02d", day, month, year % 100);
    return b;
}

std::string dmy(int32_t date) {
    if (date <= 0)
        return {};
    char b[16];
    // yyyymmdd splits by arithmetic: the last two digits are the day, the next two the month, and
    // the rest the year.
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", date % 100, date / 100 % 100, date / 10000);
    return b;
}

namespace {

bool allDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    // An empty string counts as not all digits.
    return !s.empty();
}

// Callers check allDigits first; num does no checking of its own.
int num(std::string_view s) {
    int v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

bool validDate(int y, int m, int d) {
    // February allows 29 in the table, and the leap-year rule below removes it in common years.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1 || d > days[m - 1])
        return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return !(m == 2 && d == 29 && !leap);
}

} // namespace

// Slashed forms are reduced to their digits. Six digits mean a two-digit year, always placed in
// the 2000s.
std::optional<int32_t> parseDate(std::string_view t) {
    std::string s;
    if (t.size() == 8 && t[2] == '/' && t[5] == '/')
        s = std::string(t.substr(0, 2)) + std::string(t.substr(3, 2)) + std::string(t.substr(6, 2));
    else if (t.size() == 10 && t[2] == '/' && t[5] == '/')
        s = std::string(t.substr(0, 2)) + std::string(t.substr(3, 2)) + std::string(t.substr(6, 4));
    else
        s = std::string(t);
    if (!allDigits(s) || (s.size() != 6 && s.size() != 8))
        return std::nullopt;
    const int d = num(s.substr(0, 2)), m = num(s.substr(2, 2));
    int y = num(s.substr(4));
    if (s.size() == 6)
        y += 2000;
    if (!validDate(y, m, d))
        return std::nullopt;
    return y * 10000 + m * 100 + d;
}

std::optional<int32_t> parseTime(std::string_view t) {
    std::string s;
    if (t.size() == 8 && t[2] == ':' && t[5] == ':')
        s = std::string(t.substr(0, 2)) + std::string(t.substr(3, 2)) + std::string(t.substr(6, 2));
    else
        s = std::string(t);
    if (s.size() != 6 || !allDigits(s))
        return std::nullopt;
    const int h = num(s.substr(0, 2)), m = num(s.substr(2, 2)), sec = num(s.substr(4, 2));
    if (h > 23 || m > 59 || sec > 59)
        return std::nullopt;
    // For example, "12:34:56" gives 12*3600 + 34*60 + 56 = 45296.
    return h * 3600 + m * 60 + sec;
}

DateTime addSeconds(const DateTime &t, int64_t seconds) {
    std::tm tm{};
    tm.tm_year = t.year - 1900, tm.tm_mon = t.month - 1, tm.tm_mday = t.day;
    tm.tm_hour = t.hour, tm.tm_min = t.minute, tm.tm_sec = t.second;
    // The fields go out through fromUtc and back through toUtc, the same pair both ways, so the
    // shift by seconds lands on the calendar fields with any overflow carried.
    const std::tm out = platform::toUtc(platform::fromUtc(tm) + seconds);
    return {out.tm_year + 1900, out.tm_mon + 1, out.tm_mday, out.tm_hour, out.tm_min, out.tm_sec};
}

DateTime localNow(int64_t offsetSeconds) {
    // The offset is added to the current instant before it is turned into local fields.
    const std::tm tm = platform::toLocal(int64_t(std::time(nullptr)) + offsetSeconds);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

} // namespace ecf
