// One memory file is one printer: damaged files are refused as they are, the fiscal memory
// is only ever added to, and programs sharing a file see each other's every commit.
#include "base/Platform.h"
#include "emulator/memory/Store.h"
#include "tests/emulator/OutsideSql.h"
#include "tests/emulator/Printer.h"
#include "tests/support/Access.h"
#include "tests/support/Child.h"

#include <algorithm>
#include <sqlite3.h>
#ifndef _WIN32
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace emutest {
namespace {

using MemoryFileTest = PrinterTest;

// Sets or clears the file's immutable flag, which stops even the superuser on Linux; false where
// the file system, the rights or the system do not allow it.
bool immutable(const std::string &path, bool on) {
#ifdef _WIN32
    (void)path, (void)on;
    return false;
#else
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
#endif
}

// Each damage is refused at opening with its own error, and the file keeps every byte.
TEST_F(MemoryFileTest, DamagedMemoriesAreRefusedAndLeftAsTheyAre) {
    struct Case {
        const char *what;
        const char *damage; // SQL run on the closed memory; "read-only" makes it read-only
        int32_t error;
    } cases[] = {
        {"no working memory beside Z records", "DELETE FROM mt", 67},
        {"no working memory beside the tape",
         "DROP TRIGGER fiscal_memory_keep_delete; DELETE FROM mt; DELETE FROM fiscal_memory; DELETE FROM "
         "document",
         67},
        {"a table gone", "DROP TABLE document_payment", 67},
        {"an unknown layout version", "PRAGMA user_version = 99", 68},
        {"a layout older than versions", "PRAGMA user_version = 0", 78},
        // the open item reads n;code;description;slot;...: slot 0 becomes 40
        {"an item in a tax slot out of range",
         "UPDATE doc_item SET data = CAST(replace(CAST(data AS TEXT), '4:ITEM0;', '4:ITEM40;') AS BLOB)", 67},
        {"an item count that disagrees with the items", "DELETE FROM doc_item", 67},
        // the ECF number follows the municipality "3550308": 2^32 + 1 must not pass for 1
        {"a number wider than its field",
         "UPDATE mt SET state = CAST(replace(CAST(state AS TEXT), '7:35503081;', '7:35503084294967297;') AS "
         "BLOB)",
         67},
        // the working memory's parts: each must be there, in its place, and read back exactly
        {"a part of the working memory gone", "DELETE FROM mt WHERE id = 3", 67},
        {"a part of the working memory unreadable", "UPDATE mt SET state = CAST('x' AS BLOB) WHERE id = 4",
         67},
        {"a part cut short", "UPDATE mt SET state = substr(state, 1, length(state) - 1) WHERE id = 2", 67},
        {"a part with the start of the next",
         "UPDATE mt SET state = state || (SELECT substr(state, 1, 2) FROM mt WHERE id = 6) WHERE id = 5", 67},
        {"read-only", "read-only", 69},
    };
    const std::string mem = dir.path() + "/mem.sqlite";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
        std::remove(mem.c_str());
        ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
        sellCoupon();
        closeDay();
        ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
        ASSERT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "1,00", "", ""), 1);
        ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
        if (std::string(c.damage) == "read-only") {
            ASSERT_TRUE(testsupport::readOnly(mem, true));
            // The superuser writes to any file unless it is immutable.
            if (!testsupport::readOnlyHolds() && !immutable(mem, true)) {
                testsupport::readOnly(mem, false);
                continue;
            }
        } else {
            ASSERT_EQ(sql(mem, c.damage), SQLITE_OK);
        }
        const std::string before = dir.read("mem.sqlite");
        EXPECT_EQ(Tolvo_AbrePortaSerial(), -5);
        EXPECT_EQ(errorCode(), c.error);
        EXPECT_EQ(Tolvo_NumeroCupom(std::string(8, ' ').data()), 0); // the port stays closed
        EXPECT_TRUE(dir.read("mem.sqlite") == before) << "the refused file was changed";
        immutable(mem, false);
        testsupport::readOnly(mem, false);
    }
}

// A Z number already in the fiscal memory is never overwritten: the reduction fails as a
// fault of the memory and leaves the counters as they were.
TEST_F(MemoryFileTest, ZRecordIsOnlyEverAdded) {
    sellCoupon();
    const std::string mem = dir.path() + "/mem.sqlite";
    ASSERT_EQ(sql(mem, "INSERT INTO fiscal_memory(crz, movement, data) VALUES(1, 20240101, 'earlier')"),
              SQLITE_OK);
    const std::string coo = query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM);
    EXPECT_EQ(Tolvo_ReducaoZ("", ""), 0);
    EXPECT_EQ(errorCode(), 63);
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), coo);
    EXPECT_EQ(sql(mem, "UPDATE fiscal_memory SET data = 'changed'"),
              SQLITE_CONSTRAINT); // the file refuses it
    EXPECT_EQ(sql(mem, "DELETE FROM fiscal_memory"), SQLITE_CONSTRAINT);
}

