// The tape read by day and by COO finds its lines through the table of its runs, and gives
// exactly the lines a reading of the whole tape gives, in tape order: across a COO wrap, on days
// broken up by a clock set back, past runs of other lines shorter and longer than what is read
// past, on odd stamps, on lines another program changed; and the same on a memory of the
// previous layout once it is brought up to date.
#include "emulator/memory/Store.h"
#include "emulator/model/State.h"
#include "tests/emulator/OutsideSql.h"
#include "tests/emulator/Printer.h"

#include <sqlite3.h>
#include <string>
#include <vector>

namespace emutest {
namespace {

const char *const kDay = "CAST(substr(at,1,4) || substr(at,6,2) || substr(at,9,2) AS INTEGER)";

std::string shown(int64_t id, int64_t coo, const std::string &at, bool bold, const std::string &text) {
    return std::to_string(id) + "|" + std::to_string(coo) + "|" + at + "|" + (bold ? "E" : "N") + "|" + text;
}

// The lines of a range as a reading of the whole tape finds them, which is what the printer
// answered before the tape had its indexes.
std::vector<std::string> scanned(const std::string &mem, bool byDay, int64_t first, int64_t last) {
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    std::vector<std::string> out;
    const std::string q = std::string("SELECT id, coo, at, bold, line FROM tape NOT INDEXED WHERE ") +
                          (byDay ? kDay : "coo") + " BETWEEN ? AND ? ORDER BY id";
    EXPECT_EQ(sqlite3_open_v2(mem.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_prepare_v2(db, q.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_bind_int64(st, 1, first);
    sqlite3_bind_int64(st, 2, last);
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [&](int c) {
            const auto *p = reinterpret_cast<const char *>(sqlite3_column_blob(st, c));
            return p ? std::string(p, size_t(sqlite3_column_bytes(st, c))) : std::string();
        };
        out.push_back(shown(sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1), text(2),
                            sqlite3_column_int64(st, 3) != 0, text(4)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

std::vector<std::string> shown(const std::vector<memory::TapeLine> &lines) {
    std::vector<std::string> out;
    for (const auto &l : lines)
        out.push_back(shown(l.id, l.coo, l.at, l.bold, l.text));
    return out;
}

// The download file the printer writes for those lines.
std::string download(const std::string &header, const std::vector<std::string> &lines) {
    std::string out = header + "\n";
    for (const auto &l : lines)
        out += l.substr(l.find('|') + 1) + "\n";
    return out;
}

// Runs of lines put on the tape from outside, after the printer's own: stamps and COOs that
// only a clock set back, a long document or another program leave.
struct TapeRun {
    int32_t coo;
    const char *at;
    int lines;
};
const TapeRun kRuns[] = {
    {20, "2030-05-02 10:00:00", 3},
    {0, "2030-05-03 10:00:00", 64}, // the clock forward, then back: as many lines as are read past
    {20, "2030-05-02 10:05:00", 3},
    {0, "2030-05-03 10:10:00", 65}, // one more than that
    {21, "2030-05-02 10:15:00", 3},
    {22, "2030-05-01 09:00:00", 200}, // set back further, a long document (65 lines moved below)
    {23, "2030-05-02 11:00:00", 2},
    {24, "", 1},
    {24, "garbage", 1},
    {24, "2030-05", 1},
    {25, "2030-05-02 23:59:59", 1}, // a document across midnight
    {25, "2030-05-03 00:00:00", 1},
};

// Lines another program put in, changed or took out in the middle of the tape, each where a
// read has gone past more lines than it reads past and must find the next ones from the table
// of runs: 65 lines put between two halves of a run (ids left free for them), 65 lines of a
// long run moved to another COO and day, the line after 65 others taken out.
const char *const kTampering = R"(
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9)
    INSERT INTO tape(id, coo, at, bold, line) SELECT 100000 + i, 28, '2030-05-06 10:00:00', 0, 'A' FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9)
    INSERT INTO tape(id, coo, at, bold, line) SELECT 200000 + i, 28, '2030-05-06 10:00:00', 0, 'B' FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 64)
    INSERT INTO tape(id, coo, at, bold, line) SELECT 150000 + i, 29, '2030-05-07 10:00:00', 0, 'C' FROM n;
UPDATE tape SET coo = 30, at = '2030-05-08 10:00:00'
    WHERE coo = 22 AND id - (SELECT min(id) FROM tape WHERE coo = 22) BETWEEN 50 AND 114;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 69)
    INSERT INTO tape(coo, at, bold, line)
    SELECT CASE WHEN i < 2 OR i >= 67 THEN 31 ELSE 32 END,
           CASE WHEN i < 2 OR i >= 67 THEN '2030-05-09 10:00:00' ELSE '2030-05-10 10:00:00' END, 0, 'D' FROM n;
DELETE FROM tape WHERE id = (SELECT max(id) FROM tape) - 2;
)";

class TapeRangeTest : public PrinterTest, public ::testing::WithParamInterface<bool> {
protected:
    std::string mem() const { return dir.path() + "/mem.sqlite"; }

