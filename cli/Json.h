#pragma once
// Just enough JSON for the commands' --json answers: strings escaped, always valid UTF-8.
#include "base/Cp1252.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cli::json {

// The length of the well-formed UTF-8 sequence at s[i] (no overlong forms, surrogates or code
// points past U+10FFFF); 0 when none starts there.
inline size_t utf8At(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80             ? 1
                     : (c & 0xE0) == 0xC0 ? 2
                     : (c & 0xF0) == 0xE0 ? 3
                     : (c & 0xF8) == 0xF0 ? 4
                                          : 0;
    if (n == 0 || i + n > s.size())
        return 0;
    uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    return cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? 0 : n;
}

// A JSON string, always valid UTF-8. A byte that starts no UTF-8 sequence (a file name written
// in Windows-1252, as a Windows program's Tolvo.ini holds it, inside a message of ours) is taken
// as Windows-1252, as the printer takes every other text.
inline std::string str(const std::string &given) {
    static const char hex[] = "0123456789abcdef";
    std::string o = "\"";
    for (size_t i = 0; i < given.size();) {
        const size_t n = utf8At(given, i);
        if (n == 0) {
            o += base::cp1252ToUtf8(std::string_view(given).substr(i, 1));
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(given[i]);
        if (c == '"' || c == '\\') {
            o += '\\';
            o += char(c);
        } else if (c == '\n') {
            o += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            o += "\\u00";
            o += hex[c >> 4];
            o += hex[c & 15];
        } else {
            o.append(given, i, n);
        }
        i += n;
    }
    return o + "\"";
}

inline std::string boolean(bool b) {
    return b ? "true" : "false";
}
inline std::string num(int64_t v) {
    return std::to_string(v);
}

} // namespace cli::json
