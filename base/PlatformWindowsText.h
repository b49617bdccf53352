#pragma once
// Shared by the two sources of the Windows side of the port layer (PlatformWindows.cpp and
// PlatformWindowsSystem.cpp), and by the tests' Windows helpers: names are UTF-8 in the printer
// and UTF-16 at every Windows call.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::win {

std::wstring wide(const std::string &utf8);
std::string narrow(const wchar_t *w, size_t size);

// 100-nanosecond steps since 1601 (Windows' file times) → nanoseconds since 1970.
inline int64_t unixNs(int64_t fileTime) {
    return (fileTime - 116444736000000000LL) * 100;
}

} // namespace platform::win
