#pragma once
// Amounts, quantities and the printer's text forms of them. Money is kept in cents,
// quantities and unit values in thousandths, so every sum is exact.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ecf {

using Cents = int64_t;

// Digits with an optional decimal comma or dot and at most maxDecimals decimals,
// scaled to that many decimals ("1,5" with 2 gives 150). Nothing else is accepted:
// no sign, no blanks, no thousands separators, at most 12 integer digits.
std::optional<int64_t> parseDecimal(std::string_view text, int maxDecimals);

// A whole number of at most 9 digits, optionally blank-padded ("  3").
std::optional<int64_t> parseCount(std::string_view text);

// "1.234,56"-style money for the paper.
std::string money(Cents c);
// Zero-padded digits with the implied decimals, e.g. digits(150, 14) "00000000000150".
std::string digits(int64_t v, int width);
// An item's number on paper: three digits, four from the thousandth item on.
std::string itemNumber(int32_t n);
// qty in thousandths as the paper shows it ("2", "1,5", "0,125").
std::string quantity(int64_t milli);

// value * pct / 10000 (pct in hundredths of a percent), rounded half up or truncated.
Cents percentOf(Cents value, int64_t pct, bool truncate);
// qty (thousandths) * unit (thousandths) in cents, rounded half up or truncated.
Cents itemValue(int64_t qtyMilli, int64_t unitMilli, bool truncate);

} // namespace ecf
