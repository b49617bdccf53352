// The platform on Windows (the printer's Tolvo.dll), through the Win32 API. Names are UTF-8
// here and UTF-16 at every call; Windows errors become errno values.
#include "base/Platform.h"

#include <cerrno>
#include <random>
#include <vector>
// clang-format off
#include <windows.h>
#include <aclapi.h>
// clang-format on

namespace platform {
namespace {

std::wstring wide(const std::string &utf8) {
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring w(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), w.data(), n);
    return w;
}

std::string narrow(const wchar_t *w, size_t size) {
    if (size == 0)
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, int(size), nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, w, int(size), s.data(), n, nullptr, nullptr);
    return s;
}

int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EAGAIN;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return EEXIST;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    default:
        return EIO;
    }
}

// Records the last Windows error as errno; always false, for `return failed();`.
bool failed() {
    errno = errnoOf(GetLastError());
    return false;
}

HANDLE handleOf(intptr_t h) {
    return reinterpret_cast<HANDLE>(h);
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// 100-nanosecond steps since 1601 → nanoseconds since 1970.
int64_t unixNs(int64_t fileTime) {
    return (fileTime - 116444736000000000LL) * 100;
}

// A protected access list that admits the current user alone.
class OwnerOnly {
public:
    OwnerOnly() {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            return;
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        user_.resize(size);
        const bool got = size && GetTokenInformation(token, TokenUser, user_.data(), size, &size);
        CloseHandle(token);
        if (!got)
            return;
        PSID sid = reinterpret_cast<TOKEN_USER *>(user_.data())->User.Sid;
        acl_.resize(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid));
        ok_ = InitializeAcl(acl(), DWORD(acl_.size()), ACL_REVISION) &&
              AddAccessAllowedAce(acl(), ACL_REVISION, FILE_ALL_ACCESS, sid) &&
              InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
              SetSecurityDescriptorDacl(&descriptor_, TRUE, acl(), FALSE) &&
              SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
        attributes_.nLength = sizeof attributes_;
        attributes_.lpSecurityDescriptor = &descriptor_;
        attributes_.bInheritHandle = FALSE;
    }
    OwnerOnly(const OwnerOnly &) = delete;
    OwnerOnly &operator=(const OwnerOnly &) = delete;

    bool ok() const { return ok_; }
    PACL acl() { return reinterpret_cast<PACL>(acl_.data()); }
    SECURITY_ATTRIBUTES *attributes() { return ok_ ? &attributes_ : nullptr; }

private:
    std::vector<unsigned char> user_, acl_;
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
    bool ok_ = false;
};

} // namespace

