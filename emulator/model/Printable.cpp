#include "emulator/model/Printable.h"

#include <cctype>

namespace ecf {
namespace {

// The lower case of a Windows-1252 letter: A-Z, À-Þ but ×, and Š, Œ, Ž, Ÿ.
unsigned char lower(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
        return static_cast<unsigned char>(c + 0x10);
    case 0x9F:
        return 0xFF;
    default:
        return c;
    }
}

bool control(unsigned char c) {
    return c < 32 || c == 127 || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

} // namespace

bool printable(std::string_view text, bool lineBreaks) {
    for (unsigned char c : text)
        if (control(c) && !(lineBreaks && (c == '\r' || c == '\n')))
            return false;
    return true;
}

std::string blanked(std::string_view text) {
    std::string out(text);
    for (char &c : out)
        if (control(static_cast<unsigned char>(c)))
            c = ' ';
    return out;
}

std::string upper(std::string text) {
    for (auto &c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmed(std::string_view text) {
    // The no-break space (0xA0) prints as a blank: a name ending in one reads as without it.
    constexpr std::string_view blanks(" \xA0");
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

bool sameName(std::string_view a, std::string_view b) {
    const std::string x = trimmed(a), y = trimmed(b);
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (lower(static_cast<unsigned char>(x[i])) != lower(static_cast<unsigned char>(y[i])))
            return false;
    return true;
}

} // namespace ecf
