#pragma once
// Just enough JSON for the commands' --json answers: strings escaped, UTF-8 kept as it is.
#include <cstdint>
#include <string>

namespace cli::json {

inline std::string str(const std::string &s) {
    static const char hex[] = "0123456789abcdef";
    std::string o = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            o += '\\';
            o += char(c);
        } else if (c == '\n') {
            o += "\\n";
        } else if (c < 0x20) {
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
