// Opening, checking and writing the memory file.
#include "emulator/memory/Store.h"

#include "emulator/ecf/Validate.h"
#include "emulator/memory/Sql.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace memory {
namespace {

const char *const kSchema = R"(
CREATE TABLE mt(id INTEGER PRIMARY KEY CHECK(id = 1), state BLOB NOT NULL);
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
                      customer_address BLOB NOT NULL DEFAULT x'');
CREATE INDEX document_by_coo ON document(coo);
CREATE TABLE document_item(doc INTEGER NOT NULL REFERENCES document(id), n INTEGER NOT NULL,
                           code BLOB NOT NULL, descr BLOB NOT NULL, qty INTEGER NOT NULL,
                           unit INTEGER NOT NULL, gross INTEGER NOT NULL, disc INTEGER NOT NULL,
                           surch INTEGER NOT NULL, net INTEGER NOT NULL, slot INTEGER NOT NULL,
                           totalizer TEXT NOT NULL, cancelled INTEGER NOT NULL,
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

// From layout 1 to 2: the customer's address on the documents, a key pair to sign the files
// and documents found by COO.
const char *const kMigrate1 = R"(
ALTER TABLE document ADD COLUMN customer_address BLOB NOT NULL DEFAULT x'';
CREATE INDEX document_by_coo ON document(coo);
CREATE TABLE signing_key(id INTEGER PRIMARY KEY CHECK(id = 1), private_pem BLOB NOT NULL,
                         public_pem BLOB NOT NULL);
)";

// Tables of a memory of layout 1; layout 2 adds signing_key.
const char *const kTables[] = {
    "mt", "doc_item", "tape", "document", "document_item", "document_payment", "fiscal_memory", "switches"};

} // namespace

std::unique_ptr<Store> Store::open(const std::string &path, const ecf::State &factory, Sync sync,
                                   Refusal &refusal, std::string &error) {
    refusal = Refusal::Unreadable;
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    // The memory holds the printer's private signing key: a new file is its owner's alone
    // (SQLite gives its journal files the same mode).
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    std::unique_ptr<Store> s(new Store);
    s->path_ = path;
    if (sqlite3_open_v2(path.c_str(), &s->db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = s->db_ ? sqlite3_errmsg(s->db_) : "sqlite3_open";
        return nullptr;
    }
    if (sqlite3_db_readonly(s->db_, "main") == 1) {
        refusal = Refusal::ReadOnly;
        error = "memory file is read-only";
        return nullptr;
    }
    sqlite3_busy_timeout(s->db_, 5000);
    if (sqlite3_prepare_v2(s->db_, "PRAGMA data_version", -1, &s->dataVersion_, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(s->db_);
        return nullptr;
    }
    // Look before writing anything: a refused file stays exactly as it was.
    bool fresh = false;
    int version = 0;
    if (!s->inspect(fresh, version, refusal)) {
        error = s->error_;
        return nullptr;
    }
    // WAL keeps a commit to one append and one sync; FULL syncs it, as a fiscal memory must.
    if (!s->exec(sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF") ||
        !s->exec("PRAGMA journal_mode=WAL") || (fresh && !s->initialise(factory, version)) ||
        (!fresh && version < kSchemaVersion && !s->migrate(version)) || !s->prepareAll()) {
        refusal = Refusal::Unreadable;
        error = s->error_;
        return nullptr;
    }
    refusal = Refusal::None;
    s->seenVersion_ = -1; // the first command loads the working memory
    return s;
}

// Classifies the file: fresh (nothing of a printer in it yet), or one of this layout with
// its working memory; anything else is refused.
bool Store::inspect(bool &fresh, int &version, Refusal &refusal) {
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
        } else if (version == 0 && !names.empty()) {
            // Memories from before the document records cannot give the fiscal files.
            refusal = Refusal::Outdated;
            error_ = "memory made before documents were recorded (no layout version): it cannot give the "
                     "fiscal files; keep it apart and start a new memory";
        } else if (version > kSchemaVersion) {
            refusal = Refusal::UnknownVersion;
            error_ = "memory of an unknown layout version " + std::to_string(version) +
                     " (this printer knows " + std::to_string(kSchemaVersion) + ")";
        } else if (version == 0) {
            fresh = ok = true;
        } else {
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
                Stmt mt(db_, "SELECT COUNT(*) FROM mt");
                Stmt rest(db_,
                          "SELECT (SELECT COUNT(*) FROM fiscal_memory) + (SELECT COUNT(*) FROM document) + "
                          "(SELECT COUNT(*) FROM tape) + (SELECT COUNT(*) FROM doc_item)");
                const bool counted = mt.row() && rest.row();
                if (!counted) {
                    error_ = "memory unreadable: " + std::string(sqlite3_errmsg(db_));
                    ok = false;
                } else if (mt.int64(0) == 0 && rest.int64(0) > 0) {
                    // Documents or Z records without a working memory: never start over on them.
                    refusal = Refusal::Damaged;
                    error_ = "memory damaged: fiscal memory, documents or tape without a working memory";
                    ok = false;
                } else if (!(fresh = mt.int64(0) == 0)) {
                    // The working memory must read back whole before the printer answers on it.
                    ecf::State st;
                    std::vector<ecf::Item> items;
                    ok = load(st, items, error_);
                    if (!ok)
                        refusal = Refusal::Damaged;
                }
            }
        }
    }
    rollback();
    return ok;
}

