/*
 * Keeps one process-wide registry, guarded by a single mutex, of the SQLite memories opened here
 * and of the settings file in use, so that no other write lands on them. Each `rememberMemory`
 * call stores the owner, the identity of the opened file and its names, and `forgetMemory` drops
 * them when that owner closes. `isMemoryFile` matches a path against each entry by identity or by
 * resolved name, and `openHere` matches by identity alone.
 */
#include "emulator/memory/OpenMemories.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <vector>

namespace memory {
namespace {

namespace fs = std::filesystem;

// SQLite names the journals after the memory's own name.
const char *const kJournals[] = {"", "-wal", "-shm", "-journal"};

struct Open {
    const void *owner;
    // Eight entries: two spellings of the name (lexically normalized and link-resolved), each with
    // the four suffixes of `kJournals`.
    std::vector<std::string> names; // the memory and its journals, as given and as resolved
    FileId opened;
};

std::mutex mutex;
std::vector<Open> open;
std::string settings;

// The name with every link and "." or ".." of its existing part resolved.
std::string resolved(const std::string &path) {
    std::error_code ec;
    const fs::path given = platform::fsPath(path);
    // `weakly_canonical` resolves only the part that exists. On any error the result is the
    // lexically normalized absolute name.
    const fs::path p = fs::weakly_canonical(fs::absolute(given, ec), ec);
    return platform::utf8(ec ? fs::absolute(given, ec).lexically_normal() : p);
}

} // namespace

std::optional<FileId> fileId(const std::string &path) {
    const platform::FileInfo i = platform::info(path);
    if (i.kind == platform::Kind::Missing)
        return std::nullopt;
    return i.id;
}

void rememberMemory(const void *owner, const std::string &path, FileId opened) {
    Open m{owner, {}, opened};
    std::error_code ec;
    for (const std::string &base :
         {platform::utf8(fs::absolute(platform::fsPath(path), ec).lexically_normal()), resolved(path)})
        for (const char *end : kJournals)
            m.names.push_back(base + end);
    // The names are built before locking, so filesystem lookups never run under the mutex.
    std::lock_guard lock(mutex);
    open.push_back(std::move(m));
}

void forgetMemory(const void *owner) {
    std::lock_guard lock(mutex);
    // Drops every entry of that owner, including ones remembered twice.
    std::erase_if(open, [&](const Open &m) { return m.owner == owner; });
}

bool openHere(FileId id) {
    std::lock_guard lock(mutex);
    return std::any_of(open.begin(), open.end(), [&](const Open &m) { return m.opened == id; });
}

bool isMemoryFile(const std::string &path) {
    const auto id = fileId(path);
    const std::string name = resolved(path);
    std::lock_guard lock(mutex);
    for (const Open &m : open) {
        if (id && *id == m.opened)
            return true;
        for (const std::string &n : m.names) {
            if (n == name)
                return true;
            // Catches a journal reached through another name or a link. `id` is checked first, so
            // two missing files never match as equal nulls.
            if (id && fileId(n) == id)
                return true;
        }
    }
    return false;
}

void rememberSettings(const std::string &iniPath) {
    std::lock_guard lock(mutex);
    settings = iniPath;
}

std::string settingsInUse() {
    std::lock_guard lock(mutex);
    return settings;
}

} // namespace memory
