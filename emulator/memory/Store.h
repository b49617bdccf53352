#pragma once
// The printer's non-volatile memories in one SQLite file: working memory (state and the
// open document's items), detail tape, index of documents and fiscal memory (Z records).
// Each command's changes go in one transaction.
#include "emulator/ecf/Ecf.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace memory {

struct TapeLine {
    int32_t coo = 0;
    std::string at; // yyyy-mm-dd hh:mm:ss
    bool bold = false;
    std::string text;
};

class Store {
public:
    // Opens or creates the file (and its folder); nullptr with the reason on failure.
    static std::unique_ptr<Store> open(const std::string &path, std::string &error);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    enum class Loaded { Fresh, Ok, Damaged };
    // Reads the working memory; a fresh file has none yet.
    Loaded load(ecf::State &s, std::vector<ecf::Item> &items);
    // Writes what one command changed; false (and nothing written) on failure.
    bool commit(const ecf::Ecf &e);

    std::vector<ecf::ZRecord> zByNumber(int32_t first, int32_t last);
    std::vector<ecf::ZRecord> zByDate(int32_t first, int32_t last); // movement dates yyyymmdd
    // Detail tape lines: all, by print date (yyyymmdd) or by COO.
    std::vector<TapeLine> tapeAll();
    std::vector<TapeLine> tapeByDate(int32_t first, int32_t last);
    std::vector<TapeLine> tapeByCoo(int32_t first, int32_t last);

private:
    Store() = default;
    bool exec(const char *sql);
    sqlite3_stmt *prepare(const char *sql);
    std::vector<TapeLine> tapeQuery(const char *sql, int64_t a, int64_t b);
    std::vector<ecf::ZRecord> zQuery(const char *sql, int64_t a, int64_t b);

    sqlite3 *db_ = nullptr;
    sqlite3_stmt *putState_ = nullptr, *putItem_ = nullptr, *clearItems_ = nullptr, *putLine_ = nullptr,
                 *putDoc_ = nullptr, *cancelDoc_ = nullptr, *putZ_ = nullptr;
};

} // namespace memory