// Lays out a new memory and puts the factory state in it, unless another program has
// done so meanwhile.
bool Store::initialise(const ecf::State &factory, int version) {
    if (!begin(true))
        return false;
    bool ok = true;
    if (version == 0) {
        Stmt v(db_, "PRAGMA user_version");
        ok = v.row() && v.ok();
        if (ok && v.int64(0) == 0)
            ok = exec(kSchema) && exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    }
    if (ok) {
        Stmt put(db_, "INSERT OR IGNORE INTO mt(id, state) VALUES(1, ?)");
        put.blob(1, ecf::saveState(factory));
        ok = put.done();
    }
    if (ok && exec("COMMIT")) {
        inTxn_ = false;
        return true;
    }
    fail("cannot initialise the memory");
    rollback();
    return false;
}

// Brings an older layout up to date in one transaction, unless another program did already.
bool Store::migrate(int version) {
    if (!begin(true))
        return false;
    bool ok = false;
    int now = version;
    {
        Stmt v(db_, "PRAGMA user_version");
        ok = v.row() && v.ok();
        if (ok)
            now = int(v.int64(0));
    }
    // Early memories of layout 1 did not yet say which document a cancellation refers to.
    bool refers = false;
    if (ok && now == 1) {
        Stmt cols(db_, "SELECT name FROM pragma_table_info('document')");
        while (cols.row())
            refers = refers || cols.text(0) == "refers";
        ok = cols.ok();
    }
    if (ok && now == 1 && !refers)
        ok = exec("ALTER TABLE document ADD COLUMN refers INTEGER NOT NULL DEFAULT 0");
    if (ok && now == 1)
        ok = exec(kMigrate1) && exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    if (ok && exec("COMMIT")) {
        inTxn_ = false;
        return true;
    }
    fail("cannot bring the memory's layout up to date");
    rollback();
    return false;
}

bool Store::prepareAll() {
    auto prep = [&](sqlite3_stmt *&st, const char *sql) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) == SQLITE_OK;
    };
    return (prep(putState_, "UPDATE mt SET state = ? WHERE id = 1") &&
            prep(putItem_, "INSERT OR REPLACE INTO doc_item(n, data) VALUES(?, ?)") &&
            prep(clearItems_, "DELETE FROM doc_item") &&
            prep(putLine_, "INSERT INTO tape(coo, at, bold, line) VALUES(?, ?, ?, ?)") &&
            prep(putDoc_,
                 "INSERT INTO document(coo, kind, at, gross, total, cancelled, refers, ccf, gnf, "
                 "grg, cdc, crz, opened, subtotal, disc, surch, customer_id, customer_name, "
                 "customer_address) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)") &&
            prep(cancelDoc_, "UPDATE document SET cancelled = 1 WHERE id = "
                             "(SELECT MAX(id) FROM document WHERE coo = ? AND kind = ?)") &&
            prep(putZ_, "INSERT INTO fiscal_memory(crz, movement, data) VALUES(?, ?, ?)")) ||
           fail("cannot prepare the memory's statements");
}

