/*
 * Writes the fixed-width fields of the fiscal files and parses the numbers, dates and places read
 * into them. appendNum and appendAlpha write straight into a growing line; num and alpha wrap them
 * for a single field. An overflowing number is replaced with asterisks and added to a per-thread
 * counter. The parsing helpers all reduce their text to digits first.
 */
#include "emulator/files/Fields.h"

#include <algorithm>

namespace files {

namespace {
// Per thread, so concurrent file builds do not mix their counts; nothing here resets it.
thread_local int64_t overflows = 0;
} // namespace

int64_t fieldOverflows() {
    return overflows;
}

void appendNum(std::string &to, int64_t v, int width) {
    // Negatives become 0 for the digit loop but are still flagged below through v < 0.
    uint64_t u = v < 0 ? 0 : uint64_t(v);
    const size_t start = to.size();
    to.append(size_t(width), '0');
    // Digits are written from the right over the zero padding. For example, 123 at width 5 gives
    // "00123"; 123456 at width 5 leaves u at 1, so the field becomes "*****".
    for (size_t i = to.size(); i > start && u; u /= 10)
        to[--i] = char('0' + u % 10);
    if (u || v < 0) {
        to.replace(start, size_t(width), size_t(width), '*');
        ++overflows;
    }
}

void appendAlpha(std::string &to, std::string_view text, int width) {
    const size_t start = to.size();
    to.append(text.substr(0, size_t(width)));
    for (size_t i = start; i < to.size(); ++i)
        if (static_cast<unsigned char>(to[i]) < 32 || to[i] == 127)
            to[i] = ' ';
    // Pads up to the width, so "AB" at width 4 becomes "AB  ".
    to.append(start + size_t(width) - to.size(), ' ');
}

std::string num(int64_t v, int width) {
    std::string s;
    appendNum(s, v, width);
    return s;
}

std::string alpha(std::string_view text, int width) {
    std::string s;
    appendAlpha(s, text, width);
    return s;
}

const char *const kNoCodeName = "ITENS VENDIDOS SEM CODIGO";

std::string itemCode(const std::string &code) {
    return code.empty() ? "SEM CODIGO" : code;
}

std::string digitsOf(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c >= '0' && c <= '9')
            s += c;
    return s;
}

bool validCpfCnpj(std::string_view d) {
    // A row of one repeated digit, such as eleven 1s, is rejected before the check-digit test.
    if ((d.size() != 11 && d.size() != 14) || digitsOf(d).size() != d.size() ||
        d.find_first_not_of(d[0]) == std::string_view::npos)
        return false;
    // Each check digit: the body weighted from the right by 2, 3, ... (CPF) or 2..9 over and
    // over (CNPJ), mod 11; a remainder below 2 gives 0.
    for (size_t body = d.size() - 2; body < d.size(); ++body) {
        // The first pass checks the first check digit against the body before it; the second pass
        // includes that check digit in its own body.
        int sum = 0, weight = 2;
        for (size_t i = body; i-- > 0;) {
            sum += (d[i] - '0') * weight;
            weight = d.size() == 14 && weight == 9 ? 2 : weight + 1;
        }
        const int rest = sum % 11;
        if (d[body] - '0' != (rest < 2 ? 0 : 11 - rest))
            return false;
    }
    return true;
}

int64_t numberOf(std::string_view text, int maxDigits) {
    // At most 18 digits, so the value always fits in an int64_t for stoll.
    const std::string d = digitsOf(text).substr(0, size_t(std::min(maxDigits, 18)));
    return d.empty() ? 0 : std::stoll(d);
}

int32_t dmyDate(std::string_view t) {
    const std::string d = digitsOf(t);
    if (t.size() != 6 || d.size() != 6)
        return 0;
    // The year is always taken as 2000 plus yy; month and day are not range-checked.
    return 20000000 + std::stoi(d.substr(4, 2)) * 10000 + std::stoi(d.substr(2, 2)) * 100 +
           std::stoi(d.substr(0, 2));
}

std::string stateOf(const std::string &c) {
    // "SAO PAULO - SP" has size 14, " - " sits at index 9, and the last two characters give "SP".
    return c.size() > 5 && c.compare(c.size() - 5, 3, " - ") == 0 ? c.substr(c.size() - 2) : "";
}

std::string cityOf(const std::string &c) {
    return stateOf(c).empty() ? c : c.substr(0, c.size() - 5);
}

int32_t isoDate(std::string_view at) {
    const std::string d = digitsOf(at.substr(0, 10));
    return d.size() == 8 ? std::stoi(d) : 0;
}

std::string isoTime(std::string_view at) {
    // Reads hh:mm:ss from offsets 11 to 18 and falls back to "000000" when the text is short or
    // malformed.
    const std::string t = at.size() >= 19 ? digitsOf(at.substr(11, 8)) : "";
    return t.size() == 6 ? t : "000000";
}

} // namespace files
