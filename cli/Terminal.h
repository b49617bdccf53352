#pragma once
// Standard output and error as streams of UTF-8 text that reach the terminal through the port
// layer: a Windows console window shows every accent; elsewhere the bytes go as they are.
#include "base/Terminal.h"

#include <streambuf>
#include <string>
#include <string_view>

namespace cli {

// How many bytes of `s` end on a whole UTF-8 character: a lead byte near the end whose
// continuation bytes have not all come yet is left out, to be written with them.
size_t wholeCharacters(std::string_view s);

class TerminalBuf : public std::streambuf {
public:
    explicit TerminalBuf(platform::Stream stream);
    ~TerminalBuf() override;

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Writes what is buffered; a character cut at the buffer's end waits for its other bytes
    // unless `all`.
    bool drain(bool all);

    platform::Stream stream_;
    char buffer_[8192];
};

} // namespace cli
