#include "emulator/memory/Store.h"

#include <filesystem>
#include <sqlite3.h>

namespace memory {
namespace {

const char *const kSchema = R"(
CREATE TABLE IF NOT EXISTS mt(id INTEGER PRIMARY KEY CHECK(id = 1), state BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS doc_item(n INTEGER PRIMARY KEY, data BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS tape(id INTEGER PRIMARY KEY, coo INTEGER NOT NULL, at TEXT NOT NULL,
                                bold INTEGER NOT NULL, line BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS document(id INTEGER PRIMARY KEY, coo INTEGER NOT NULL, kind TEXT NOT NULL,
                                    at TEXT NOT NULL, gross INTEGER NOT NULL, total INTEGER NOT NULL,
                                    cancelled INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS fiscal_memory(crz INTEGER PRIMARY KEY, movement INTEGER NOT NULL, data BLOB NOT NULL);
)";

void bindText(sqlite3_stmt *st, int i, const std::string &v) {
    sqlite3_bind_blob(st, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
}

std::string column(sqlite3_stmt *st, int i) {
    const void *p = sqlite3_column_blob(st, i);
    return p ? std::string(static_cast<const char *>(p), size_t(sqlite3_column_bytes(st, i))) : std::string();
}

bool step(sqlite3_stmt *st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

} // namespace

std::unique_ptr<Store> Store::open(const std::string &path, std::string &error) {
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    std::unique_ptr<Store> s(new Store);
    if (sqlite3_open_v2(path.c_str(), &s->db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = s->db_ ? sqlite3_errmsg(s->db_) : "sqlite3_open";
        return nullptr;
    }
    sqlite3_busy_timeout(s->db_, 2000);
    // WAL keeps a commit to one append and one sync; FULL syncs it, as a fiscal memory must.
    if (!s->exec("PRAGMA journal_mode=WAL") || !s->exec("PRAGMA synchronous=FULL") || !s->exec(kSchema)) {
        error = sqlite3_errmsg(s->db_);
        return nullptr;
    }
    s->putState_ = s->prepare("INSERT OR REPLACE INTO mt(id, state) VALUES(1, ?)");
    s->putItem_ = s->prepare("INSERT OR REPLACE INTO doc_item(n, data) VALUES(?, ?)");
    s->clearItems_ = s->prepare("DELETE FROM doc_item");
    s->putLine_ = s->prepare("INSERT INTO tape(coo, at, bold, line) VALUES(?, ?, ?, ?)");
    s->putDoc_ = s->prepare("INSERT INTO document(coo, kind, at, gross, total) VALUES(?, ?, ?, ?, ?)");
    s->cancelDoc_ = s->prepare("UPDATE document SET cancelled = 1 WHERE id = "
                               "(SELECT MAX(id) FROM document WHERE coo = ? AND kind IN ('CF', 'CN'))");
    s->putZ_ = s->prepare("INSERT OR REPLACE INTO fiscal_memory(crz, movement, data) VALUES(?, ?, ?)");
    if (!s->putState_ || !s->putItem_ || !s->clearItems_ || !s->putLine_ || !s->putDoc_ || !s->cancelDoc_ ||
        !s->putZ_) {
        error = sqlite3_errmsg(s->db_);
        return nullptr;
    }
    return s;
}

Store::~Store() {
    for (auto *st : {putState_, putItem_, clearItems_, putLine_, putDoc_, cancelDoc_, putZ_})
        sqlite3_finalize(st);
    sqlite3_close(db_);
}

bool Store::exec(const char *sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3_stmt *Store::prepare(const char *sql) {
    sqlite3_stmt *st = nullptr;
    return sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK ? st : nullptr;
}

Store::Loaded Store::load(ecf::State &s, std::vector<ecf::Item> &items) {
    sqlite3_stmt *st = prepare("SELECT state FROM mt WHERE id = 1");
    if (!st)
        return Loaded::Damaged;
    const int rc = sqlite3_step(st);
    bool ok = rc == SQLITE_ROW && ecf::loadState(column(st, 0), s);
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE)
        return Loaded::Fresh;
    if (!ok)
        return Loaded::Damaged;
    items.clear();
    st = prepare("SELECT data FROM doc_item ORDER BY n");
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        ecf::Item it;
        if (!ecf::loadItem(column(st, 0), it))
            ok = false;
        items.push_back(std::move(it));
    }
    sqlite3_finalize(st);
    return ok ? Loaded::Ok : Loaded::Damaged;
}

bool Store::commit(const ecf::Ecf &e) {
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    bool ok = true;
    const ecf::Effects &fx = e.fx;
    const std::string at = e.now.iso();
    if (fx.clearItems)
        ok = ok && step(clearItems_);
    for (int32_t i : fx.touchedItems) {
        if (!fx.clearItems && i >= 0 && size_t(i) < e.items.size()) {
            sqlite3_bind_int64(putItem_, 1, i);
            bindText(putItem_, 2, ecf::saveItem(e.items[size_t(i)]));
            ok = ok && step(putItem_);
        }
    }
    bindText(putState_, 1, ecf::saveState(e.s));
    ok = ok && step(putState_);
    for (const auto &l : fx.lines) {
        sqlite3_bind_int64(putLine_, 1, fx.tapeCoo);
        bindText(putLine_, 2, at);
        sqlite3_bind_int(putLine_, 3, l.bold ? 1 : 0);
        bindText(putLine_, 4, l.text);
        ok = ok && step(putLine_);
    }
    if (fx.cancelledCoo) {
        sqlite3_bind_int64(cancelDoc_, 1, fx.cancelledCoo);
        ok = ok && step(cancelDoc_);
    }
    for (const auto &d : fx.docs) {
        sqlite3_bind_int64(putDoc_, 1, d.coo);
        bindText(putDoc_, 2, d.kind);
        bindText(putDoc_, 3, at);
        sqlite3_bind_int64(putDoc_, 4, d.gross);
        sqlite3_bind_int64(putDoc_, 5, d.total);
        ok = ok && step(putDoc_);
    }
    if (fx.z) {
        sqlite3_bind_int64(putZ_, 1, fx.z->crz);
        sqlite3_bind_int64(putZ_, 2, fx.z->movementDate);
        bindText(putZ_, 3, ecf::saveZ(*fx.z));
        ok = ok && step(putZ_);
    }
    if (ok && exec("COMMIT"))
        return true;
    exec("ROLLBACK");
    return false;
}

std::vector<ecf::ZRecord> Store::zQuery(const char *sql, int64_t a, int64_t b) {
    std::vector<ecf::ZRecord> out;
    sqlite3_stmt *st = prepare(sql);
    if (!st)
        return out;
    sqlite3_bind_int64(st, 1, a);
    sqlite3_bind_int64(st, 2, b);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ecf::ZRecord z;
        if (ecf::loadZ(column(st, 0), z))
            out.push_back(std::move(z));
    }
    sqlite3_finalize(st);
    return out;
}

std::vector<ecf::ZRecord> Store::zByNumber(int32_t first, int32_t last) {
    return zQuery("SELECT data FROM fiscal_memory WHERE crz BETWEEN ? AND ? ORDER BY crz", first, last);
}

std::vector<ecf::ZRecord> Store::zByDate(int32_t first, int32_t last) {
    return zQuery("SELECT data FROM fiscal_memory WHERE movement BETWEEN ? AND ? ORDER BY crz", first, last);
}

std::vector<TapeLine> Store::tapeQuery(const char *sql, int64_t a, int64_t b) {
    std::vector<TapeLine> out;
    sqlite3_stmt *st = prepare(sql);
    if (!st)
        return out;
    sqlite3_bind_int64(st, 1, a);
    sqlite3_bind_int64(st, 2, b);
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back(
            {sqlite3_column_int(st, 0), column(st, 1), sqlite3_column_int(st, 2) != 0, column(st, 3)});
    sqlite3_finalize(st);
    return out;
}

std::vector<TapeLine> Store::tapeAll() {
    return tapeQuery("SELECT coo, at, bold, line FROM tape WHERE ? <= ? ORDER BY id", 0, 0);
}

std::vector<TapeLine> Store::tapeByDate(int32_t first, int32_t last) {
    // at is "yyyy-mm-dd ..."; compare its date part as yyyymmdd
    return tapeQuery("SELECT coo, at, bold, line FROM tape WHERE CAST(substr(at,1,4) || substr(at,6,2) || "
                     "substr(at,9,2) AS INTEGER) BETWEEN ? AND ? ORDER BY id",
                     first, last);
}

std::vector<TapeLine> Store::tapeByCoo(int32_t first, int32_t last) {
    return tapeQuery("SELECT coo, at, bold, line FROM tape WHERE coo BETWEEN ? AND ? ORDER BY id", first,
                     last);
}

} // namespace memory
