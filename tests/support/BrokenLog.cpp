#include "tests/support/BrokenLog.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

namespace {

const uid_t kNobody = 65534;

void write(const std::string &name, const std::string &content) {
    std::ofstream(name, std::ios::binary) << content;
}

// Root passes every permission check; with another file-system user it meets them as
// anyone does. Only this thread's checks change, and only when we are root.
bool checkAsOther() {
    if (::geteuid() != 0)
        return false;
    ::setfsuid(kNobody);
    return true;
}

} // namespace

const char *describe(LogBreak kind) {
    switch (kind) {
    case LogBreak::FolderInTheWay:
        return "folder in the way";
    case LogBreak::ReadOnlyFolder:
        return "no right to create";
    case LogBreak::ReadOnlyFile:
        return "no right to write";
    case LogBreak::FullDevice:
        return "full device";
    case LogBreak::ShortWrite:
        return "short write";
    }
    return "?";
}

BrokenLog::BrokenLog(LogBreak kind, const std::string &name, const std::string &earlier)
    : kind_(kind), name_(name), earlier_(earlier) {
    if (!earlier_.empty() && plainFile() && kind_ != LogBreak::ReadOnlyFolder)
        write(name_, earlier_);
    switch (kind_) {
    case LogBreak::FolderInTheWay:
        ::mkdir(name_.c_str(), 0755);
        break;
    case LogBreak::ReadOnlyFolder:
        possible_ = earlier_.empty(); // a log of our own could still be written: no log yet
        ::chmod(".", 0555);
        asOther_ = checkAsOther();
        break;
    case LogBreak::ReadOnlyFile:
        possible_ = !earlier_.empty(); // there must be a log to refuse
        ::chmod(name_.c_str(), 0444);
        ::chmod(".", 0755); // another user may go in, and write nothing
        asOther_ = checkAsOther();
        break;
    case LogBreak::FullDevice:
        possible_ = ::access("/dev/full", W_OK) == 0 && ::symlink("/dev/full", name_.c_str()) == 0;
        break;
    case LogBreak::ShortWrite: {
        // Room for ten more bytes: every record is longer.
        ::getrlimit(RLIMIT_FSIZE, &limit_);
        rlimit small = limit_;
        small.rlim_cur = earlier_.size() + 10;
        sigxfsz_ = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &small);
        break;
    }
    }
}

BrokenLog::~BrokenLog() {
    if (asOther_)
        ::setfsuid(0);
    switch (kind_) {
    case LogBreak::FolderInTheWay:
        ::rmdir(name_.c_str());
        break;
    case LogBreak::ReadOnlyFolder:
    case LogBreak::ReadOnlyFile:
        ::chmod(".", 0700);
        ::chmod(name_.c_str(), 0644);
        break;
    case LogBreak::FullDevice:
        if (possible_)
            ::unlink(name_.c_str());
        break;
    case LogBreak::ShortWrite:
        ::setrlimit(RLIMIT_FSIZE, &limit_);
        std::signal(SIGXFSZ, sigxfsz_);
        break;
    }
}

int BrokenLog::error() const {
    switch (kind_) {
    case LogBreak::FolderInTheWay:
        return EISDIR;
    case LogBreak::ReadOnlyFolder:
    case LogBreak::ReadOnlyFile:
        return EACCES;
    case LogBreak::FullDevice:
        return ENOSPC;
    case LogBreak::ShortWrite:
        return EFBIG;
    }
    return 0;
}

} // namespace testsupport
