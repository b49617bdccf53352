// The marks each name a memory is opened by leaves on it, and the refusal of a second name.
#include "emulator/memory/Store.h"

#include "emulator/memory/OpenMemories.h"

#include <filesystem>

namespace memory {

// SQLite names the journals after the name a memory was opened by, so two programs reaching
// one file by two names (a hard link, a second mount of its folder) would each commit through
// a journal the other never reads. Each name marks the file with a read lock on a byte of its
// own, far past anything SQLite locks; a mark of another name refuses the opening. The locks
// belong to the open file, so they hold between two connections of one program too, and go
// when the file is closed, however the program ends.
bool Store::lockName(Refusal &refusal) {
    constexpr int64_t kBase = kNameMarkBase, kSlots = kNameMarkSlots;
    std::error_code ec;
    const std::string name = platform::utf8(std::filesystem::canonical(platform::fsPath(path_), ec));
    if (ec)
        return fail("cannot resolve the memory's name");
    uint64_t hash = 1469598103934665603ULL; // FNV-1a
    for (unsigned char c : name)
        hash = (hash ^ c) * 1099511628211ULL;
    const int64_t mine = kBase + int64_t(hash % uint64_t(kSlots));
    nameLock_ = platform::File::open(path_, platform::File::Mode::Read);
    if (!nameLock_.isOpen() || !nameLock_.lockShared(mine, 1))
        return fail("cannot mark the memory as open");
    for (const auto &[from, to] : {std::pair{kBase, mine}, std::pair{mine + 1, kBase + kSlots}}) {
        if (nameLock_.lockedElsewhere(from, to - from)) {
            refusal = Refusal::OtherName;
            error_ = "memory open in another program by another name (a hard link or another mount)";
            return false;
        }
    }
    return true;
}

} // namespace memory
