// A command-line program's arguments and output on POSIX: UTF-8 already, passed through.
#include "base/Terminal.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

std::vector<std::string> programArguments(int argc, char **argv) {
    // Every argument, the program's name included, is copied unchanged.
    return std::vector<std::string>(argv, argv + argc);
}

bool writeStd(Stream stream, std::string_view utf8) {
    // Partial writes loop and EINTR retries; an error or a zero-byte write returns false with the
    // rest unwritten.
    const int fd = stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO;
    while (!utf8.empty()) {
        const ssize_t n = ::write(fd, utf8.data(), utf8.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        utf8.remove_prefix(size_t(n));
    }
    return true;
}

bool isTerminal(Stream stream) {
    // isatty returns 1 only for a terminal.
    return ::isatty(stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

} // namespace platform
