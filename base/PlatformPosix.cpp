// The platform on Linux (and any POSIX system with open file description locks).
#include "base/Platform.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// handle_ holds the descriptor widened to intptr_t; the -1 that ::open and mkostemp return on
// failure equals kNone, so a failed open leaves the File closed.
int fdOf(intptr_t h) {
    return int(h);
}

// {2 s, 500 ns} gives 2000000500.
int64_t ns(const timespec &ts) {
    return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// The mode any new file of this program gets: 0666 less the umask (read without changing it).
mode_t newFileMode() {
    // Computed once, at the first call. The umask is read from /proc/self/status because umask()
    // changes it as it reads it. "Umask:\t0022" gives 0666 & ~022 = 0644; without that line the
    // mode is 0644.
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

bool rangeLock(int fd, short type, int64_t start, int64_t length) {
    struct flock l {};
    l.l_type = type, l.l_whence = SEEK_SET, l.l_start = off_t(start), l.l_len = off_t(length);
    // F_OFD_SETLK ties the lock to the open file description and fails at once on a conflict
    // instead of waiting; a length of 0 reaches past the end of the file.
    return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

} // namespace

std::filesystem::path fsPath(const std::string &utf8) {
    return std::filesystem::path(utf8);
}

std::string utf8(const std::filesystem::path &path) {
    return path.string();
}

FileInfo info(const std::string &path) {
    FileInfo i;
    struct stat st {};
    // An empty path gives Missing with ENOENT without calling stat; a failed stat leaves Missing
    // with stat's errno.
    if (path.empty()) {
        errno = ENOENT;
        return i;
    }
    if (::stat(path.c_str(), &st) != 0)
        return i;
    i.kind = S_ISREG(st.st_mode) ? Kind::Regular : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
    i.size = uint64_t(st.st_size);
    i.id = {uint64_t(st.st_dev), uint64_t(st.st_ino)};
    i.mtimeNs = ns(st.st_mtim), i.ctimeNs = ns(st.st_ctim);
    // Any group or other permission bit sets it: 0640 does, 0600 does not.
    i.othersMayRead = (st.st_mode & 077) != 0;
    return i;
}

FileInfo glance(const std::string &path) {
    return info(path); // one stat: as cheap as it gets
}

File File::open(const std::string &path, Mode mode) {
    File f;
    // No O_CREAT, so the file must already exist; O_CLOEXEC keeps the descriptor from programs
    // started by exec.
    const int flags = (mode == Mode::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    f.handle_ = ::open(path.c_str(), flags);
    return f;
}

File File::createUnique(std::string &pattern) {
    File f;
    // mkostemp rewrites the trailing XXXXXX inside pattern's own buffer, which is how the name
    // taken reaches the caller.
    f.handle_ = ::mkostemp(pattern.data(), O_CLOEXEC); // 0600
    return f;
}

// Taken from the open descriptor, so it names the opened file even after a rename.
std::optional<FileId> File::id() const {
    struct stat st {};
    if (!isOpen() || ::fstat(fdOf(handle_), &st) != 0)
        return std::nullopt;
    return FileId{uint64_t(st.st_dev), uint64_t(st.st_ino)};
}

bool File::write(const char *data, size_t size) {
    // Partial writes advance and loop; EINTR retries; a write of zero counts as failure.
    while (size > 0) {
        const ssize_t n = ::write(fdOf(handle_), data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n, size -= size_t(n);
    }
    return true;
}

bool File::sync() {
    return ::fsync(fdOf(handle_)) == 0;
}

// Closing twice returns true, so the destructor's call after an explicit close does nothing.
bool File::close() {
    if (!isOpen())
        return true;
    const bool ok = ::close(fdOf(handle_)) == 0;
    handle_ = kNone;
    return ok;
}

bool File::takeDefaultPermissions() {
    return ::fchmod(fdOf(handle_), newFileMode()) == 0;
}

bool File::lockShared(int64_t start, int64_t length) {
    return rangeLock(fdOf(handle_), F_RDLCK, start, length);
}

bool File::lockExclusive(int64_t start, int64_t length) {
    return rangeLock(fdOf(handle_), F_WRLCK, start, length);
}

bool File::lockedElsewhere(int64_t start, int64_t length) {
    struct flock l {};
    l.l_type = F_WRLCK, l.l_whence = SEEK_SET, l.l_start = off_t(start), l.l_len = off_t(length);
    // Asking for a write lock reports any conflicting lock, shared or exclusive; locks held
    // through this same descriptor do not conflict, so they are never reported. A length of 0 or
    // less returns false without asking.
    return length > 0 && ::fcntl(fdOf(handle_), F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
}

bool File::lockWhole() {
    // flock locks are separate from the fcntl range locks; removeIfAbandoned takes the same flock
    // on its own descriptor to see if the writer is gone.
    return ::flock(fdOf(handle_), LOCK_EX | LOCK_NB) == 0;
}

bool replace(const std::string &from, const std::string &to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool moveNoReplace(const std::string &from, const std::string &to) {
    // link fails with EEXIST when `to` exists, giving the no-replace rule. If `from` cannot be
    // unlinked, the new link is undone and unlink's errno is kept.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    if (::unlink(from.c_str()) != 0) {
        const int e = errno;
        ::unlink(to.c_str());
        errno = e;
        return false;
    }
    return true;
}

bool remove(const std::string &path) {
    return ::unlink(path.c_str()) == 0;
}

void removeIfAbandoned(const std::string &path) {
    // O_NOFOLLOW refuses a symbolic link and O_NONBLOCK keeps a FIFO from holding up the open. The
    // file is removed only if it is regular, belongs to this effective user and its flock can be
    // taken.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.c_str());
    ::close(fd);
}

void syncFolder(const std::string &folder) {
    // An empty folder means the working folder.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void keepToOwner(const std::string &path) {
    struct stat st {};
    // chmod runs only when a group or other bit is set.
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077))
        ::chmod(path.c_str(), 0600);
}

bool sameName(const std::string &a, const std::string &b) {
    return a == b;
}

std::string nameKey(const std::string &path) {
    return path;
}

bool nameTooLong(const std::string &path) {
    // Each component is checked against NAME_MAX, so a 256-character name gives true.
    for (const auto &part : std::filesystem::path(path))
        if (part.native().size() > NAME_MAX)
            return true;
    return false;
}

bool canAccess(const std::string &path, Access what) {
    // Enter maps to X_OK, which on a folder is the right to search it.
    const int mode = what == Access::Exists  ? F_OK
                     : what == Access::Read  ? R_OK
                     : what == Access::Write ? W_OK
                                             : X_OK;
    return ::access(path.c_str(), mode) == 0;
}

std::FILE *openStdio(const std::string &path, const char *mode) {
    return std::fopen(path.c_str(), mode);
}

int64_t fromUtc(const std::tm &utc) {
    // timegm reads the fields as UTC and may normalise them, so it works on a copy.
    std::tm t = utc;
    return int64_t(::timegm(&t));
}

std::tm toUtc(int64_t seconds) {
    const std::time_t t = std::time_t(seconds);
    std::tm out{};
    ::gmtime_r(&t, &out);
    return out;
}

std::tm toLocal(int64_t seconds) {
    const std::time_t t = std::time_t(seconds);
    std::tm out{};
    ::localtime_r(&t, &out);
    return out;
}

int64_t nowNs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return ns(now);
}

std::string programFile() {
    std::error_code ec;
    // An empty result on failure is what binaryDir takes as its cue to use the working folder.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

std::string userDataFolder(const std::string &program) {
    std::string name = program;
    // The name is lower-cased: "Tolvo" with HOME set and XDG_DATA_HOME unset gives
    // $HOME/.local/share/tolvo; without HOME, "./.local/share/tolvo".
    for (char &c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (const std::string xdg = environment("XDG_DATA_HOME"); !xdg.empty())
        return xdg + "/" + name;
    const std::string home = environment("HOME");
    return (home.empty() ? std::string(".") : home) + "/.local/share/" + name;
}

std::string environment(const char *name) {
    const char *v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

void *loadLibrary(const char *name) {
    // RTLD_NOW resolves every symbol at load, so a missing one fails here; RTLD_LOCAL keeps its
    // symbols from libraries loaded later.
    return ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
}

void *librarySymbol(void *library, const char *name) {
    // A null library gives null without calling dlsym.
    return library ? ::dlsym(library, name) : nullptr;
}

} // namespace platform
