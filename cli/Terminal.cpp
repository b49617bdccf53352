#include "cli/Terminal.h"

#include <cstring>

namespace cli {

size_t wholeCharacters(std::string_view s) {
    for (size_t back = 1; back <= 3 && back <= s.size(); ++back) {
        const auto b = static_cast<unsigned char>(s[s.size() - back]);
        if ((b & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for its lead
        const size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return length > back ? s.size() - back : s.size();
    }
    return s.size();
}

TerminalBuf::TerminalBuf(platform::Stream stream) : stream_(stream) {
    setp(buffer_, buffer_ + sizeof buffer_);
}

TerminalBuf::~TerminalBuf() {
    drain(true);
}

TerminalBuf::int_type TerminalBuf::overflow(int_type c) {
    if (!drain(false))
        return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int TerminalBuf::sync() {
    return drain(false) ? 0 : -1;
}

bool TerminalBuf::drain(bool all) {
    const std::string_view held(pbase(), size_t(pptr() - pbase()));
    const size_t n = all ? held.size() : wholeCharacters(held);
    const bool ok = n == 0 || platform::writeStd(stream_, held.substr(0, n));
    // What is left is at most the start of one character: it waits at the buffer's start.
    const size_t left = held.size() - n;
    std::memmove(buffer_, held.data() + n, left);
    setp(buffer_, buffer_ + sizeof buffer_);
    pbump(int(left));
    return ok;
}

} // namespace cli
