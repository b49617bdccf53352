#include "emulator/files/SafeFile.h"

#include "base/DrivePath.h"
#include "base/ExeDir.h"
#include "emulator/memory/OpenMemories.h"
#include "emulator/memory/Store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <streambuf>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

namespace fs = std::filesystem;

// A buffered stream onto a file descriptor that remembers a failed write.
class FdBuf : public std::streambuf {
public:
    explicit FdBuf(int fd) : fd_(fd) { setp(buf_, buf_ + sizeof buf_); }
    bool failed() const { return failed_; }

protected:
    int_type overflow(int_type c) override {
        if (!flush())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return flush() ? 0 : -1; }

private:
    bool flush() {
        for (const char *p = pbase(); p < pptr();) {
            const ssize_t n = ::write(fd_, p, size_t(pptr() - p));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                failed_ = true;
                return false;
            }
            p += n;
        }
        setp(buf_, buf_ + sizeof buf_);
        return true;
    }

    int fd_;
    bool failed_ = false;
    char buf_[1 << 16];
};

// The mode any new file of this program gets: 0666 less the umask (read without changing it).
mode_t newFileMode() {
    static const mode_t mode = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("Umask:", 0) == 0)
                return mode_t(0666 & ~std::strtoul(line.c_str() + 6, nullptr, 8));
        return mode_t(0644);
    }();
    return mode;
}

std::string absoluteTarget(const std::string &target) {
    std::error_code ec;
    const fs::path p = fs::absolute(base::drivePath(target), ec);
    return ec ? std::string() : p.string();
}

// The same file, by identity when both exist, else by the resolved name.
bool sameFile(const std::string &a, const std::string &b) {
    const auto ia = memory::fileId(a), ib = memory::fileId(b);
    if (ia || ib)
        return ia == ib;
    std::error_code ec;
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// The printer's own settings: the Tolvo.ini it opened with, the one the next opening here
// would read, the one beside the program (the Sintegra folder) and the check layouts.
bool isSettingsFile(const std::string &path) {
    std::error_code ec;
    const std::string here = fs::current_path(ec).string();
    for (const std::string &settings :
         {memory::settingsInUse(), here + "/Tolvo.ini", here + "/Cheques.ini", base::exeDir() + "/Tolvo.ini"})
        if (!settings.empty() && sameFile(path, settings))
            return true;
    return false;
}

// Temporary files of runs that were killed: a live one is locked by the run that writes it.
void removeStale(const fs::path &target) {
    const std::string prefix = "." + target.filename().string().substr(0, 200) + ".";
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(target.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const int fd = ::open(e.path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(e.path().c_str());
        ::close(fd);
    }
}

} // namespace

bool isMemoryTarget(const std::string &target) {
    const std::string path = absoluteTarget(target);
    return !path.empty() && memory::isMemoryFile(path);
}

struct SafeFile::Impl {
    int fd = -1;
    std::string temporary, target;
    std::unique_ptr<FdBuf> buf;
    std::ostream out{nullptr};
};

SafeFile::SafeFile() : impl_(std::make_unique<Impl>()) {}

SafeFile::~SafeFile() {
    discard();
}

ecf::Err SafeFile::open(const std::string &target) {
    discard();
    Impl &f = *impl_;
    f.target = absoluteTarget(target);
    const fs::path p(f.target);
    // A name, not a folder: "c:\" or "rfd/" is nowhere to write a file.
    if (f.target.empty() || !p.has_filename() || target.empty() || target.back() == '/' ||
        target.back() == '\\')
        return ecf::Err::FileError;
    if (memory::isMemoryFile(f.target))
        return ecf::Err::OutputIsMemory;
    if (isSettingsFile(f.target))
        return ecf::Err::OutputIsSettings;
    // Only a regular file is ever replaced (a link to one counts): never a device, a pipe, a
    // socket or a folder.
    if (struct stat st{}; ::stat(f.target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return ecf::Err::OutputNotRegular;
    removeStale(p);
    // Beside the target, so the rename never crosses file systems; hidden and uniquely named,
    // and locked while it is written (see removeStale).
    std::string name = p.filename().string().substr(0, 200);
    std::string pattern = (p.parent_path() / ("." + name + ".XXXXXX")).string();
    f.fd = ::mkostemp(pattern.data(), O_CLOEXEC); // 0600
    if (f.fd < 0)
        return ecf::Err::FileError;
    ::flock(f.fd, LOCK_EX | LOCK_NB);
    f.temporary = pattern;
    f.buf = std::make_unique<FdBuf>(f.fd);
    f.out.rdbuf(f.buf.get());
    f.out.clear();
    return ecf::Err::None;
}

std::ostream &SafeFile::out() {
    return impl_->out;
}

const std::string &SafeFile::temporary() const {
    return impl_->temporary;
}

const std::string &SafeFile::target() const {
    return impl_->target;
}

bool SafeFile::commit() {
    Impl &f = *impl_;
    if (f.fd < 0)
        return false;
    f.out.flush();
    bool ok = f.out.good() && !f.buf->failed() && ::fsync(f.fd) == 0 && ::fchmod(f.fd, newFileMode()) == 0;
    ok = ::close(f.fd) == 0 && ok;
    f.fd = -1;
    // Checked again at the last moment: the memory's journal, or something that is not a file,
    // may have appeared meanwhile.
    struct stat st {};
    ok = ok && !memory::isMemoryFile(f.target) &&
         (::stat(f.target.c_str(), &st) != 0 || S_ISREG(st.st_mode)) &&
         std::rename(f.temporary.c_str(), f.target.c_str()) == 0;
    if (!ok) {
        discard();
        return false;
    }
    f.temporary.clear();
    // The new name reaches the disk too.
    memory::syncFolder(fs::path(f.target).parent_path().string());
    return true;
}

void SafeFile::discard() {
    Impl &f = *impl_;
    f.out.rdbuf(nullptr);
    f.buf.reset();
    if (f.fd >= 0)
        ::close(f.fd);
    f.fd = -1;
    if (!f.temporary.empty())
        ::unlink(f.temporary.c_str());
    f.temporary.clear();
}

} // namespace files
