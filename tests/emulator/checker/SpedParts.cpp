/*
 * Checks the field forms of a SPED file and derives each period's layout. spedDate and spedNumber
 * validate text as ddmmaaaa dates and comma-decimal numbers. spedValue builds on spedNumber to
 * turn such a number into an integer scaled by a chosen count of decimals. sortable reorders a
 * date so that plain string comparison follows the calendar. spedPeriod uses sortable to derive
 * the version code, block list and 0200 field count from a period's start date.
 */
#include "tests/emulator/checker/SpedParts.h"

#include "tests/emulator/checker/Parse.h"

#include <regex>

namespace checker {

bool spedDate(const std::string &s) {
    // The digits are reordered for validDate as year, month, day: "29022024" is checked as
    // validDate(2024, 2, 29).
    return s.size() == 8 && allDigits(s) &&
           validDate(std::stoi(s.substr(4, 4)), std::stoi(s.substr(2, 2)), std::stoi(s.substr(0, 2)));
}

bool spedNumber(const std::string &s, int decimals, bool optional) {
    if (s.empty())
        return optional;
    // At least one digit is needed before any comma, and there is no sign or dot, so "12," and
    // ",5" both fail.
    static const std::regex shape("^[0-9]+(,[0-9]+)?$");
    if (!std::regex_match(s, shape))
        return false;
    const size_t comma = s.find(',');
    // The digits after the comma are counted: "12,345" has its comma at 2 in 6 characters, so it
    // has 3 decimals.
    return comma == std::string::npos || int(s.size() - comma - 1) <= decimals;
}

int64_t spedValue(const std::string &s, int decimals) {
    // Allowing 18 decimals here checks only the shape; an empty or malformed text yields 0.
    if (!spedNumber(s, 18, false))
        return 0;
    const size_t comma = s.find(',');
    std::string whole = s.substr(0, comma), part = comma == std::string::npos ? "" : s.substr(comma + 1);
    // Pads with zeros or cuts extra decimals without rounding: "12,5" with 2 gives "50" and 1250,
    // and "1,239" gives "23" and 123.
    part.resize(size_t(decimals), '0');
    return std::stoll(whole + part);
}

std::string sortable(const std::string &d) {
    // A text that is not 8 characters long comes back unchanged.
    return d.size() == 8 ? d.substr(4, 4) + d.substr(2, 2) + d.substr(0, 2) : d;
}

SpedPeriod spedPeriod(const std::string &dtIni) {
    // The public table: 002 for 2009, one a year to 004 for 2011, 005 and 006 for the two
    // halves of 2012, then one a year again (017 for 2023, 018 for 2024, 019 for 2025...).
    const std::string day = sortable(dtIni);
    const int year = std::stoi(day.substr(0, 4));
    // "15032012" becomes "20120315", which sorts before "20120701", so it gets 5; 2024 gives 18.
    int code = year <= 2011 ? year - 2007 : year == 2012 ? (day < "20120701" ? 5 : 6) : year - 2006;
    // Years before 2008 would give zero or less, so they are held at 1.
    code = std::max(code, 1);
    SpedPeriod p;
    // Zero-pads to three digits: 5 gives "005" and 18 gives "018".
    p.version = std::string(code < 10 ? "00" : "0") + std::to_string(code);
    // Code 18 gives "0BCDEGHK19" and code 2 gives "0CDEH19".
    p.blocks = std::string("0") + (code >= 13 ? "B" : "") + "CDE" + (code >= 4 ? "G" : "") + "H" +
               (code >= 9 ? "K" : "") + "19";
    p.fields0200 = code >= 11 ? 13 : 12; // CEST from 2017
    return p;
}

} // namespace checker
