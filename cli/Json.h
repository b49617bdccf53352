#pragma once
// Just enough JSON for the commands' --json answers: strings escaped, always valid UTF-8.
#include "base/Cp1252.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cli::json {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
inline bool isUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80             ? 1
                         : (c & 0xE0) == 0xC0 ? 2
                         : (c & 0xF0) == 0xE0 ? 3
                         : (c & 0xF8) == 0xF0 ? 4
                                              : 0;
        if (n == 0 || i + n > s.size())
            return false;
        uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; k < n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

// A JSON string. Text that is not UTF-8 (a file name written in Windows-1252, as a Windows
// program's Tolvo.ini holds it) is taken as Windows-1252, as the printer takes every other text.
inline std::string str(const std::string &given) {
    static const char hex[] = "0123456789abcdef";
    const std::string s = isUtf8(given) ? given : base::cp1252ToUtf8(given);
    std::string o = "\"";
    for (unsigned char c : s) {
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
            o += char(c);
        }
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