// A child that sells a coupon at each byte it gets, and answers each with its COO.
int alternateCoupons(const std::vector<std::string> &) {
    if (Tolvo_AbrePortaSerial() != 1)
        return 10;
    int code = 0;
    for (char go = 0; code == 0 && testsupport::channel::read(&go, 1);) {
        char coo[8] = "      ";
        if (Tolvo_AbreCupom(nullptr) != 1 ||
            Tolvo_VendeItem("1", "B", "01", "I", "1", 2, "2,00", "", "") != 1 ||
            Tolvo_FechaCupomResumido("Dinheiro", "") != 1 || Tolvo_NumeroCupom(coo) != 1)
            code = 12;
        if (!testsupport::channel::write(std::string(coo, 6)))
            return 13;
    }
    Tolvo_FechaPortaSerial();
    return code;
}
const testsupport::ChildRole alternating("alternate-coupons", alternateCoupons);

// Two programs on one memory take turns: every coupon gets the next COO, whoever sells it.
TEST_F(MemoryFileTest, TwoProcessesAlternatingCouponsShareTheCounters) {
    constexpr int kTurns = 6;
    testsupport::Child child("alternate-coupons");
    ASSERT_TRUE(child.started());
    std::vector<int> coos;
    for (int i = 0; i < kTurns; ++i) {
        sellCoupon("1,00");
        coos.push_back(int(number(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM)));
        ASSERT_TRUE(child.send("g"));
        char coo[7] = {};
        ASSERT_TRUE(child.receive(coo, 6));
        coos.push_back(std::atoi(coo));
    }
    EXPECT_EQ(child.wait(), 0);
    for (size_t i = 0; i < coos.size(); ++i)
        EXPECT_EQ(coos[i], int(i + 1));
    // both programs' sales are in the one grand total
    EXPECT_EQ(number(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL), kTurns * 100 + kTurns * 200);
}

// The memory keeps the printer's private signing key: nobody but its owner may read it, whether
// the file is new or older than the key.
TEST_F(MemoryFileTest, MemoryIsItsOwnersAlone) {
    const std::string mem = dir.path() + "/mem.sqlite";
    EXPECT_TRUE(testsupport::ownerOnly(mem)) << testsupport::access(mem);

    // A memory made before files were tightened, readable by others but with no key yet.
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    ASSERT_TRUE(testsupport::openToOthers(mem));
    const std::string loose = testsupport::access(mem);
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
    EXPECT_EQ(testsupport::access(mem), loose); // nothing secret in it yet
    sellCoupon();
    closeDay();
    // SQLite gives the journal its memory's mode on POSIX; on Windows what a new file gets.
    EXPECT_EQ(testsupport::access(mem + "-wal"), platform::kWindows ? testsupport::newFileAccess() : loose);
    ASSERT_EQ(RFD_ConvertedaMFD("1"), 1) << errorText();
    for (const char *end : {"", "-wal", "-shm"})
        EXPECT_TRUE(testsupport::ownerOnly(mem + end)) << end << ": " << testsupport::access(mem + end);
}

// What a panel sees through its own connection: the state, the paper as it grows, a cheap
// "anything new" check, and switches it flips for every program on the memory.
TEST_F(MemoryFileTest, WatcherFollowsThePrinterThroughItsOwnConnection) {
    memory::Refusal refusal = memory::Refusal::None;
    std::string why;
    auto panel = memory::Store::open(dir.path() + "/mem.sqlite", ecf::factoryState(), memory::Sync::Full,
                                     refusal, why);
    ASSERT_TRUE(panel) << why;
    ecf::State st;
    std::vector<ecf::Item> items;
    ASSERT_TRUE(panel->snapshot(st, items, why)) << why;
    int64_t last = -1;
    ASSERT_TRUE(panel->tapeLast(last));
    EXPECT_FALSE(panel->changed());

    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("1", "PAO", "01", "I", "2", 2, "0,50", "", ""), 1);
    EXPECT_TRUE(panel->changed());
    ASSERT_TRUE(panel->snapshot(st, items, why)) << why;
    EXPECT_FALSE(panel->changed());
    EXPECT_EQ(st.doc.kind, ecf::Doc::Coupon);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].gross, 100);
    std::vector<memory::TapeLine> lines;
    ASSERT_TRUE(panel->tapeAfter(last, 1000, lines));
    ASSERT_FALSE(lines.empty());
    EXPECT_GT(lines.front().id, last);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const memory::TapeLine &l) {
        return l.text.find("PAO") != std::string::npos;
    }));
    ASSERT_TRUE(panel->tapeAfter(last, 2, lines));
    EXPECT_EQ(lines.size(), 2u);

    ASSERT_TRUE(panel->setSwitch("FimPapel", true));
    EXPECT_EQ(Tolvo_VendeItem("2", "LEITE", "01", "I", "1", 2, "3,00", "", ""), 0);
    EXPECT_EQ(status().st1 & 128, 128);
    ASSERT_TRUE(panel->setSwitch("FimPapel", false));
    EXPECT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    std::map<std::string, bool> switches;
    ASSERT_TRUE(panel->switches(switches));
    EXPECT_EQ(switches.at("FimPapel"), false);
}

} // namespace
} // namespace emutest
