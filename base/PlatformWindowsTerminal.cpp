// A command-line program's arguments and output on Windows. argv comes in the ANSI code page,
// which lacks most of what a name may hold, so the arguments are read again from the wide
// command line. A console window is written in UTF-16 (WriteConsoleW), which shows every accent
// whatever code page the window has (cmd.exe's is usually 850 in Brazil); a file or a pipe gets
// the UTF-8 bytes.
#include "base/PlatformWindowsText.h"
#include "base/Terminal.h"

#include <windows.h>

#include <shellapi.h>

namespace platform {

std::vector<std::string> programArguments(int argc, char **argv) {
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i)
        args.push_back(win::narrow(wide[i], wcslen(wide[i])));
    LocalFree(wide);
    return args;
}

bool writeStd(Stream stream, std::string_view utf8) {
    const HANDLE h = GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (h == nullptr || h == INVALID_HANDLE_VALUE)
        return false;
    DWORD mode = 0;
    if (GetConsoleMode(h, &mode)) {
        const std::wstring text = win::wide(std::string(utf8));
        std::wstring_view left = text;
        while (!left.empty()) {
            DWORD written = 0;
            DWORD n = DWORD(std::min<size_t>(left.size(), 8192));
            if (n < left.size() && IS_HIGH_SURROGATE(left[n - 1]))
                --n; // a pair of surrogates goes whole
            if (!WriteConsoleW(h, left.data(), n, &written, nullptr) || written == 0)
                return false;
            left.remove_prefix(written);
        }
        return true;
    }
    while (!utf8.empty()) {
        DWORD written = 0;
        const DWORD n = DWORD(std::min<size_t>(utf8.size(), 1u << 30));
        if (!WriteFile(h, utf8.data(), n, &written, nullptr) || written == 0)
            return false;
        utf8.remove_prefix(written);
    }
    return true;
}

bool isTerminal(Stream stream) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE),
                          &mode) != 0;
}

} // namespace platform
