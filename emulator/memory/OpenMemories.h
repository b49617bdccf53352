#pragma once
// The memories this program has open, and their journals (-wal, -shm, -journal): no file the
// printer writes may ever be one of them, whichever connection's command writes it.
#include "base/Platform.h"

#include <cstdint>
#include <optional>
#include <string>

namespace memory {

// A file by identity: the same file under any name, hard link or symbolic link.
using FileId = platform::FileId;

// The file a path names now, following links; nothing when there is none.
std::optional<FileId> fileId(const std::string &path);

// The bytes of a memory file that its openers mark with a read lock each, one byte per name it
// is opened by (see Store::lockName), far beyond anything SQLite locks.
inline constexpr int64_t kNameMarkBase = 0x60000000, kNameMarkSlots = int64_t(1) << 20;
// Past them, each name spelled out, a place of 256 bytes per letter (see Store::lockName).
inline constexpr int64_t kNameSpellBase = kNameMarkBase + kNameMarkSlots, kNameSpellLetters = 4097;

// Each open memory is remembered from its opening (the file it opened) until it closes.
void rememberMemory(const void *owner, const std::string &path, FileId opened);
void forgetMemory(const void *owner);

// Whether a file of that identity is open as a memory here (even one deleted since): SQLite
// shares its locks and journal index between every connection of a process to one identity,
// so a new file must never take over an identity that is still open.
bool openHere(FileId id);

// Whether path is an open memory or one of its journals: by identity when the file exists,
// by its resolved name when it does not exist yet.
bool isMemoryFile(const std::string &path);

// The settings file the port was last opened with: like the memory, never a file to write over.
void rememberSettings(const std::string &iniPath);
std::string settingsInUse();

} // namespace memory
