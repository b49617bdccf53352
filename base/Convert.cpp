/*
 * Parses cp1252 text as a decimal int32_t, throwing ConvertError on anything else.
 */
#include "base/Convert.h"

#include "base/Cp1252.h"

#include <cctype>

namespace base {

int32_t strToInt(const std::string &text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    const size_t digitsFrom = i;
    int64_t value = 0;
    // Reading stops once the value passes 2^31, which keeps int64_t from overflowing; the unread
    // digits then fail the end check. For example, "99999999999" stops after ten digits and
    // throws.
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value <= 0x80000000LL)
        value = value * 10 + (text[i++] - '0');
    if (negative)
        value = -value;
    if (i == digitsFrom || i != text.size() || value > INT32_MAX || value < INT32_MIN)
        throw ConvertError("'" + cp1252ToUtf8(text) + "' is not a valid integer value");
    return static_cast<int32_t>(value);
}

} // namespace base
