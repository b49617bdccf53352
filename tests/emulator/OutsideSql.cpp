/*
 * Reads and writes the memory file through SQLite directly, outside the library. Each call opens
 * its own connection, waits up to two seconds on a lock, and closes the connection before
 * returning.
 */
#include "tests/emulator/OutsideSql.h"

#include <sqlite3.h>

namespace emutest {

int sql(const std::string &path, const std::string &statement) {
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return SQLITE_CANTOPEN;
    sqlite3_busy_timeout(db, 2000);
    const int rc = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

int userVersion(const std::string &path) {
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    // This stays at -1 when open, prepare or step fails.
    int v = -1;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

} // namespace emutest
