#pragma once
// What the SPED checker's two halves share: the field forms, the layout of each period (its
// version code and blocks, from the public version table) and the rules between records.
#include "tests/emulator/checker/LayoutChecker.h"

#include <cstdint>
#include <string>
#include <vector>

namespace checker {

// A date ddmmaaaa that exists.
bool spedDate(const std::string &s);
// A number with at most `decimals` decimals after a comma; empty allowed when optional.
bool spedNumber(const std::string &s, int decimals, bool optional);
// Such a number scaled by its decimals ("12,5" with 2 -> 1250); 0 when empty.
int64_t spedValue(const std::string &s, int decimals);
// ddmmaaaa -> aaaammdd, for comparing dates.
std::string sortable(const std::string &ddmmyyyy);

struct SpedPeriod {
    std::string version; // COD_VER
    std::string blocks;  // in file order, "0" to "9"
    size_t fields0200 = 0;
};
// The layout of the period that starts on ddmmaaaa.
SpedPeriod spedPeriod(const std::string &dtIni);

// The rules between records of a file whose lines read well (records with fields "1".."n").
void spedRules(const Result &res, std::vector<std::string> &errors);

} // namespace checker
