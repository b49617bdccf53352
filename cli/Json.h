#pragma once
// Just enough JSON for the commands' --json answers: strings escaped, always valid UTF-8.
#include "base/Cp1252.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cli::json {

// A JSON string, always valid UTF-8. A byte that starts no UTF-8 sequence (a file name written
// in Windows-1252, as a Windows program's Tolvo.ini holds it, inside a message of ours) is taken
// as Windows-1252, as the printer takes every other text.
inline std::string str(const std::string &given) {
    static const char hex[] = "0123456789abcdef";
    std::string o = "\"";
    for (size_t i = 0; i < given.size();) {
        const size_t n = base::utf8At(given, i);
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
