// Looking at a memory without changing it (an audit, a terminal that only reads), and putting
// a memory away for a new printer.
#include "emulator/memory/OpenMemories.h"
#include "emulator/memory/Sql.h"
#include "emulator/memory/Store.h"
#include "emulator/model/Validate.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sqlite3.h>

namespace memory {
namespace {

std::string absolute(const std::string &given) {
    std::error_code ec;
    return platform::utf8(std::filesystem::absolute(platform::fsPath(given), ec).lexically_normal());
}

} // namespace

// Opens, settles and inspects a memory by a read-only URI; false with the reason.
bool Store::openedReadOnly(Store &s, const std::string &uri, Refusal &refusal, std::string &error) {
    if (sqlite3_open_v2(uri.c_str(), &s.db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        s.noteFailure();
        error = s.db_ ? sqlite3_errmsg(s.db_) : "sqlite3_open";
        return false;
    }
    // A reader by another name would read through a journal the writers never use.
    if (!s.settle(refusal)) {
        error = s.error_;
        return false;
    }
    int version = 0;
    if (!s.inspect(version, refusal)) {
        // SQLite's own verdict on the file where the look did not name one: the schema read again.
        if (refusal == Refusal::Unreadable) {
            const int rc =
                sqlite3_exec(s.db_, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            refusal = (rc & 0xff) == SQLITE_CORRUPT  ? Refusal::Damaged
                      : (rc & 0xff) == SQLITE_NOTADB ? Refusal::NotDatabase
                                                     : Refusal::Unreadable;
        }
        error = s.error_;
        return false;
    }
    return true;
}

std::unique_ptr<Store> Store::openReadOnly(const std::string &given, Refusal &refusal, std::string &error) {
    refusal = Refusal::Unreadable;
    const std::string path = absolute(given);
    const platform::FileInfo file = platform::info(path);
    if (file.kind == platform::Kind::Missing) {
        error = "memory missing: " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (file.kind == platform::Kind::Regular && file.size == 0) {
        refusal = Refusal::Empty;
        error = "memory file is empty";
        return nullptr;
    }
    // A copy nobody may write, in a folder nobody may write (as auditors keep them), has no
    // journal index and can get none: SQLite opens such a file only as immutable, which is
    // sound while no journal beside it holds commits it would then not read.
    const platform::FileInfo wal = platform::info(path + "-wal");
    const bool journalled = wal.kind != platform::Kind::Missing && wal.size > 0;
    std::unique_ptr<Store> s;
    for (const bool immutable : {false, true}) {
        s.reset(new Store);
        s->path_ = path;
        if (openedReadOnly(*s, readOnlyUri(path) + (immutable ? "&immutable=1" : ""), refusal, error))
            break;
        const int code = s->failCode_ & 0xff;
        const bool cannotIndex = code == SQLITE_READONLY || code == SQLITE_CANTOPEN;
        if (immutable || !cannotIndex || refusal != Refusal::Unreadable)
            return nullptr;
        if (journalled) {
            refusal = platform::canAccess(platform::utf8(platform::fsPath(path).parent_path()),
                                          platform::Access::Write)
                          ? Refusal::Unreadable
                          : Refusal::FolderReadOnly;
            error = "the memory's journal (-wal) holds commits that cannot be read here without its index "
                    "(-shm), which this folder cannot take: copy the memory with its -wal into a folder you "
                    "may write";
            return nullptr;
        }
    }
    refusal = Refusal::None;
    s->seenVersion_ = -1;
    rememberMemory(s.get(), path, s->id_);
    return s;
}

Store::Retirement Store::retire(const std::string &given, const std::string &keptAs, std::string &error) {
    const std::string path = absolute(given);
    platform::File held = platform::File::open(path, platform::File::Mode::ReadWrite);
    if (!held.isOpen()) {
        error = path + ": " + std::strerror(errno);
        return Retirement::Failed;
    }
    // Only a memory is ever put away: what was opened must be the regular file at the name, never
    // a device or a FIFO put there meanwhile.
    if (const platform::FileInfo at = platform::info(path);
        at.kind != platform::Kind::Regular || held.id() != std::optional<FileId>(at.id)) {
        error = path + ": not a regular file";
        return Retirement::Failed;
    }
    // Every open name holds a read mark in this range: a write lock over all of it is taken
    // only when nobody has the memory open, and keeps any program from opening it until this
    // ends (its mark is refused).
    if (!held.lockExclusive(kNameMarkBase, kNameMarkSlots)) {
        const int why = errno;
        if (why == EAGAIN || why == EACCES) {
            error = "memory open in another program";
            return Retirement::Held;
        }
        error = std::string("cannot lock the memory: ") + std::strerror(why);
        return Retirement::Failed;
    }
    auto failed = [&](const std::string &why) {
        error = why;
        return Retirement::Failed;
    };
    // What the journal still holds goes into the file, and the journal away with the last
    // connection (this one).
    sqlite3 *db = nullptr;
    bool folded = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (folded) {
        sqlite3_busy_timeout(db, 5000);
        Stmt cp(db, "PRAGMA wal_checkpoint(TRUNCATE)");
        folded = cp.row() && cp.int64(0) == 0;
    }
    const std::string why = db ? sqlite3_errmsg(db) : "sqlite3_open";
    folded = sqlite3_close(db) == SQLITE_OK && folded;
    // A damaged memory that SQLite cannot fold has nothing to fold as long as no journal is left.
    if (const platform::FileInfo wal = platform::info(path + "-wal");
        wal.kind != platform::Kind::Missing && wal.size > 0)
        return failed("cannot fold the journal into the memory: " +
                      (folded ? std::string("journal left") : why));
    if (!platform::moveNoReplace(path, keptAs))
        return failed(keptAs + ": " + std::strerror(errno));
    for (const char *end : {"-wal", "-shm"})
        platform::remove(path + end);
    platform::syncFolder(platform::utf8(platform::fsPath(path).parent_path()));
    return Retirement::Done;
}

bool Store::forEachZEntry(const std::function<bool(const ZEntry &)> &each) {
    Stmt st(db_, "SELECT rowid, crz, movement, data FROM fiscal_memory ORDER BY rowid");
    while (st.row()) {
        ZEntry e;
        e.rowid = st.int64(0);
        e.crz = int32_t(st.int64(1));
        e.movement = int32_t(st.int64(2));
        if (!ecf::loadZ(st.blob(3), e.z))
            e.why = "unreadable record";
        else if (e.z.crz != e.crz || e.z.movementDate != e.movement)
            e.why = "record differs from its keys";
        else if (!ecf::validZ(e.z, e.why))
            e.why = "invalid: " + e.why;
        else
            e.readable = true;
        if (!each(e))
            return true;
    }
    return st.ok() || (error_ = "fiscal memory unreadable: " + st.error(), false);
}

bool Store::tapeCoos(std::map<int32_t, int64_t> &out) {
    out.clear();
    Stmt st(db_, "SELECT coo, COUNT(*) FROM tape GROUP BY coo");
    while (st.row())
        out[int32_t(st.int64(0))] = st.int64(1);
    return st.ok() || (error_ = "detail tape unreadable: " + st.error(), false);
}

bool Store::tapeOutOfOrder(int64_t &id) {
    id = 0;
    Stmt st(db_, "SELECT id, at FROM tape ORDER BY id");
    std::string previous;
    while (st.row()) {
        std::string at = st.text(1);
        if (at < previous) {
            id = st.int64(0);
            break;
        }
        previous = std::move(at);
    }
    return st.ok() || (error_ = "detail tape unreadable: " + st.error(), false);
}

bool Store::signingKey(bool &found, KeyPair &out) {
    Stmt st(db_, "SELECT private_pem, public_pem FROM signing_key WHERE id = 1");
    found = st.row();
    if (found) {
        out.privatePem = st.blob(0);
        out.publicPem = st.blob(1);
    }
    return st.ok() || (error_ = "signing key unreadable: " + st.error(), false);
}

} // namespace memory
