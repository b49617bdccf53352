#pragma once
// Small helpers over SQLite statements for the memory: every failure is remembered, so a
// loop that stops early is told apart from one that ran out of rows.
#include <cctype>
#include <cstdint>
#include <sqlite3.h>
#include <string>

namespace memory {

inline void bindBlob(sqlite3_stmt *st, int i, const std::string &v) {
    sqlite3_bind_blob(st, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
}

inline void bindText(sqlite3_stmt *st, int i, const std::string &v) {
    sqlite3_bind_text(st, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
}

// Runs a prepared statement that returns no rows and makes it ready for the next use.
inline bool step(sqlite3_stmt *st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

// A file name as a URI that SQLite opens for reading only and never makes anew (the file may
// have gone meanwhile).
inline std::string readOnlyUri(const std::string &path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?mode=ro";
}

class Stmt {
public:
    Stmt(sqlite3 *db, const char *sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK)
            failed_ = true;
    }
    ~Stmt() { sqlite3_finalize(st_); }
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;

    Stmt &int64(int i, int64_t v) {
        if (st_)
            sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    Stmt &blob(int i, const std::string &v) {
        if (st_)
            bindBlob(st_, i, v);
        return *this;
    }
    Stmt &text(int i, const std::string &v) {
        if (st_)
            bindText(st_, i, v);
        return *this;
    }
    // Next row: false at the end or on a fault (then ok() is false).
    bool row() {
        if (failed_ || !st_ || done_)
            return false;
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW)
            return true;
        done_ = true;
        failed_ = rc != SQLITE_DONE;
        return false;
    }
    // Runs a statement without rows, then makes it ready for the next bindings.
    bool done() {
        if (failed_ || !st_)
            return false;
        const int rc = sqlite3_step(st_);
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        failed_ = rc != SQLITE_DONE && rc != SQLITE_ROW;
        return !failed_;
    }
    bool ok() const { return !failed_ && st_; }
    sqlite3_stmt *raw() const { return st_; }
    std::string error() const { return sqlite3_errmsg(db_); }

    int64_t int64(int col) const { return sqlite3_column_int64(st_, col); }
    std::string blob(int col) const {
        const void *p = sqlite3_column_blob(st_, col);
        return p ? std::string(static_cast<const char *>(p), size_t(sqlite3_column_bytes(st_, col)))
                 : std::string();
    }
    std::string text(int col) const { return blob(col); }

private:
    sqlite3 *db_;
    sqlite3_stmt *st_ = nullptr;
    bool failed_ = false, done_ = false;
};

} // namespace memory
