// The marks each name a memory is opened by leaves on it, and the refusal of a second name.
#include "emulator/memory/Store.h"

#include "emulator/memory/OpenMemories.h"

#include <filesystem>
#include <vector>

namespace memory {

// SQLite names the journals after the name a memory was opened by, so two programs reaching
// one file by two names (a hard link, a second mount of its folder) would each commit through
// a journal the other never reads. Each name marks the file with read locks far past anything
// SQLite locks, and a mark of another name refuses the opening. The locks belong to the open
// file, so they hold between two connections of one program too, and go when the file is
// closed, however the program ends.
//
// Two marks per name: one byte at the name's hash, which every version of the printer takes
// and checks (and which retire() locks whole), and the name itself spelled out, one byte per
// letter: letter i marks byte kNameSpellBase + 256 * i + its value, the end of the name byte 0
// of its place. Two names differ at some place, where each finds the other's mark beside its
// own, whatever their hashes.
bool Store::lockName(Refusal &refusal) {
    constexpr int64_t kBase = kNameMarkBase, kSlots = kNameMarkSlots;
    std::error_code ec;
    // One name whatever its letter case where the file system takes it so (the journals, named
    // after it, are then one file too).
    const std::string name =
        platform::nameKey(platform::utf8(std::filesystem::canonical(platform::fsPath(path_), ec)));
    if (ec)
        return fail("cannot resolve the memory's name");
    if (name.size() >= size_t(kNameSpellLetters))
        return fail("memory name too long to mark");
    uint64_t hash = 1469598103934665603ULL; // FNV-1a
    for (unsigned char c : name)
        hash = (hash ^ c) * 1099511628211ULL;
    const int64_t mine = kBase + int64_t(hash % uint64_t(kSlots));
    nameLock_ = platform::File::open(path_, platform::File::Mode::Read);
    if (!nameLock_.isOpen() || !nameLock_.lockShared(mine, 1))
        return fail("cannot mark the memory as open");
    std::vector<int64_t> spelled;
    for (size_t i = 0; i <= name.size(); ++i) {
        const int64_t at = kNameSpellBase + 256 * int64_t(i) + (i < name.size() ? (unsigned char)name[i] : 0);
        if (!nameLock_.lockShared(at, 1))
            return fail("cannot mark the memory as open");
        spelled.push_back(at);
    }
    // Marked whole before looking: of two names opening at once, the later to look sees the other.
    auto otherName = [&] {
        refusal = Refusal::OtherName;
        error_ = "memory open in another program by another name (a hard link or another mount)";
        return false;
    };
    for (const auto &[from, to] : {std::pair{kBase, mine}, std::pair{mine + 1, kBase + kSlots}})
        if (nameLock_.lockedElsewhere(from, to - from))
            return otherName();
    for (size_t i = 0; i < spelled.size(); ++i) {
        const int64_t place = kNameSpellBase + 256 * int64_t(i), at = spelled[i];
        if (nameLock_.lockedElsewhere(place, at - place) ||
            nameLock_.lockedElsewhere(at + 1, place + 256 - at - 1))
            return otherName();
    }
    // A longer name goes on past the end of this one.
    const int64_t past = kNameSpellBase + 256 * int64_t(spelled.size());
    if (nameLock_.lockedElsewhere(past, kNameSpellBase + 256 * kNameSpellLetters - past))
        return otherName();
    return true;
}

} // namespace memory
