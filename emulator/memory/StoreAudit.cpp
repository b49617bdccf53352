// Looking at a memory without changing it (an audit, a terminal that only reads), and putting
// a memory away for a new printer.
#include "emulator/memory/OpenMemories.h"
#include "emulator/memory/Sql.h"
#include "emulator/memory/Store.h"
#include "emulator/model/Validate.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace memory {
namespace {

// The bytes where every open name of a memory keeps its mark (Store::lockName).
constexpr off_t kMarkBase = off_t(kNameMarkBase), kMarkSlots = off_t(kNameMarkSlots);

} // namespace

std::unique_ptr<Store> Store::openReadOnly(const std::string &given, Refusal &refusal, std::string &error) {
    refusal = Refusal::Unreadable;
    std::error_code ec;
    const std::string path = std::filesystem::absolute(given, ec).lexically_normal().string();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = "memory missing: " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (S_ISREG(st.st_mode) && st.st_size == 0) {
        refusal = Refusal::Empty;
        error = "memory file is empty";
        return nullptr;
    }
    std::unique_ptr<Store> s(new Store);
    s->path_ = path;
    if (sqlite3_open_v2(readOnlyUri(path).c_str(), &s->db_,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = s->db_ ? sqlite3_errmsg(s->db_) : "sqlite3_open";
        return nullptr;
    }
    // A reader by another name would read through a journal the writers never use.
    if (!s->settle(refusal)) {
        error = s->error_;
        return nullptr;
    }
    int version = 0;
    if (!s->inspect(version, refusal)) {
        // SQLite's own verdict on the file where the look did not name one: the schema read again.
        if (refusal == Refusal::Unreadable) {
            const int rc =
                sqlite3_exec(s->db_, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            refusal = (rc & 0xff) == SQLITE_CORRUPT  ? Refusal::Damaged
                      : (rc & 0xff) == SQLITE_NOTADB ? Refusal::NotDatabase
                                                     : Refusal::Unreadable;
        }
        error = s->error_;
        return nullptr;
    }
    refusal = Refusal::None;
    s->seenVersion_ = -1;
    rememberMemory(s.get(), path, s->id_);
    return s;
}

Store::Retirement Store::retire(const std::string &given, const std::string &keptAs, std::string &error) {
    std::error_code ec;
    const std::string path = std::filesystem::absolute(given, ec).lexically_normal().string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return Retirement::Failed;
    }
    // Every open name holds a read mark in this range: a write lock over all of it is taken
    // only when nobody has the memory open, and keeps any program from opening it until this
    // ends (its mark is refused).
    struct flock all {};
    all.l_type = F_WRLCK, all.l_whence = SEEK_SET, all.l_start = kMarkBase, all.l_len = kMarkSlots;
    if (::fcntl(fd, F_OFD_SETLK, &all) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EAGAIN || why == EACCES) {
            error = "memory open in another program";
            return Retirement::Held;
        }
        error = std::string("cannot lock the memory: ") + std::strerror(why);
        return Retirement::Failed;
    }
    auto failed = [&](const std::string &why) {
        error = why;
        ::close(fd);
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
    struct stat wal {};
    if (::stat((path + "-wal").c_str(), &wal) == 0 && wal.st_size > 0)
        return failed("cannot fold the journal into the memory: " +
                      (folded ? std::string("journal left") : why));
    if (::link(path.c_str(), keptAs.c_str()) != 0)
        return failed(keptAs + ": " + std::strerror(errno));
    if (::unlink(path.c_str()) != 0) {
        const int e = errno;
        ::unlink(keptAs.c_str());
        return failed(path + ": " + std::strerror(e));
    }
    for (const char *end : {"-wal", "-shm"})
        ::unlink((path + end).c_str());
    syncFolder(std::filesystem::path(path).parent_path().string());
    ::close(fd);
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

bool Store::fiscalMemoryGuarded(bool &guarded) {
    Stmt st(db_, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'fiscal_memory' "
                 "AND name IN ('fiscal_memory_keep_update', 'fiscal_memory_keep_delete')");
    guarded = st.row() && st.int64(0) == 2;
    return st.ok() || (error_ = "schema unreadable: " + st.error(), false);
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
