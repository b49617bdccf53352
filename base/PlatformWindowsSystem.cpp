// The platform on Windows, its side beyond files: the calendar and the clock, the program's own
// file, the user's folders and environment, libraries loaded by name.
#include "base/Platform.h"
#include "base/PlatformWindowsText.h"

#include <vector>
#include <windows.h>

// libstdc++ keeps a reserve for throwing when memory runs out (about 71 KiB), allocated when the
// library is loaded and never given back: it lives in the DLL, linked in statically, and a program
// that loads the DLL only around its printer calls would lose it at every FreeLibrary.
namespace __gnu_cxx {
void __freeres();
}

namespace platform {

using win::narrow;
using win::wide;

namespace {

// Made when the library loads, before any object of the printer; so it goes after all of them,
// at FreeLibrary or at the program's end, and gives the reserve back.
struct RuntimeReserve {
    ~RuntimeReserve() { __gnu_cxx::__freeres(); }
} runtimeReserve;

} // namespace

// The civil calendar in days since 1970 and back (proleptic Gregorian), so dates far from
// now convert as they do elsewhere.
namespace {

int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

int64_t fromUtc(const std::tm &utc) {
    // Out-of-range fields carry into the next ones, as timegm lets them.
    int64_t month = utc.tm_mon, year = int64_t(utc.tm_year) + 1900 + month / 12;
    month %= 12;
    if (month < 0)
        month += 12, --year;
    const int64_t days = daysFromCivil(year, month + 1, 1) + utc.tm_mday - 1;
    return days * 86400 + int64_t(utc.tm_hour) * 3600 + int64_t(utc.tm_min) * 60 + utc.tm_sec;
}

std::tm toUtc(int64_t seconds) {
    int64_t days = seconds / 86400, rest = seconds % 86400;
    if (rest < 0)
        rest += 86400, --days;
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2);
    std::tm out{};
    out.tm_year = int(y - 1900), out.tm_mon = int(m - 1), out.tm_mday = int(d);
    out.tm_hour = int(rest / 3600), out.tm_min = int(rest / 60 % 60), out.tm_sec = int(rest % 60);
    out.tm_wday = int(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    out.tm_yday = int(days - daysFromCivil(y, 1, 1));
    return out;
}

std::tm toLocal(int64_t seconds) {
    std::tm out{};
    const __time64_t t = seconds;
    if (_localtime64_s(&out, &t) != 0)
        out = toUtc(seconds);
    return out;
}

int64_t nowNs() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return win::unixNs(int64_t((uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime));
}

std::string programFile() {
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), DWORD(buf.size()));
        if (n == 0)
            return {};
        if (n < buf.size())
            return narrow(buf.data(), n);
        buf.resize(buf.size() * 2);
    }
}

std::string userDataFolder(const std::string &program) {
    std::string base = environment("LOCALAPPDATA");
    if (base.empty()) {
        const std::string profile = environment("USERPROFILE");
        base = (profile.empty() ? std::string(".") : profile) + "\\AppData\\Local";
    }
    return base + "\\" + program;
}

std::string environment(const char *name) {
    const std::wstring key = wide(name);
    const DWORD n = GetEnvironmentVariableW(key.c_str(), nullptr, 0);
    if (n == 0)
        return {};
    std::wstring value(n, L'\0');
    const DWORD got = GetEnvironmentVariableW(key.c_str(), value.data(), n);
    return got < n ? narrow(value.data(), got) : std::string();
}

void *loadLibrary(const char *name) {
    // Windows' own folder only: a DLL of the same name beside the program or in the working
    // folder is never taken for the system's.
    return reinterpret_cast<void *>(
        LoadLibraryExW(wide(name).c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
}

void *librarySymbol(void *library, const char *name) {
    return library ? reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(library), name)) : nullptr;
}

} // namespace platform
