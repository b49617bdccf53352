/*
 * Writes the daily call log. LogCall and LogRetornoImpressora build a record's lines, append joins
 * them with CR LF, and appendWhole adds the record to the day's file or leaves the file as it was.
 * Dates and time stamps come from logNow, which uses the clock set by setLogClock or the system
 * clock. A failed write goes, with the log's absolute path and error number, to the handler from
 * setLogFailureHandler. That handler is copied under a mutex so it can be replaced from another
 * thread.
 */
#include "gateway/CallLog.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace gateway {
namespace {

// Unlike g_handler, read and written without a lock.
std::function<LocalTime()> g_clock;
std::mutex g_handlerMutex;
std::function<void(const LogFailure &)> g_handler;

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

// Appends text to the file, all of it or nothing; 0 or the system's error number.
int appendWhole(const std::string &name, const std::string &text, const std::string &headerIfNew) {
    bool created = true;
    // O_EXCL tells whether this call created the file. Only a new file gets the header, and only a
    // new file is removed on failure.
    int fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) {
        created = false;
        fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    }
    // Falls back to EIO so a failure is never reported as 0.
    if (fd < 0)
        return errno ? errno : EIO;
    const std::string record = created ? headerIfNew + text : text;
    struct stat st {};
    // The size before writing is the point to cut back to. It is -1 when unknown or not a regular
    // file, which turns cutting off.
    const off_t start = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : -1;
    int err = 0;
    // Partial writes and EINTR are retried. A write of 0 bytes stops the loop as ENOSPC, so it
    // cannot spin.
    for (size_t done = 0; done < record.size() && !err;) {
        const ssize_t n = ::write(fd, record.data() + done, record.size() - done);
        if (n > 0)
            done += size_t(n);
        else if (n < 0 && errno != EINTR)
            err = errno;
        else if (n == 0)
            err = ENOSPC;
    }
    if (err && start >= 0 && !created)
        (void)!::ftruncate(fd, start); // no torn record: the part that got in goes again
    // A failing close counts as a failed record, and the appended part is cut off by name because
    // the descriptor is gone.
    if (::close(fd) != 0 && !err) {
        err = errno ? errno : EIO;
        if (start >= 0 && !created)
            (void)!::truncate(name.c_str(), start);
    }
    // A file made by this call holds only this record and its header, so removing it restores the
    // state before the call.
    if (err && created)
        ::unlink(name.c_str()); // as if it had never been tried
    return err;
}

std::string absolutePath(const std::string &name) {
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd))
        return name;
    // The log name is always relative here; if getcwd fails, the bare name is reported.
    return std::string(cwd) + "/" + name;
}

void append(const std::vector<std::string> &lines, bool separatorFirstIfNew) {
    // The file is chosen by the date at append time, read after the lines' stamps were taken.
    const std::string name = logFileName(logNow());
    std::string text;
    for (const auto &l : lines)
        text += l + "\r\n";
    const int err = appendWhole(name, text, separatorFirstIfNew ? std::string(kSeparator) + "\r\n" : "");
    if (!err)
        return;
    // Copied under the lock and called outside it, so a handler may itself call
    // setLogFailureHandler without deadlock.
    std::function<void(const LogFailure &)> handler;
    {
        std::lock_guard<std::mutex> lock(g_handlerMutex);
        handler = g_handler;
    }
    if (handler)
        handler({absolutePath(name), err});
}

} // namespace

void setLogFailureHandler(std::function<void(const LogFailure &)> handler) {
    std::lock_guard<std::mutex> lock(g_handlerMutex);
    g_handler = std::move(handler);
}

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
    // Only 1 reads as success; every other value, including 0, is logged as an error.
    lines.push_back(stamp() + " > Retorno da DLL: " + std::to_string(result) +
                    (result == 1 ? " (SUCESSO)" : " (ERRO)"));
    // Only a successful call writes its data line and the closing separator. On a new day's file,
    // the first record starts with a separator line.
    if (result == 1) {
        if (!dataText.empty())
            lines.push_back(dataText);
        lines.push_back(kSeparator);
    }
    append(lines, true);
}

void LogRetornoImpressora(int32_t errorCode, const std::string &message) {
    // Always closes with the separator but never opens a new file with one.
    append({stamp() + " > Tolvo_RetornoImpressora(iCode, strMsg);", "iCode=" + std::to_string(errorCode),
            "strMsg=" + message, kSeparator},
           false);
}

} // namespace gateway
