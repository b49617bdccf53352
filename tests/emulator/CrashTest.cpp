// A process killed in the middle of a long run of coupons leaves a whole memory: the COO
// has no gap and the GT is the sum of the coupons it holds.
#include "tests/emulator/Printer.h"
#include "tests/support/Child.h"

#include <sqlite3.h>
#include <thread>

namespace emutest {
namespace {

using CrashTest = PrinterTest;

// A child that sells until it is killed.
int sellForever(const std::vector<std::string> &) {
    if (Tolvo_AbrePortaSerial() != 1)
        return 2;
    Tolvo_CancelaCupom(); // a coupon the last kill left open
    for (int n = 0;; ++n) {
        Tolvo_AbreCupom(nullptr);
        for (int i = 0; i <= n % 4; ++i)
            Tolvo_VendeItem("1", "ITEM", "01", "I", "1", 2, i % 2 ? "1,25" : "0,10", "", "");
        if (n % 5 == 3)
            Tolvo_CancelaItemGenerico("1");
        Tolvo_FechaCupomResumido("Dinheiro", "");
    }
}
const testsupport::ChildRole selling("sell-forever", sellForever);

struct Documents {
    std::vector<int64_t> coos;
    int64_t couponGross = 0;
};

Documents readDocuments(const std::string &path) {
    Documents d;
    sqlite3 *db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT coo, kind, gross FROM document ORDER BY id", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        d.coos.push_back(sqlite3_column_int64(st, 0));
        if (std::string(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))) == "CF")
            d.couponGross += sqlite3_column_int64(st, 2);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return d;
}

TEST_F(CrashTest, KilledRunLeavesNoGapAndAMatchingGrandTotal) {
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    const int delaysMs[] = {40, 7, 90, 23, 61, 13, 150, 31};
    for (int delay : delaysMs) {
        testsupport::Child child("sell-forever");
        ASSERT_TRUE(child.started());
        // A slow start (a loaded machine, sanitizers) must not end the child before it sold.
        const size_t before = readDocuments(dir.path() + "/mem.sqlite").coos.size();
        for (int wait = 0; wait < 2000 && readDocuments(dir.path() + "/mem.sqlite").coos.size() == before;
             ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        child.kill();
        const int status = child.wait();
        ASSERT_EQ(status, testsupport::Child::kKilled) << "the child stopped by itself: " << status;
    }

    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
    const Documents d = readDocuments(dir.path() + "/mem.sqlite");
    ASSERT_FALSE(d.coos.empty());
    RecordProperty("documents", int(d.coos.size()));
    const int64_t coo = number(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM);
    // Every COO up to the counter has its document, except a coupon still open at the kill.
    const bool open = status().st1 & 2;
    ASSERT_EQ(int64_t(d.coos.size()) + (open ? 1 : 0), coo);
    for (size_t i = 0; i < d.coos.size(); ++i)
        ASSERT_EQ(d.coos[i], int64_t(i + 1));
    if (open) {
        ASSERT_EQ(Tolvo_CancelaCupom(), 1);
    }
    EXPECT_EQ(number(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL),
              readDocuments(dir.path() + "/mem.sqlite").couponGross);
}

// A command whose write fails leaves the open document as the memory has it: the item that
// could not be written is not there for the next command, nor in the coupon's total.
TEST_F(CrashTest, FailedWriteLeavesTheDocumentAsTheMemoryHasIt) {
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("1", "UM", "01", "I", "1", 2, "1,00", "", ""), 1);
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() + "/mem.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db,
                     "CREATE TRIGGER refuse BEFORE INSERT ON tape WHEN CAST(NEW.line AS TEXT) LIKE '%FALHA%' "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(Tolvo_VendeItem("2", "FALHA", "01", "I", "1", 2, "5,00", "", ""), 0);
    EXPECT_EQ(errorCode(), 63);
    ASSERT_EQ(Tolvo_VendeItem("3", "TRES", "01", "I", "1", 2, "2,00", "", ""), 1);
    EXPECT_EQ(query(Tolvo_UltimoItemVendido, TOLVO_LEN_ULTIMO_ITEM), "0002");
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000000300");
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    ASSERT_EQ(sqlite3_open((dir.path() + "/mem.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(CAST(descr AS TEXT), ',') FROM document_item", -1,
                                 &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "UM,TRES");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

} // namespace
} // namespace emutest
