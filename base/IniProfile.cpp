#include "base/IniProfile.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace base {
namespace {

std::string trim(const std::string &s) {
    const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t b = 0, e = s.size();
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

bool sameName(const std::string &a, const std::string &b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

std::optional<std::string> iniRead(const std::string &path, const std::string &section,
                                   const std::string &key) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string line;
    bool inSection = false;
    const std::string wantedSection = trim(section), wantedKey = trim(key);
    while (std::getline(in, line)) {
        const std::string t = trim(line);
        if (t.empty() || t[0] == ';')
            continue;
        if (t[0] == '[') {
            const auto close = t.find(']');
            inSection = sameName(
                trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)), wantedSection);
            continue;
        }
        if (!inSection)
            continue;
        const auto eq = t.find('=');
        if (eq == std::string::npos)
            continue;
        if (sameName(trim(t.substr(0, eq)), wantedKey))
            return trim(t.substr(eq + 1));
    }
    return std::nullopt;
}

std::string iniReadString(const std::string &path, const std::string &section, const std::string &key,
                          const std::string &def) {
    return iniRead(path, section, key).value_or(def);
}

} // namespace base
