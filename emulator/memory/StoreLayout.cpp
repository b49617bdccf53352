// Opening the memory file: checking what it holds (refused as it is when this printer cannot
// use it, with the reason), laying out a new one, bringing an older layout up to date.
#include "emulator/memory/Store.h"

#include "emulator/memory/OpenMemories.h"
#include "emulator/memory/Sql.h"
#include "emulator/memory/TapeRuns.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sqlite3.h>

namespace memory {
namespace {

const char *const kSchema = R"(
-- The working memory in its parts (ecf::kStateParts), each rewritten only when a command changes it.
CREATE TABLE mt(id INTEGER PRIMARY KEY CHECK(id BETWEEN 1 AND 6), state BLOB NOT NULL);
CREATE TABLE doc_item(n INTEGER PRIMARY KEY, data BLOB NOT NULL);
CREATE TABLE tape(id INTEGER PRIMARY KEY, coo INTEGER NOT NULL, at TEXT NOT NULL,
                  bold INTEGER NOT NULL, line BLOB NOT NULL);
CREATE TABLE document(id INTEGER PRIMARY KEY, coo INTEGER NOT NULL, kind TEXT NOT NULL,
                      at TEXT NOT NULL, gross INTEGER NOT NULL, total INTEGER NOT NULL,
                      cancelled INTEGER NOT NULL DEFAULT 0, refers INTEGER NOT NULL,
                      ccf INTEGER NOT NULL, gnf INTEGER NOT NULL, grg INTEGER NOT NULL,
                      cdc INTEGER NOT NULL, crz INTEGER NOT NULL, opened TEXT NOT NULL,
                      subtotal INTEGER NOT NULL, disc INTEGER NOT NULL, surch INTEGER NOT NULL,
                      customer_id BLOB NOT NULL, customer_name BLOB NOT NULL,
                      customer_address BLOB NOT NULL DEFAULT x'',
                      reduction INTEGER NOT NULL DEFAULT 0);
CREATE INDEX document_by_coo ON document(coo);
CREATE INDEX document_by_reduction ON document(reduction);
CREATE TABLE document_item(doc INTEGER NOT NULL REFERENCES document(id), n INTEGER NOT NULL,
                           code BLOB NOT NULL, descr BLOB NOT NULL, qty INTEGER NOT NULL,
                           unit INTEGER NOT NULL, gross INTEGER NOT NULL, disc INTEGER NOT NULL,
                           surch INTEGER NOT NULL, net INTEGER NOT NULL, slot INTEGER NOT NULL,
                           totalizer TEXT NOT NULL, cancelled INTEGER NOT NULL,
                           sub_disc INTEGER NOT NULL DEFAULT 0, sub_surch INTEGER NOT NULL DEFAULT 0,
                           truncated INTEGER NOT NULL DEFAULT 0,
                           PRIMARY KEY(doc, n));
CREATE TABLE document_payment(doc INTEGER NOT NULL REFERENCES document(id), seq INTEGER NOT NULL,
                              method INTEGER NOT NULL, name BLOB NOT NULL, amount INTEGER NOT NULL,
                              PRIMARY KEY(doc, seq));
CREATE TABLE fiscal_memory(crz INTEGER PRIMARY KEY, movement INTEGER NOT NULL, data BLOB NOT NULL);
CREATE TABLE switches(name TEXT PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE signing_key(id INTEGER PRIMARY KEY CHECK(id = 1), private_pem BLOB NOT NULL,
                         public_pem BLOB NOT NULL);
-- The fiscal memory cannot be erased: a Z record, once written, stays as it is.
CREATE TRIGGER fiscal_memory_keep_update BEFORE UPDATE ON fiscal_memory
    BEGIN SELECT RAISE(ABORT, 'fiscal memory is append-only'); END;
CREATE TRIGGER fiscal_memory_keep_delete BEFORE DELETE ON fiscal_memory
    BEGIN SELECT RAISE(ABORT, 'fiscal memory is append-only'); END;
)";

// Tables of a memory of layout 1; layout 2 adds signing_key.
const char *const kTables[] = {
    "mt", "doc_item", "tape", "document", "document_item", "document_payment", "fiscal_memory", "switches"};

// Why a file could not be opened, from SQLite's answer and the system's error.
Refusal refusalOf(const std::string &path, int sqliteCode, int sysErrno) {
    switch (sqliteCode & 0xff) {
    case SQLITE_NOTADB:
        return Refusal::NotDatabase;
    case SQLITE_CORRUPT:
        return Refusal::Damaged;
    default:
        break;
    }
    if (sysErrno == ENAMETOOLONG || platform::nameTooLong(path))
        return Refusal::PathTooLong;
    using platform::Access;
    const std::string folder = platform::utf8(platform::fsPath(path).parent_path());
    const bool exists = platform::canAccess(path, Access::Exists);
    if (!platform::canAccess(folder, Access::Enter) || (exists && !platform::canAccess(path, Access::Read)))
        return Refusal::NoAccess;
    if (!platform::canAccess(folder, Access::Write))
        return Refusal::FolderReadOnly;
    if ((sqliteCode & 0xff) == SQLITE_READONLY || (exists && !platform::canAccess(path, Access::Write)))
        return Refusal::ReadOnly;
    return Refusal::Unreadable;
}

// Where the symbolic links a path starts with end (the path itself when it is none): the name a
// missing memory is made at.
std::string linkedEnd(const std::string &path) {
    std::filesystem::path p = platform::fsPath(path);
    std::error_code ec;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(std::filesystem::symlink_status(p, ec));
         ++hops) {
        const std::filesystem::path to = std::filesystem::read_symlink(p, ec);
        if (ec)
            break;
        const auto next = std::filesystem::weakly_canonical(to.is_absolute() ? to : p.parent_path() / to, ec);
        if (ec)
            break;
        p = next;
    }
    return platform::utf8(p);
}

} // namespace

