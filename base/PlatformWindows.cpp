// The platform on Windows (the printer's Tolvo.dll), through the Win32 API. Names are UTF-8
// here and UTF-16 at every call; Windows errors become errno values.
#include "base/Platform.h"
#include "base/PlatformWindowsText.h"

#include <cerrno>
#include <random>
#include <vector>
// clang-format off
#include <windows.h>
#include <aclapi.h>
// clang-format on

namespace platform {

namespace win {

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

} // namespace win

namespace {

using win::narrow;
using win::wide;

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
            i.mtimeNs = win::unixNs(times.LastWriteTime.QuadPart);
            i.ctimeNs = win::unixNs(times.ChangeTime.QuadPart);
        }
    } else {
        failed();
    }
    CloseHandle(h);
    return i;
}

FileInfo glance(const std::string &path) {
    FileInfo i;
    WIN32_FILE_ATTRIBUTE_DATA about{};
    // No handle: under wine, opening and closing one is a round trip to its server each.
    if (path.empty() || !GetFileAttributesExW(wide(path).c_str(), GetFileExInfoStandard, &about)) {
        if (path.empty())
            errno = ENOENT;
        else
            failed();
        return i;
    }
    auto ns = [](const FILETIME &t) {
        return win::unixNs(int64_t((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime));
    };
    i.kind = (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::Regular;
    i.size = (uint64_t(about.nFileSizeHigh) << 32) | about.nFileSizeLow;
    i.mtimeNs = ns(about.ftLastWriteTime);
    i.ctimeNs = ns(about.ftCreationTime);
    return i;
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
        // Shared for writing: the copy of the memories is written into it through SQLite,
        // which opens it again by its name.
        HANDLE h = CreateFileW(wide(name).c_str(), GENERIC_READ | GENERIC_WRITE | WRITE_DAC,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, owner.attributes(), CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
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
    // The protected descriptor as it is: wine leaves an existing file's access as it was when
    // given the list through SetNamedSecurityInfoW, and applies it through SetFileSecurityW.
    SetFileSecurityW(wide(path).c_str(), DACL_SECURITY_INFORMATION, owner.attributes()->lpSecurityDescriptor);
}

bool sameName(const std::string &a, const std::string &b) {
    const std::wstring wa = wide(a), wb = wide(b);
    return CompareStringOrdinal(wa.data(), int(wa.size()), wb.data(), int(wb.size()), TRUE) == CSTR_EQUAL;
}

std::string nameKey(const std::string &path) {
    const std::wstring w = wide(path);
    if (w.empty())
        return {};
    // The invariant upper case, letter for letter: what the file systems compare names by.
    std::wstring upper(w.size(), L'\0');
    const int n = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, w.data(), int(w.size()), upper.data(),
                                int(upper.size()), nullptr, nullptr, 0);
    return n > 0 ? narrow(upper.data(), size_t(n)) : path;
}

bool nameTooLong(const std::string &path) {
    for (const auto &part : fsPath(path))
        if (part.native().size() > 255)
            return true;
    return false;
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

} // namespace platform