Store::~Store() {
    if (inTxn_)
        rollback();
    for (auto *st : {putState_, putItem_, clearItems_, putLine_, putDoc_, cancelDoc_, putZ_, dataVersion_})
        sqlite3_finalize(st);
    sqlite3_close(db_);
}

bool Store::exec(const char *sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail(sql);
}

bool Store::fail(const char *what) {
    error_ = std::string(what) + ": " + sqlite3_errmsg(db_);
    return false;
}

bool Store::begin(bool write) {
    if (inTxn_)
        rollback();
    if (!exec(write ? "BEGIN IMMEDIATE" : "BEGIN"))
        return false;
    inTxn_ = true;
    return true;
}

void Store::rollback() {
    if (inTxn_)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inTxn_ = false;
}

bool Store::dataVersion(int64_t &v) {
    if (!dataVersion_)
        return fail("memory not open");
    const bool ok = sqlite3_step(dataVersion_) == SQLITE_ROW;
    v = ok ? sqlite3_column_int64(dataVersion_, 0) : -1;
    sqlite3_reset(dataVersion_);
    return ok || fail("data_version");
}

bool Store::changed() {
    int64_t v = -1;
    // A fault reading the version counts as a change: the caller reloads and sees the fault.
    return !dataVersion(v) || v != seenVersion_;
}

bool Store::load(ecf::State &s, std::vector<ecf::Item> &items, std::string &error) {
    ecf::State st;
    std::vector<ecf::Item> its;
    {
        Stmt mt(db_, "SELECT state FROM mt WHERE id = 1");
        if (!mt.row()) {
            error = mt.ok() ? "memory damaged: no working memory" : "memory unreadable: " + mt.error();
            return false;
        }
        if (!ecf::loadState(mt.blob(0), st)) {
            error = "memory damaged: working memory unreadable";
            return false;
        }
        Stmt rows(db_, "SELECT n, data FROM doc_item ORDER BY n");
        while (rows.row()) {
            ecf::Item it;
            if (rows.int64(0) != int64_t(its.size()) || !ecf::loadItem(rows.blob(1), it)) {
                error = "memory damaged: item " + std::to_string(its.size() + 1) + " unreadable";
                return false;
            }
            its.push_back(std::move(it));
        }
        if (!rows.ok()) {
            error = "memory unreadable: " + rows.error();
            return false;
        }
    }
    if (std::string why; !ecf::validState(st, its, why)) {
        error = "memory damaged: " + why;
        return false;
    }
    int64_t v = -1;
    if (!dataVersion(v)) {
        error = error_;
        return false;
    }
    seenVersion_ = v;
    s = std::move(st);
    items = std::move(its);
    return true;
}

bool Store::writeItems(const ecf::Effects &fx, const std::vector<ecf::Item> &items) {
    bool ok = true;
    if (fx.clearItems)
        ok = ok && step(clearItems_);
    for (int32_t i : fx.touchedItems) {
        if (!fx.clearItems && i >= 0 && size_t(i) < items.size()) {
            sqlite3_bind_int64(putItem_, 1, i);
            bindBlob(putItem_, 2, ecf::saveItem(items[size_t(i)]));
            ok = ok && step(putItem_);
        }
    }
    return ok;
}

