#pragma once
// Today's call log made unwritable in one of the ways a real machine does it, until the
// object is destroyed. Each way holds for root too, so the tests mean the same under any user.
#include <string>
#include <sys/resource.h>

namespace testsupport {

enum class LogBreak {
    FolderInTheWay, // a folder has the log's name
    ReadOnlyFolder, // no log yet, and no right to create one in the working folder
    ReadOnlyFile,   // no right to write the existing log
    FullDevice,     // the log lands on a device that is always full
    ShortWrite,     // room for a few bytes only: the record stops halfway
};

const char *describe(LogBreak kind);

class BrokenLog {
public:
    // name: the log file in the working folder; earlier: what it holds before ("" none).
    BrokenLog(LogBreak kind, const std::string &name, const std::string &earlier);
    ~BrokenLog();
    BrokenLog(const BrokenLog &) = delete;
    BrokenLog &operator=(const BrokenLog &) = delete;

    // False when the log cannot be broken this way here: no /dev/full, no earlier log to make
    // read-only, or an earlier log where none may be made.
    bool possible() const { return possible_; }
    // The system's error number the write meets.
    int error() const;
    // The log's place is a plain file (not a folder or a device), which must come out of the
    // failure as it went in.
    bool plainFile() const { return kind_ != LogBreak::FolderInTheWay && kind_ != LogBreak::FullDevice; }

private:
    LogBreak kind_;
    std::string name_, earlier_;
    bool possible_ = true;
    bool asOther_ = false; // permission checks made as another user (we are root)
    rlimit limit_{};
    void (*sigxfsz_)(int) = nullptr;
};

} // namespace testsupport