    // Coupons on both sides of a COO wrap, then the runs above; from the previous layout when
    // the test is so named, brought up to date by the next opening.
    void SetUp() override {
        PrinterTest::SetUp();
        sellCoupon(); // COO 1
        sellCoupon();
        editState([](ecf::State &s) { s.c.coo = 999997; });
        for (int i = 0; i < 5; ++i) // COO 999998, 999999, then 1, 2, 3 of the next lap
            sellCoupon();
        std::string date(TOLVO_LEN_DATA, ' '), time(TOLVO_LEN_HORA, ' ');
        ASSERT_EQ(Tolvo_DataHoraImpressora(date.data(), time.data()), 1);
        today = std::stoi(date.substr(6, 4) + date.substr(3, 2) + date.substr(0, 2));
        ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
        std::string add = "BEGIN; ";
        for (const TapeRun &r : kRuns)
            for (int n = 0; n < r.lines; ++n)
                add += "INSERT INTO tape(coo, at, bold, line) VALUES(" + std::to_string(r.coo) + ", '" +
                       r.at + "', " + std::to_string(n == 0) + ", 'LINHA " + std::to_string(n) + "'); ";
        ASSERT_EQ(sql(mem(), add + kTampering + "COMMIT;"), SQLITE_OK);
        if (GetParam()) {
            ASSERT_EQ(sql(mem(),
                          "DROP TRIGGER tape_run_added; DROP TRIGGER tape_run_changed; "
                          "DROP TRIGGER tape_run_removed; DROP TABLE tape_run; PRAGMA user_version = 5"),
                      SQLITE_OK);
            before = everyRange();
        }
        ASSERT_EQ(Tolvo_AbrePortaSerial(), 1) << errorText();
        ASSERT_EQ(userVersion(mem()), memory::kSchemaVersion);
        memory::Refusal refusal;
        std::string why;
        store = memory::Store::open(mem(), ecf::factoryState(), memory::Sync::Full, refusal, why);
        ASSERT_TRUE(store) << why;
    }
    void TearDown() override {
        store.reset();
        PrinterTest::TearDown();
    }

    std::vector<int64_t> days() const {
        return {0,        203005,   today,    20300430, 20300501, 20300502, 20300503,
                20300504, 20300506, 20300507, 20300508, 20300509, 20300510, 99999999};
    }
    static std::vector<int64_t> coos() {
        return {0, 1, 2, 3, 20, 21, 22, 25, 26, 28, 29, 30, 31, 32, 999998, 999999};
    }

    // Every range of the values above, by day and by COO, as the whole tape gives it.
    std::vector<std::vector<std::string>> everyRange() const {
        std::vector<std::vector<std::string>> all;
        for (bool byDay : {true, false}) {
            const auto values = byDay ? days() : coos();
            for (size_t a = 0; a < values.size(); ++a)
                for (size_t b = a; b < values.size(); ++b)
                    all.push_back(scanned(mem(), byDay, values[a], values[b]));
        }
        return all;
    }

