#pragma once
// The one door to the operating system: files by identity, byte-range locks, atomic
// replacement, owner-only files, clocks, the program's and the user's folders, libraries
// loaded by name. PlatformPosix.cpp, and PlatformWindows.cpp with PlatformWindowsSystem.cpp,
// each implement all of it and CMake builds one side; nothing else includes a system header.
//
// Paths are UTF-8 text everywhere (what SQLite takes too); the Windows side converts them to
// UTF-16 at its calls. A failure sets errno (Windows errors are mapped onto errno values), so
// callers tell and report failures one way on both sides.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Where the two sides differ in what they mean, not only in how they are reached: Windows
// drive paths (c:\x, \x) are real paths there and land in the working folder elsewhere
// (base/DrivePath); the printer's settings are looked for beside the program there.
#ifdef _WIN32
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

// A std::filesystem path from UTF-8 text, and back.
std::filesystem::path fsPath(const std::string &utf8);
std::string utf8(const std::filesystem::path &path);

// A file by identity: the same file under any name, hard link or symbolic link.
struct FileId {
    uint64_t dev = 0, ino = 0;
    bool operator==(const FileId &) const = default;
};

enum class Kind { Missing, Regular, Folder, Other };

struct FileInfo {
    Kind kind = Kind::Missing;
    uint64_t size = 0;
    FileId id;
    int64_t mtimeNs = 0, ctimeNs = 0; // last change of the contents, of the file's record
    bool othersMayRead = false;       // anyone but its owner may open it
};

// What a path names now, following links; Kind::Missing (errno set) when nothing.
FileInfo info(const std::string &path);
// A cheaper look, for a file checked for changes at every command: its kind, size and times
// without opening it. On Windows the identity is not given (zero) and ctimeNs is the file's
// creation, which a file put in its place by a rename brings along.
FileInfo glance(const std::string &path);

// An open file. Locks belong to the open file, not to the process: two opens in one program
// lock against each other, and every lock goes when the file is closed, however the program
// ends. Locking never waits.
class File {
public:
    enum class Mode { Read, ReadWrite };

    File() = default;
    ~File() { close(); }
    File(File &&other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
    File &operator=(File &&other) noexcept {
        if (this != &other) {
            close();
            handle_ = other.handle_;
            other.handle_ = kNone;
        }
        return *this;
    }
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    static File open(const std::string &path, Mode mode);
    // A new file, owner-only, at `pattern` with its last six characters ("XXXXXX") replaced
    // so the name is new; the name taken is written back into pattern.
    static File createUnique(std::string &pattern);

    bool isOpen() const { return handle_ != kNone; }
    std::optional<FileId> id() const;
    bool write(const char *data, size_t size); // all of it, or false
    bool sync();                               // to the disk
    bool close();                              // false when the last writes failed
    // A file made by createUnique gets the permissions any new file of this program gets.
    bool takeDefaultPermissions();

    bool lockShared(int64_t start, int64_t length);
    bool lockExclusive(int64_t start, int64_t length);
    // Whether another open file holds a lock on any byte of the range.
    bool lockedElsewhere(int64_t start, int64_t length);
    // The whole file, for a temporary file while it is written (see removeIfAbandoned).
    bool lockWhole();

private:
    static constexpr intptr_t kNone = -1;
    intptr_t handle_ = kNone;
};

// Renames over whatever is at `to`, atomically, the new name reaching the disk.
bool replace(const std::string &from, const std::string &to);
// Gives the file at `from` the name `to` only when nothing is there (errno EEXIST otherwise);
// `from` is then gone.
bool moveNoReplace(const std::string &from, const std::string &to);
bool remove(const std::string &path);
// Removes a temporary file of ours whose writer is gone (it no longer holds lockWhole).
void removeIfAbandoned(const std::string &path);
// Makes the names of a folder's files reach the disk (their renames, their removals).
void syncFolder(const std::string &folder);
// Keeps a file to its owner alone (if anyone else may open it now).
void keepToOwner(const std::string &path);

enum class Access { Exists, Read, Write, Enter };
bool canAccess(const std::string &path, Access what);

// Whether two paths are one name to the file system: byte for byte on POSIX; on Windows letters
// match whatever their case, as its file systems take names.
bool sameName(const std::string &a, const std::string &b);
// A name as the file system tells names apart, to key or hash it by: itself on POSIX; on Windows
// in capitals, so that C:\PDV\ecf.sqlite and c:\pdv\ECF.SQLITE give one key.
std::string nameKey(const std::string &path);
// Whether a part of the path is longer than one name may be (255 characters): POSIX says so in
// its error (ENAMETOOLONG), Windows only as a name it cannot make or find.
bool nameTooLong(const std::string &path);

// Opens a file as std::fopen does, by a UTF-8 name.
std::FILE *openStdio(const std::string &path, const char *mode);

// Calendar time: seconds since 1970 in UTC and back, and the local time of such a second.
int64_t fromUtc(const std::tm &utc);
std::tm toUtc(int64_t seconds);
std::tm toLocal(int64_t seconds);
int64_t nowNs(); // the real-time clock, nanoseconds since 1970

// The running program's own file.
std::string programFile();
// The folder of a program's data for this user: $XDG_DATA_HOME/program (~/.local/share/program
// when unset); %LOCALAPPDATA%\Program on Windows.
std::string userDataFolder(const std::string &program);
// An environment variable, empty when unset.
std::string environment(const char *name);

// A system library loaded by name (on Windows from the system folder alone, never the program's
// or the working folder), and one of its functions; null when there is none.
void *loadLibrary(const char *name);
void *librarySymbol(void *library, const char *name);

} // namespace platform