std::filesystem::path fsPath(const std::string &utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8(const std::filesystem::path &path) {
    const std::wstring &w = path.native();
    return narrow(w.data(), w.size());
}

FileInfo info(const std::string &path) {
    FileInfo i;
    if (path.empty()) {
        errno = ENOENT;
        return i;
    }
    // Follows links; a folder opens only with backup semantics.
    HANDLE h = CreateFileW(wide(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        failed();
        return i;
    }
    BY_HANDLE_FILE_INFORMATION about{};
    FILE_BASIC_INFO times{};
    if (GetFileType(h) != FILE_TYPE_DISK) {
        i.kind = Kind::Other; // a device (NUL, CON, COM1) or a pipe
    } else if (GetFileInformationByHandle(h, &about)) {
        i.kind = (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::Regular;
        i.size = (uint64_t(about.nFileSizeHigh) << 32) | about.nFileSizeLow;
        i.id = {about.dwVolumeSerialNumber, (uint64_t(about.nFileIndexHigh) << 32) | about.nFileIndexLow};
        if (GetFileInformationByHandleEx(h, FileBasicInfo, &times, sizeof times)) {
            i.mtimeNs = unixNs(times.LastWriteTime.QuadPart);
            i.ctimeNs = unixNs(times.ChangeTime.QuadPart);
        }
    } else {
        failed();
    }
    CloseHandle(h);
    return i;
}

File::~File() {
    close();
}

File::File(File &&other) noexcept : handle_(other.handle_) {
    other.handle_ = kNone;
}

File &File::operator=(File &&other) noexcept {
    if (this != &other) {
        close();
        handle_ = other.handle_;
        other.handle_ = kNone;
    }
    return *this;
}

File File::open(const std::string &path, Mode mode) {
    File f;
    const DWORD access = mode == Mode::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    HANDLE h = CreateFileW(wide(path).c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        failed();
    else
        f.handle_ = reinterpret_cast<intptr_t>(h);
    return f;
}

File File::createUnique(std::string &pattern) {
    File f;
    if (pattern.size() < 6) {
        errno = EINVAL;
        return f;
    }
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937_64 pick(seed() ^ (uint64_t(GetCurrentProcessId()) << 32) ^ GetTickCount64());
    OwnerOnly owner;
    for (int tries = 0; tries < 100; ++tries) {
        std::string name = pattern;
        for (size_t k = name.size() - 6; k < name.size(); ++k)
            name[k] = letters[pick() % (sizeof letters - 1)];
        // Not shared for deleting: nobody removes it while it is written (removeIfAbandoned).
        HANDLE h = CreateFileW(wide(name).c_str(), GENERIC_READ | GENERIC_WRITE | WRITE_DAC, FILE_SHARE_READ,
                               owner.attributes(), CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            pattern = name;
            f.handle_ = reinterpret_cast<intptr_t>(h);
            return f;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    failed();
    return f;
}

std::optional<FileId> File::id() const {
    BY_HANDLE_FILE_INFORMATION about{};
    if (!isOpen() || !GetFileInformationByHandle(handleOf(handle_), &about))
        return std::nullopt;
    return FileId{about.dwVolumeSerialNumber, (uint64_t(about.nFileIndexHigh) << 32) | about.nFileIndexLow};
}

bool File::write(const char *data, size_t size) {
    while (size > 0) {
        const DWORD chunk = DWORD(size > (1u << 30) ? (1u << 30) : size);
        DWORD written = 0;
        if (!WriteFile(handleOf(handle_), data, chunk, &written, nullptr) || written == 0)
            return failed();
        data += written, size -= written;
    }
    return true;
}

bool File::sync() {
    return FlushFileBuffers(handleOf(handle_)) || failed();
}

bool File::close() {
    if (!isOpen())
        return true;
    const bool ok = CloseHandle(handleOf(handle_)) || failed();
    handle_ = kNone;
    return ok;
}

bool File::takeDefaultPermissions() {
    // No access list of its own: only what the folder hands down, as for any new file there.
    ACL empty{};
    if (!InitializeAcl(&empty, sizeof empty, ACL_REVISION))
        return failed();
    const DWORD rc = SetSecurityInfo(handleOf(handle_), SE_FILE_OBJECT,
                                     DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION,
                                     nullptr, nullptr, &empty, nullptr);
    if (rc != ERROR_SUCCESS) {
        errno = errnoOf(rc);
        return false;
    }
    return true;
}

namespace {

bool rangeLock(HANDLE h, DWORD flags, int64_t start, int64_t length) {
    OVERLAPPED at{};
    at.Offset = DWORD(uint64_t(start)), at.OffsetHigh = DWORD(uint64_t(start) >> 32);
    return LockFileEx(h, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, DWORD(uint64_t(length)),
                      DWORD(uint64_t(length) >> 32), &at) ||
           failed();
}

bool rangeUnlock(HANDLE h, int64_t start, int64_t length) {
    OVERLAPPED at{};
    at.Offset = DWORD(uint64_t(start)), at.OffsetHigh = DWORD(uint64_t(start) >> 32);
    return UnlockFileEx(h, 0, DWORD(uint64_t(length)), DWORD(uint64_t(length) >> 32), &at);
}

} // namespace

bool File::lockShared(int64_t start, int64_t length) {
    return rangeLock(handleOf(handle_), 0, start, length);
}

bool File::lockExclusive(int64_t start, int64_t length) {
    return rangeLock(handleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK, start, length);
}

bool File::lockedElsewhere(int64_t start, int64_t length) {
    if (length <= 0)
        return false;
    // Windows cannot ask who holds a range: a lock of our own over it, let go at once, tells.
    // Another program asking the same question at this moment holds it for as short a time,
    // so a refusal is believed only when it lasts.
    for (int tries = 0; tries < 20; ++tries) {
        if (rangeLock(handleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK, start, length)) {
            rangeUnlock(handleOf(handle_), start, length);
            return false;
        }
        Sleep(1);
    }
    return true;
}

bool File::lockWhole() {
    return true; // a file being written is not shared for deleting (createUnique)
}

bool replace(const std::string &from, const std::string &to) {
    return MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
           failed();
}

bool moveNoReplace(const std::string &from, const std::string &to) {
    return MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_WRITE_THROUGH) || failed();
}

bool remove(const std::string &path) {
    return DeleteFileW(wide(path).c_str()) || failed();
}

void removeIfAbandoned(const std::string &path) {
    DeleteFileW(wide(path).c_str()); // refused while its writer still has it open
}

void syncFolder(const std::string &) {
    // Renames are written through (MOVEFILE_WRITE_THROUGH); a folder has nothing more to sync.
}

void keepToOwner(const std::string &path) {
    OwnerOnly owner;
    if (!owner.ok() || GetFileAttributesW(wide(path).c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    std::wstring name = wide(path);
    SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                          DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                          owner.acl(), nullptr);
}

bool canAccess(const std::string &path, Access what) {
    const std::wstring name = wide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return failed();
    const bool folder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    if (what == Access::Exists || what == Access::Enter)
        return what == Access::Exists || folder;
    if (folder)
        return true; // a folder's read-only mark does not keep files from being made in it
    if (what == Access::Write && (attributes & FILE_ATTRIBUTE_READONLY)) {
        errno = EACCES;
        return false;
    }
    HANDLE h = CreateFileW(name.c_str(), what == Access::Read ? GENERIC_READ : GENERIC_WRITE, kShareAll,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION || failed();
    CloseHandle(h);
    return true;
}

std::FILE *openStdio(const std::string &path, const char *mode) {
    return _wfopen(wide(path).c_str(), wide(mode).c_str());
}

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
    return unixNs(int64_t((uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime));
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
    return reinterpret_cast<void *>(LoadLibraryW(wide(name).c_str()));
}

void *librarySymbol(void *library, const char *name) {
    return library ? reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(library), name)) : nullptr;
}

} // namespace platform
