#include "emulator/files/Fields.h"

#include <algorithm>

namespace files {

std::string num(int64_t v, int width) {
    if (v < 0)
        v = -v;
    std::string s = std::to_string(v);
    if (int(s.size()) > width)
        return s.substr(s.size() - size_t(width));
    return std::string(size_t(width) - s.size(), '0') + s;
}

std::string alpha(std::string_view text, int width) {
    std::string s(text.substr(0, size_t(width)));
    for (char &c : s)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = ' ';
    s.resize(size_t(width), ' ');
    return s;
}

std::string digitsOf(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c >= '0' && c <= '9')
            s += c;
    return s;
}

int64_t numberOf(std::string_view text, int maxDigits) {
    const std::string d = digitsOf(text).substr(0, size_t(std::min(maxDigits, 18)));
    return d.empty() ? 0 : std::stoll(d);
}

int32_t dmyDate(std::string_view t) {
    const std::string d = digitsOf(t);
    if (t.size() != 6 || d.size() != 6)
        return 0;
    return 20000000 + std::stoi(d.substr(4, 2)) * 10000 + std::stoi(d.substr(2, 2)) * 100 +
           std::stoi(d.substr(0, 2));
}

int32_t isoDate(std::string_view at) {
    const std::string d = digitsOf(at.substr(0, 10));
    return d.size() == 8 ? std::stoi(d) : 0;
}

std::string isoTime(std::string_view at) {
    const std::string t = at.size() >= 19 ? digitsOf(at.substr(11, 8)) : "";
    return t.size() == 6 ? t : "000000";
}

} // namespace files
