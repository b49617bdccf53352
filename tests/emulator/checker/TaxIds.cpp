/*
 * Validates registration numbers by their check digits. CPF and CNPJ each carry two mod-11 digits,
 * computed through the shared mod11 helper. A São Paulo IE has two digits of its own weighted
 * kind, while any other state's IE is checked only for digits and length. A municipality code must
 * carry its state's prefix and end in a Luhn-style digit.
 */
#include "tests/emulator/checker/TaxIds.h"

#include "tests/emulator/checker/Parse.h"

#include <map>

namespace checker {
namespace {

// Mod-11 check digit over the digits with the given weights (a remainder below 2 gives 0).
int mod11(const std::string &d, std::initializer_list<int> weights) {
    int sum = 0;
    size_t i = 0;
    for (int w : weights)
        sum += (d[i++] - '0') * w;
    // A sum of 100 leaves 1, so the digit is 0; a sum of 105 leaves 6, so the digit is 5.
    return sum % 11 < 2 ? 0 : 11 - sum % 11;
}

} // namespace

bool validCpfCnpj(const std::string &d) {
    // Non-digits are rejected, and so is a row of one repeated digit, which would otherwise pass
    // the sums.
    if (!allDigits(d) || d.find_first_not_of(d[0]) == std::string::npos)
        return false;
    if (d.size() == 11)
        return mod11(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[9] - '0' &&
               mod11(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[10] - '0';
    if (d.size() == 14)
        return mod11(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[12] - '0' &&
               mod11(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[13] - '0';
    return false;
}

bool validIe(const std::string &d, const std::string &uf) {
    if (!allDigits(d) || d.size() > 14)
        return false;
    if (uf != "SP")
        return true;
    if (d.size() != 12)
        return false;
    // The 9th and 12th digits: the last digit of the weighted sum mod 11.
    auto check = [&](std::initializer_list<int> weights) {
        int sum = 0;
        size_t i = 0;
        for (int w : weights)
            sum += (d[i++] - '0') * w;
        // A sum of 120 leaves 10, and its last digit gives 0.
        return sum % 11 % 10;
    };
    // The first check covers digits 0 to 7 and the second covers digits 0 to 10.
    return check({1, 3, 4, 5, 6, 7, 8, 10}) == d[8] - '0' &&
           check({3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[11] - '0';
}

bool validMunicipality(const std::string &code, const std::string &uf) {
    static const std::map<std::string, std::string> states = {
        {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
        {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
        {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
        {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"}};
    const auto state = states.find(uf);
    // Also rejected: a code with "0000" in positions 2 to 5.
    if (code.size() != 7 || !allDigits(code) || state == states.end() || code.substr(0, 2) != state->second ||
        code.substr(2, 4) == "0000")
        return false;
    int sum = 0;
    for (size_t i = 0; i < 6; ++i) {
        // Odd positions are doubled.
        const int p = (code[i] - '0') * (i % 2 ? 2 : 1);
        // A two-digit product counts as the sum of its digits: 7 × 2 = 14 adds 1 + 4 = 5.
        sum += p / 10 + p % 10;
    }
    // A sum of 23 needs (10 - 3) % 10 = 7; a sum of 30 needs 0.
    return (10 - sum % 10) % 10 == code[6] - '0';
}

} // namespace checker