bool Store::writeDocs(const ecf::State &s, const ecf::Effects &fx, const std::string &at) {
    bool ok = true;
    for (const auto &d : fx.docs) {
        int i = 0;
        sqlite3_bind_int64(putDoc_, ++i, d.coo);
        bindText(putDoc_, ++i, d.kind);
        bindText(putDoc_, ++i, at);
        for (int64_t v : {d.gross, d.total, int64_t(d.cancelled), int64_t(d.refers), int64_t(d.ccf),
                          int64_t(d.gnf), int64_t(d.grg), int64_t(d.cdc), int64_t(d.crz)})
            sqlite3_bind_int64(putDoc_, ++i, v);
        bindText(putDoc_, ++i, d.opened);
        for (int64_t v : {d.subtotal, d.disc, d.surch})
            sqlite3_bind_int64(putDoc_, ++i, v);
        bindBlob(putDoc_, ++i, d.customerId);
        bindBlob(putDoc_, ++i, d.customerName);
        bindBlob(putDoc_, ++i, d.customerAddress);
        ok = ok && step(putDoc_);
        if (!ok)
            break;
        const int64_t id = sqlite3_last_insert_rowid(db_);
        if (!d.items.empty()) {
            Stmt put(
                db_,
                "INSERT INTO document_item(doc, n, code, descr, qty, unit, gross, disc, surch, net, slot, "
                "totalizer, cancelled) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            for (const auto &it : d.items) {
                put.int64(1, id).int64(2, it.n).blob(3, it.code).blob(4, it.desc).int64(5, it.qty);
                put.int64(6, it.unit).int64(7, it.gross).int64(8, it.disc).int64(9, it.surch);
                put.int64(10, it.net()).int64(11, it.slot);
                // coupon items name their partial totalizer, receipt entries their non-fiscal one
                put.text(12, d.kind == "CF"
                                 ? ecf::totalizerCode(s, it.slot)
                                 : s.nonFiscal[size_t(std::clamp(it.slot, 0, ecf::kNonFiscal - 1))].name);
                put.int64(13, it.cancelled ? 1 : 0);
                ok = ok && put.done();
            }
        }
        if (!d.payments.empty()) {
            Stmt put(db_,
                     "INSERT INTO document_payment(doc, seq, method, name, amount) VALUES(?, ?, ?, ?, ?)");
            int64_t seq = 0;
            for (const auto &p : d.payments) {
                put.int64(1, id)
                    .int64(2, ++seq)
                    .int64(3, p.method + 1)
                    .blob(4, s.methods[size_t(std::clamp(p.method, 0, ecf::kMethods - 1))].name)
                    .int64(5, p.amount);
                ok = ok && put.done();
            }
        }
    }
    return ok;
}

bool Store::commit(const ecf::State &s, const ecf::Effects &fx, const std::vector<ecf::Item> &items,
                   const ecf::DateTime &now) {
    if (!inTxn_ && !begin(true))
        return false;
    const std::string at = now.iso();
    bool ok = writeItems(fx, items);
    bindBlob(putState_, 1, ecf::saveState(s));
    ok = ok && step(putState_) && sqlite3_changes(db_) == 1;
    for (const auto &l : fx.lines) {
        sqlite3_bind_int64(putLine_, 1, fx.tapeCoo);
        bindText(putLine_, 2, at);
        sqlite3_bind_int(putLine_, 3, l.bold ? 1 : 0);
        bindBlob(putLine_, 4, l.text);
        ok = ok && step(putLine_);
    }
    ok = ok && writeDocs(s, fx, at);
    if (ok && fx.cancelledCoo) {
        sqlite3_bind_int64(cancelDoc_, 1, fx.cancelledCoo);
        bindText(cancelDoc_, 2, fx.cancelledKind);
        ok = step(cancelDoc_) && sqlite3_changes(db_) == 1;
    }
    if (ok && fx.z) {
        // Only ever inserted: a Z number already present is a fault of the memory.
        sqlite3_bind_int64(putZ_, 1, fx.z->crz);
        sqlite3_bind_int64(putZ_, 2, fx.z->movementDate);
        bindBlob(putZ_, 3, ecf::saveZ(*fx.z));
        ok = step(putZ_);
    }
    if (ok && exec("COMMIT")) {
        inTxn_ = false;
        return true;
    }
    if (ok || error_.empty())
        fail("cannot write the memory");
    rollback();
    return false;
}

} // namespace memory
