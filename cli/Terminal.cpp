#include "cli/Terminal.h"

namespace cli {
namespace {

constexpr size_t kSize = 8192;

} // namespace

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
    buffer_.reserve(kSize);
}

TerminalBuf::~TerminalBuf() {
    drain(true);
}

TerminalBuf::int_type TerminalBuf::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    buffer_.push_back(traits_type::to_char_type(c));
    if (buffer_.size() >= kSize && !drain(false))
        return traits_type::eof();
    return c;
}

int TerminalBuf::sync() {
    return drain(false) ? 0 : -1;
}

bool TerminalBuf::drain(bool all) {
    const size_t n = all ? buffer_.size() : wholeCharacters(buffer_);
    const bool ok = n == 0 || platform::writeStd(stream_, std::string_view(buffer_).substr(0, n));
    buffer_.erase(0, n);
    return ok;
}

} // namespace cli