// A new printer is laid out whole in a hidden file of its own and only then takes the name, so
// a file found at the name is always a whole memory (or damage), never one still being made:
// programs opening a new memory at once all open the one that took the name first.
bool Store::create(const std::string &path, const ecf::State &factory, Refusal &refusal, std::string &error) {
    const std::filesystem::path p = platform::fsPath(path);
    std::string temporary =
        platform::utf8(p.parent_path() / ("." + platform::utf8(p.filename()) + ".XXXXXX"));
    // Owner-only from the start: the memory will hold the printer's signing key. A file this
    // process still has open under an old, deleted name would lend the new one its locks.
    std::vector<std::string> held;
    platform::File made;
    for (int tries = 0; tries < 8; ++tries) {
        std::string name = temporary;
        made = platform::File::createUnique(name);
        if (!made.isOpen())
            break;
        if (const auto id = made.id(); id && !openHere(*id)) {
            temporary = name;
            break;
        }
        made.close();
        held.push_back(name);
    }
    const int why = errno;
    for (const std::string &h : held)
        platform::remove(h);
    if (!made.isOpen()) {
        refusal = refusalOf(path, SQLITE_CANTOPEN, why);
        error = "cannot make the memory: " + std::string(std::strerror(why));
        return false;
    }
    made.close();
    bool ok = false;
    {
        std::unique_ptr<Store> t(new Store);
        t->path_ = temporary;
        ecf::State fresh = factory;
        fresh.id.serial = ecf::newSerial();
        ok = sqlite3_open_v2(temporary.c_str(), &t->db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
             t->exec("PRAGMA journal_mode=WAL") && t->initialise(fresh);
        if (!ok) {
            refusal = refusalOf(path, t->db_ ? sqlite3_extended_errcode(t->db_) : SQLITE_CANTOPEN,
                                t->db_ ? sqlite3_system_errno(t->db_) : 0);
            error = "cannot lay out the memory: " + t->error_;
        }
    } // closed: its journal folded into it and gone
    if (ok) {
        // Only where there is still no file: a memory another program made meanwhile wins.
        ok = platform::moveNoReplace(temporary, path) || errno == EEXIST;
        if (!ok) {
            const int e = errno;
            refusal = refusalOf(path, SQLITE_CANTOPEN, e);
            error = "cannot name the memory: " + std::string(std::strerror(e));
        }
    }
    platform::remove(temporary); // still there when another memory won the name
    if (ok)
        platform::syncFolder(platform::utf8(p.parent_path()));
    return ok;
}

std::unique_ptr<Store> Store::open(const std::string &given, const ecf::State &factory, Sync sync,
                                   Refusal &refusal, std::string &error) {
    refusal = Refusal::Unreadable;
    std::error_code ec;
    // Absolute: the file is checked by its name before every command, whatever the folder then.
    const std::string path =
        platform::utf8(std::filesystem::absolute(platform::fsPath(given), ec).lexically_normal());
    // A name SQLite cannot take is refused before any folder is made for it.
    if (const sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr); vfs && path.size() >= size_t(vfs->mxPathname)) {
        refusal = Refusal::PathTooLong;
        error = "memory path longer than " + std::to_string(vfs->mxPathname - 1) + " characters";
        return nullptr;
    }
    // A new memory is born where the name's symbolic links end, so every spelling of it (the
    // link, the name it points to) makes one memory and the late ones open it.
    const std::string birth = linkedEnd(path);
    const auto folder = platform::fsPath(birth).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            refusal = refusalOf(path, SQLITE_CANTOPEN, ec.value());
            error = "cannot make the memory's folder: " + ec.message();
            return nullptr;
        }
    }
    // Only a missing file makes a new printer; an empty one is damage.
    const platform::FileInfo file = platform::info(path);
    if (file.kind == platform::Kind::Missing) {
        if (errno == ENOENT && !create(birth, factory, refusal, error))
            return nullptr;
    } else if (file.kind == platform::Kind::Regular && file.size == 0) {
        refusal = Refusal::Empty;
        error = "memory file is empty";
        return nullptr;
    }
    std::unique_ptr<Store> s(new Store);
    s->path_ = path;
    auto refuse = [&](const std::string &why) {
        if (!s->failCode_ && s->db_)
            s->noteFailure();
        refusal = refusalOf(path, s->db_ ? s->failCode_ : SQLITE_CANTOPEN, s->failErrno_);
        error = why;
        return nullptr;
    };
    if (sqlite3_open_v2(path.c_str(), &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK)
        return refuse(s->db_ ? sqlite3_errmsg(s->db_) : "sqlite3_open");
    if (sqlite3_db_readonly(s->db_, "main") == 1) {
        refusal = Refusal::ReadOnly;
        error = "memory file is read-only";
        return nullptr;
    }
    // Before anything is read or written: another name of this file has journals of its own.
    if (!s->settle(refusal)) {
        error = s->error_;
        return nullptr;
    }
    // Look before writing anything: a refused file stays exactly as it was.
    int version = 0;
    if (!s->inspect(version, refusal)) {
        if (refusal == Refusal::Unreadable)
            return refuse(s->error_);
        error = s->error_;
        return nullptr;
    }
    // WAL keeps a commit to one append and one sync; FULL syncs it, as a fiscal memory must.
    if (!s->exec(sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF") ||
        !s->exec("PRAGMA journal_mode=WAL"))
        return refuse(s->error_);
    if (version < kSchemaVersion && !s->migrateWaiting(version, refusal)) {
        if (refusal == Refusal::Updating) {
            error = s->error_;
            return nullptr;
        }
        return refuse(s->error_);
    }
    if (!s->prepareAll())
        return refuse(s->error_);
    // A memory made before files were tightened may still be readable by others: once it
    // holds the key, it and its journals are its owner's alone.
    {
        Stmt key(s->db_, "SELECT 1 FROM signing_key");
        if (key.row())
            s->keepToOwner();
    }
    s->walId_ = fileId(path + "-wal");
    s->shmId_ = fileId(path + "-shm");
    refusal = Refusal::None;
    s->seenVersion_ = -1; // the first command loads the working memory
    rememberMemory(s.get(), path, s->id_);
    return s;
}

void Store::keepToOwner() {
    for (const char *end : {"", "-wal", "-shm"}) // the journals hold the key's pages too
        platform::keepToOwner(path_ + end);
}

void Store::noteFailure() {
    failCode_ = sqlite3_extended_errcode(db_);
    failErrno_ = sqlite3_system_errno(db_);
}

bool Store::stillAtPath() const {
    // Windows' SQLite opens the file without sharing it for deleting: while it is open here,
    // nothing can delete, rename or replace it, nor its folders. Asking the file system would
    // cost every command a round trip for an answer known beforehand.
    if (platform::kWindows && db_)
        return true;
    return fileId(path_) == std::optional<FileId>(id_);
}

// Checks that the file is a memory of a layout this printer knows, with its working memory;
// anything else is refused.
bool Store::inspect(int &version, Refusal &refusal) {
    if (!begin(false))
        return false;
    bool ok = false;
    {
        Stmt v(db_, "PRAGMA user_version");
        Stmt tables(db_, "SELECT name FROM sqlite_master WHERE type = 'table'");
        std::vector<std::string> names;
        if (v.row())
            version = int(v.int64(0));
        while (tables.row())
            names.push_back(tables.text(0));
        auto has = [&](const char *n) { return std::find(names.begin(), names.end(), n) != names.end(); };
        if (!v.ok() || !tables.ok()) {
            error_ = "memory unreadable: " + std::string(sqlite3_errmsg(db_));
        } else if (version == 0 && names.empty()) {
            // Only a missing file makes a new printer: an empty database is what is left of one.
            refusal = Refusal::Damaged;
            error_ = "memory damaged: a database with nothing of a printer in it";
        } else if (version == 0) {
            // Memories from before the document records cannot give the fiscal files.
            refusal = Refusal::Outdated;
            error_ = "memory made before documents were recorded (no layout version): it cannot give the "
                     "fiscal files; keep it apart and start a new memory";
        } else if (version > kSchemaVersion) {
            refusal = Refusal::UnknownVersion;
            error_ = "memory of an unknown layout version " + std::to_string(version) +
                     " (this printer knows " + std::to_string(kSchemaVersion) + ")";
        } else {
            stateLayout_ = stateLayoutOf(version);
            wholeState_ = version < 5;
            ok = true;
            for (const char *t : kTables)
                if (!has(t)) {
                    refusal = Refusal::Damaged;
                    error_ = std::string("memory damaged: table ") + t + " missing";
                    ok = false;
                }
            if (ok && version >= 2 && !has("signing_key")) {
                refusal = Refusal::Damaged;
                error_ = "memory damaged: table signing_key missing";
                ok = false;
            }
            if (ok) {
                // The working memory must read back whole before the printer answers on it; a
                // memory without one is never started over.
                ecf::State st;
                std::vector<ecf::Item> items;
                olderLayout_ = version < kSchemaVersion;
                ok = load(st, items, error_);
                if (!ok)
                    refusal = Refusal::Damaged;
            }
        }
    }
    if (!ok)
        noteFailure();
    rollback();
    return ok;
}

// Lays out a new memory and puts the factory state in it.
bool Store::initialise(const ecf::State &factory) {
    if (!begin(true))
        return false;
    bool ok = exec(kSchema) && exec(kTapeRuns) && exec(kFaultTables) &&
              exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    if (ok) {
        Stmt put(db_, "INSERT INTO mt(id, state) VALUES(?, ?)");
        for (int p = 0; ok && p < ecf::kStateParts; ++p)
            ok = put.int64(1, p + 1).blob(2, ecf::saveStatePart(factory, p)).done();
    }
    if (ok && exec("COMMIT")) {
        inTxn_ = false;
        return true;
    }
    fail("cannot initialise the memory");
    rollback();
    return false;
}

// Right after SQLite has opened the file: the file at the name must be the one opened (every
// command checks it by that), this name's mark is taken, and the change counter is ready.
bool Store::settle(Refusal &refusal) {
    int moved = 1;
    const auto id = fileId(path_);
    // SQLite asks the system only where a file can move while open; Windows' SQLite shares no
    // open file for deleting or renaming, so there it does not answer (NOTFOUND): not moved.
    int asked = sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    if (asked == SQLITE_NOTFOUND)
        asked = SQLITE_OK, moved = 0;
    if (!id || asked != SQLITE_OK || moved)
        return (error_ = "memory file moved while it was opened", false);
    id_ = *id;
    if (!lockName(refusal))
        return false;
    sqlite3_busy_timeout(db_, 5000);
    return sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &dataVersion_, nullptr) == SQLITE_OK ||
           fail("data_version");
}

} // namespace memory
