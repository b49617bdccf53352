/*
 * Turns typed text into scaled integers, scaled integers into the printer's text, and works out
 * percentages and item values in cents. parseDecimal and parseCount refuse anything malformed, by
 * returning nullopt, instead of cutting it. The formatters only lay out digits. percentOf and
 * itemValue form their product as a Wide before dividing by 10000, and add 5000 first when
 * rounding half up.
 */
#include "emulator/model/Money.h"

#include "emulator/model/Wide.h"

#include <cstdio>

namespace ecf {

std::optional<int64_t> parseDecimal(std::string_view t, int maxDecimals) {
    int64_t whole = 0, frac = 0;
    int intDigits = 0, fracDigits = 0;
    bool sep = false;
    for (char c : t) {
        if (c == ',' || c == '.') {
            if (sep)
                return std::nullopt;
            sep = true;
        } else if (c >= '0' && c <= '9') {
            if (sep) {
                // With maxDecimals 0, any digit after a separator is refused, but "5," still
                // passes.
                if (++fracDigits > maxDecimals)
                    return std::nullopt;
                frac = frac * 10 + (c - '0');
            } else {
                if (++intDigits > 12)
                    return std::nullopt;
                whole = whole * 10 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    // Empty text or a lone separator has no digits and is refused. "5," and ",5" are accepted.
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    // The decimals are padded to maxDecimals places. With 3, "12,5" gives whole 12 and frac 5,
    // which becomes 500, for a result of 12500.
    for (int i = fracDigits; i < maxDecimals; ++i)
        frac *= 10;
    int64_t scale = 1;
    for (int i = 0; i < maxDecimals; ++i)
        scale *= 10;
    return whole * scale + frac;
}

std::optional<int64_t> parseCount(std::string_view t) {
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    // Nine digits keep the value at most 999999999. Blanks inside the number are still refused by
    // the loop.
    if (t.empty() || t.size() > 9)
        return std::nullopt;
    int64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string money(Cents c) {
    const bool neg = c < 0;
    uint64_t v = neg ? uint64_t(-c) : uint64_t(c);
    std::string whole = std::to_string(v / 100);
    std::string grouped;
    // A dot goes before every digit whose count of remaining digits is a multiple of three.
    // 123456789 cents gives whole "1234567", hence "1.234.567,89".
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i && (whole.size() - i) % 3 == 0)
            grouped += '.';
        grouped += whole[i];
    }
    char cents[4];
    std::snprintf(cents, sizeof cents, "%02u", unsigned(v % 100));
    return (neg ? "-" : "") + grouped + "," + cents;
}

std::string itemNumber(int32_t n) {
    return digits(n, n > 999 ? 4 : 3);
}

// A negative value prints as zeros. Digits beyond the width are dropped from the left, so
// digits(12345, 4) gives "2345".
std::string digits(int64_t v, int width) {
    if (v < 0)
        v = 0;
    std::string s = std::to_string(v);
    if (int(s.size()) < width)
        s.insert(0, width - s.size(), '0');
    return s.substr(s.size() - width);
}

std::string quantity(int64_t milli) {
    std::string s = std::to_string(milli / 1000);
    int64_t frac = milli % 1000;
    if (frac) {
        char f[5];
        std::snprintf(f, sizeof f, "%03d", int(frac));
        std::string fs = f;
        // Trailing zeros of the fraction are dropped: 1500 gives "1,5", and 125 gives "0,125".
        while (fs.back() == '0')
            fs.pop_back();
        s += "," + fs;
    }
    return s;
}

Cents percentOf(Cents value, int64_t pct, bool truncate) {
    const Wide p = Wide::product(value, pct);
    // For value 999 and pct 1800, p is 1798200, which gives 180 when rounded and 179 when
    // truncated.
    return Cents(truncate ? p / 10000 : (p + 5000) / 10000);
}

Cents itemValue(int64_t qtyMilli, int64_t unitMilli, bool truncate) {
    // thousandths * thousandths = millionths of a real; cents are ten-thousandths of that
    const Wide p = Wide::product(qtyMilli, unitMilli);
    // For qty 1500 and unit 3333, p is 4999500 millionths, which gives 500 cents when rounded and
    // 499 when truncated.
    return Cents(truncate ? p / 10000 : (p + 5000) / 10000);
}

} // namespace ecf