    int32_t today = 0;
    std::unique_ptr<memory::Store> store;
    std::vector<std::vector<std::string>> before; // of the previous layout, before it was opened
};

TEST_P(TapeRangeTest, EveryRangeGivesTheLinesOfTheWholeTapeInItsOrder) {
    std::vector<std::vector<std::string>> got;
    size_t nonEmpty = 0;
    for (bool byDay : {true, false}) {
        const auto values = byDay ? days() : coos();
        for (size_t a = 0; a < values.size(); ++a)
            for (size_t b = a; b < values.size(); ++b) {
                const int32_t first = int32_t(values[a]), last = int32_t(values[b]);
                SCOPED_TRACE((byDay ? "days " : "COOs ") + std::to_string(first) + ".." +
                             std::to_string(last));
                std::vector<memory::TapeLine> lines;
                ASSERT_TRUE(byDay ? store->tapeByDate(first, last, lines)
                                  : store->tapeByCoo(first, last, lines))
                    << store->lastError();
                got.push_back(shown(lines));
                EXPECT_EQ(got.back(), scanned(mem(), byDay, first, last));
                nonEmpty += !lines.empty();
            }
    }
    EXPECT_GT(nonEmpty, got.size() / 2) << "most ranges hold lines";
    if (GetParam()) {
        EXPECT_EQ(got, before) << "the same lines as the previous layout gave";
    }

    // A reader that stops early stops at the line it asked for.
    std::vector<std::string> firstTwo;
    ASSERT_TRUE(store->forEachTapeLine(memory::Store::Span::Coos, 20, 20, [&](const memory::TapeLine &l) {
        firstTwo.push_back(shown(l.id, l.coo, l.at, l.bold, l.text));
        return firstTwo.size() < 2;
    }));
    const auto twenty = scanned(mem(), false, 20, 20);
    EXPECT_EQ(firstTwo, std::vector<std::string>(twenty.begin(), twenty.begin() + 2));
}

// Through the C API: a day broken up by the clock, and COOs of both laps.
TEST_P(TapeRangeTest, DownloadsByDayAndByCooAcrossTheWrap) {
    ASSERT_EQ(Tolvo_DownloadMFD("mfd.txt", "0", "", "", ""), 1);
    const std::string whole = dir.read("mfd.txt");
    const std::string header = whole.substr(0, whole.find('\n'));
    const struct {
        const char *kind, *first, *last;
        bool byDay;
        int64_t from, to;
        size_t lines;
    } cases[] = {
        {"1", "02/05/2030", "02/05/2030", true, 20300502, 20300502, 3 + 3 + 3 + 2 + 1},
        {"1", "01/05/2030", "03/05/2030", true, 20300501, 20300503, 3 + 64 + 3 + 65 + 3 + 135 + 2 + 2},
        {"2", "1", "2", false, 1, 2, 0}, // the first two coupons and the two after the wrap
        {"2", "999999", "999999", false, 999999, 999999, 0},
        {"2", "20", "22", false, 20, 22, 3 + 3 + 3 + 135},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.first + ".." + c.last);
        ASSERT_EQ(Tolvo_DownloadMFD("part.txt", c.kind, c.first, c.last, ""), 1) << errorText();
        const auto expected = scanned(mem(), c.byDay, c.from, c.to);
        if (c.lines) {
            EXPECT_EQ(expected.size(), c.lines);
        }
        EXPECT_EQ(dir.read("part.txt"), download(header, expected));
    }
    // COOs 1 and 2 of both laps: lines of the first coupons, none of the wrap's last ones, lines
    // of the coupons after it.
    const auto both = scanned(mem(), false, 1, 2);
    const auto lap1 = scanned(mem(), false, 999998, 999999);
    ASSERT_FALSE(both.empty());
    ASSERT_FALSE(lap1.empty());
    EXPECT_LT(std::stoll(both.front()), std::stoll(lap1.front()));
    EXPECT_GT(std::stoll(both.back()), std::stoll(lap1.back()));
}

INSTANTIATE_TEST_SUITE_P(Layouts, TapeRangeTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "FromLayout5" : "AsMade"; });

} // namespace
} // namespace emutest
