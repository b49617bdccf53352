#include "emulator/model/Printable.h"

#include <cctype>

namespace ecf {
namespace {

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

} // namespace ecf
