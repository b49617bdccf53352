#include "gateway/CallLog.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <vector>

namespace gateway {
namespace {

std::function<LocalTime()> g_clock;

const char *const kSeparator = "----------------";

LocalTime systemNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&secs, &tm);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, int(ms)};
}

std::string stamp() {
    const LocalTime t = logNow();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d:%03d", t.hour, t.minute, t.second, t.millisecond);
    return buf;
}

// The platform's texts for the usual causes; the rest by number.
[[noreturn]] void raise(int err) {
    switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
        throw InOutError("File access denied");
    case ENOSPC:
        throw InOutError("Disk full");
    case ENOENT:
        throw InOutError("File not found");
    default:
        throw InOutError("I/O error " + std::to_string(err));
    }
}

void append(const std::vector<std::string> &lines, bool separatorFirstIfNew) {
    const std::string name = logFileName(logNow());
    struct stat st {};
    const bool isNew = ::stat(name.c_str(), &st) != 0;
    std::string text;
    if (isNew && separatorFirstIfNew)
        text += std::string(kSeparator) + "\r\n";
    for (const auto &l : lines)
        text += l + "\r\n";
    errno = 0;
    std::FILE *f = std::fopen(name.c_str(), "ab");
    if (!f)
        raise(errno ? errno : EIO);
    const bool wrote = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const int writeErr = errno;
    const bool closed = std::fclose(f) == 0;
    if (!wrote)
        raise(writeErr ? writeErr : EIO);
    if (!closed)
        raise(errno ? errno : EIO);
}

} // namespace

void setLogClock(std::function<LocalTime()> clock) {
    g_clock = std::move(clock);
}

LocalTime logNow() {
    return g_clock ? g_clock() : systemNow();
}

std::string logFileName(const LocalTime &t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "logDLL-%04d%02d%02d.txt", t.year, t.month, t.day);
    return buf;
}

void LogCall(const std::string &callText, const std::string &dataText, int32_t result) {
    std::vector<std::string> lines;
    lines.push_back(stamp() + " > " + callText);
    lines.push_back(stamp() + " > Retorno da DLL: " + std::to_string(result) +
                    (result == 1 ? " (SUCESSO)" : " (ERRO)"));
    if (result == 1) {
        if (!dataText.empty())
            lines.push_back(dataText);
        lines.push_back(kSeparator);
    }
    append(lines, true);
}

void LogRetornoImpressora(int32_t errorCode, const std::string &message) {
    append({stamp() + " > Tolvo_RetornoImpressora(iCode, strMsg);", "iCode=" + std::to_string(errorCode),
            "strMsg=" + message, kSeparator},
           false);
}

} // namespace gateway
