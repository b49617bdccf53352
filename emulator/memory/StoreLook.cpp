// What an audit asks of a memory beyond its records: the layout it is in, and whether its fiscal
// memory really refuses changes. Nothing here writes to the memory's file.
#include "emulator/memory/Sql.h"
#include "emulator/memory/Store.h"

#include <sqlite3.h>
#include <vector>

namespace memory {
namespace {

// One row of fiscal_memory as it is, every column, to tell whether a statement changed it.
bool rowOf(sqlite3 *db, int64_t rowid, std::string &out) {
    Stmt st(db, "SELECT quote(crz) || '|' || quote(movement) || '|' || quote(data) FROM fiscal_memory "
                "WHERE rowid = ?");
    st.int64(1, rowid);
    out = st.row() ? st.text(0) : std::string();
    return st.ok();
}

} // namespace

bool Store::layout(int &version) {
    Stmt st(db_, "PRAGMA user_version");
    version = st.row() ? int(st.int64(0)) : 0;
    return st.ok() || (error_ = "layout unreadable: " + st.error(), false);
}

// The memory's own schema, every table, index and trigger as its file declares them, laid out in
// a database of this process's memory with the fiscal memory's rows: an update and a deletion
// of a Z are tried there, so the guard is judged by what it does, whatever its triggers are named,
// and the file is never written (a read-only copy is audited as well).
bool Store::fiscalMemoryRefuses(bool &updateRefused, bool &deleteRefused) {
    updateRefused = deleteRefused = false;
    std::vector<std::string> ddl;
    {
        Stmt st(db_, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' "
                     "ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 WHEN 'view' THEN 2 ELSE 3 "
                     "END, rowid");
        while (st.row())
            ddl.push_back(st.text(0));
        if (!st.ok())
            return (error_ = "schema unreadable: " + st.error(), false);
    }
    sqlite3 *probe = nullptr;
    struct Closer {
        sqlite3 *&db;
        ~Closer() { sqlite3_close(db); }
    } closer{probe};
    if (sqlite3_open_v2(":memory:", &probe, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK)
        return (error_ = "cannot make the probe", false);
    for (const std::string &sql : ddl)
        if (sqlite3_exec(probe, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return (error_ = "schema does not lay out again: " + std::string(sqlite3_errmsg(probe)), false);
    // The rows as they are, or one of the shape a Z has where there is none yet.
    {
        Stmt from(db_, "SELECT crz, movement, data FROM fiscal_memory ORDER BY rowid");
        Stmt to(probe, "INSERT INTO fiscal_memory(crz, movement, data) VALUES(?, ?, ?)");
        bool any = false;
        while (from.row()) {
            any = true;
            if (!to.int64(1, from.int64(0)).int64(2, from.int64(1)).blob(3, from.blob(2)).done())
                return (error_ = "fiscal memory does not copy: " + to.error(), false);
        }
        if (!from.ok())
            return (error_ = "fiscal memory unreadable: " + from.error(), false);
        if (!any && !to.int64(1, 1).int64(2, 20000101).blob(3, std::string("Z")).done())
            return (error_ = "fiscal memory takes no record: " + to.error(), false);
    }
    int64_t rowid = 0;
    {
        Stmt first(probe, "SELECT min(rowid) FROM fiscal_memory");
        if (!first.row())
            return (error_ = "probe unreadable", false);
        rowid = first.int64(0);
    }
    std::string before, after;
    if (!rowOf(probe, rowid, before))
        return (error_ = "probe unreadable", false);
    const std::string id = std::to_string(rowid);
    sqlite3_exec(
        probe, ("UPDATE fiscal_memory SET movement = movement + 1, data = x'00' WHERE rowid = " + id).c_str(),
        nullptr, nullptr, nullptr);
    updateRefused = rowOf(probe, rowid, after) && after == before;
    sqlite3_exec(probe, ("DELETE FROM fiscal_memory WHERE rowid = " + id).c_str(), nullptr, nullptr, nullptr);
    deleteRefused = rowOf(probe, rowid, after) && !after.empty();
    return true;
}

} // namespace memory
