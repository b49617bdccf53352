// The copy of the memories a caller takes away (the binary way to the RFD files), and the
// opening of such a copy.
#include "emulator/memory/OpenMemories.h"
#include "emulator/memory/Sql.h"
#include "emulator/memory/Store.h"

#include <cctype>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

namespace memory {
namespace {

// Rows copied per statement: progress moves, and a program selling meanwhile is never held up.
constexpr int64_t kChunk = 1000;

std::string quoted(const std::string &name) {
    std::string q = "\"";
    for (char c : name)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

bool run(sqlite3 *db, const std::string &sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

// Row by row, not page by page: the copy is laid out from the memory's own schema and filled
// table by table, the signing key's table left empty. So no byte of the private key is ever
// written to the copy, not even to a copy left behind by a run that was killed.
Store::CopyFault Store::copyFile(const std::string &from, const std::string &to,
                                 const std::function<void(int, int)> &progress, std::string &error) {
    sqlite3 *db = nullptr;
    CopyFault fault = CopyFault::None;
    auto failed = [&](CopyFault f, const std::string &what) {
        if (fault == CopyFault::None) {
            fault = f;
            error = what + ": " + (db ? sqlite3_errmsg(db) : "open");
        }
        return false;
    };
    // A new file this process makes meanwhile must not take the identity of the one being read.
    const auto source = fileId(from);
    if (source)
        rememberMemory(&fault, from, *source);
    if (!source ||
        sqlite3_open_v2(to.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK) {
        failed(source ? CopyFault::Target : CopyFault::Source,
               source ? "copy cannot be written" : "memory missing");
    } else {
        sqlite3_busy_timeout(db, 5000);
        // The copy is synced and put in place whole by its caller: no journal of its own.
        bool ok = (run(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF") ||
                   failed(CopyFault::Target, "copy cannot be written"));
        {
            Stmt attach(db, "ATTACH DATABASE ? AS src");
            ok = ok &&
                 (attach.text(1, readOnlyUri(from)).done() || failed(CopyFault::Source, "memory unreadable"));
        }
        // One transaction over the whole copy: it copies one moment of the memory.
        ok = ok && (run(db, "BEGIN") || failed(CopyFault::Source, "memory unreadable"));
        std::vector<std::pair<std::string, std::string>> tables, rest; // name, sql
        int64_t version = 0, total = 0, done = 0;
        if (ok) {
            Stmt schema(db,
                        "SELECT type, name, sql FROM src.sqlite_master WHERE sql IS NOT NULL AND name NOT "
                        "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
            while (schema.row())
                (schema.text(0) == "table" ? tables : rest).emplace_back(schema.text(1), schema.text(2));
            Stmt v(db, "PRAGMA src.user_version");
            ok = schema.ok() && v.row() ? (version = v.int64(0), true)
                                        : failed(CopyFault::Source, "memory unreadable");
        }
        std::vector<std::pair<int64_t, int64_t>> spans; // rowids of each table
        for (const auto &[name, sql] : tables) {
            if (!ok)
                break;
            ok = run(db, sql) || failed(CopyFault::Target, "copy cannot be written");
            Stmt span(db, ("SELECT COALESCE(MIN(rowid), 1), COALESCE(MAX(rowid), 0), COUNT(*) FROM src." +
                           quoted(name))
                              .c_str());
            ok = ok && (span.row() || failed(CopyFault::Source, "memory unreadable"));
            spans.emplace_back(ok ? span.int64(0) : 1, ok ? span.int64(1) : 0);
            if (ok && name != "signing_key")
                total += span.int64(2);
        }
        progress(0, int(std::min<int64_t>(total, INT32_MAX)));
        for (size_t t = 0; ok && t < tables.size(); ++t) {
            const std::string &name = tables[t].first;
            if (name == "signing_key") // the printer's own, never in a copy
                continue;
            const std::string sql = "INSERT INTO main." + quoted(name) + " SELECT * FROM src." +
                                    quoted(name) + " WHERE rowid BETWEEN ? AND ? ORDER BY rowid";
            for (int64_t first = spans[t].first; ok && first <= spans[t].second; first += kChunk) {
                Stmt put(db, sql.c_str());
                ok = put.int64(1, first).int64(2, first + kChunk - 1).done() ||
                     failed(CopyFault::Target, "copy cannot be written");
                done += sqlite3_changes(db);
                progress(int(std::min<int64_t>(done, INT32_MAX)), int(std::min<int64_t>(total, INT32_MAX)));
            }
        }
        for (const auto &[name, sql] : rest)
            ok = ok && (run(db, sql) || failed(CopyFault::Target, "copy cannot be written"));
        ok = ok && (run(db, "PRAGMA main.user_version = " + std::to_string(version)) ||
                    failed(CopyFault::Target, "copy cannot be written"));
        ok = ok && (run(db, "COMMIT") || failed(CopyFault::Target, "copy cannot be written"));
        if (!ok)
            run(db, "ROLLBACK");
        run(db, "DETACH DATABASE src");
        if (ok) {
            Stmt check(db, "PRAGMA quick_check");
            if (!check.row() || check.text(0) != "ok") {
                error = "the copy does not check out";
                fault = CopyFault::Check;
            }
        }
    }
    if (sqlite3_close(db) != SQLITE_OK && fault == CopyFault::None) {
        error = "copy cannot be written: close";
        fault = CopyFault::Target;
    }
    forgetMemory(&fault);
    return fault;
}

std::unique_ptr<Store> Store::openExisting(const std::string &path, std::string &error) {
    sqlite3 *db = nullptr;
    int version = 0;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        Stmt v(db, "PRAGMA user_version");
        if (v.row())
            version = int(v.int64(0));
    }
    sqlite3_close(db);
    if (version < 1) {
        error = "not a printer's memory: " + path;
        return nullptr;
    }
    Refusal refusal = Refusal::None;
    return open(path, ecf::factoryState(), Sync::Off, refusal, error);
}

} // namespace memory
