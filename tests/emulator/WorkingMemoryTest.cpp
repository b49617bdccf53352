// The working memory is kept in parts and a command stores only the parts it changed: what
// it did not store must still be what the memory holds, through refusals, failed writes and
// other programs' commits.
#include "emulator/memory/Store.h"
#include "tests/emulator/OutsideSql.h"
#include "tests/emulator/Printer.h"

#include <sqlite3.h>

namespace emutest {
namespace {

using WorkingMemoryTest = PrinterTest;

// The parts written since the trigger was put in, in order, and forgotten.
std::vector<int> partsWritten(const std::string &mem) {
    std::vector<int> ids;
    sqlite3 *db = nullptr;
    sqlite3_open(mem.c_str(), &db);
    sqlite3_exec(
        db, "SELECT id FROM written ORDER BY rowid",
        [](void *out, int, char **v, char **) {
            static_cast<std::vector<int> *>(out)->push_back(std::stoi(v[0]));
            return 0;
        },
        &ids, nullptr);
    sqlite3_exec(db, "DELETE FROM written", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ids;
}

// The working memory as another program reads it from the file.
std::string stateOnDisk(const std::string &mem) {
    std::string why;
    auto store = memory::Store::openExisting(mem, why);
    ecf::State s;
    std::vector<ecf::Item> items;
    if (!store || !store->begin(false) || !store->load(s, items, why))
        return "unreadable: " + why;
    std::string text = ecf::saveState(s);
    for (const auto &i : items)
        text += "|" + ecf::saveItem(i);
    return text;
}

TEST_F(WorkingMemoryTest, ItemSoldStoresTheDocumentAndTheItemNumberOnly) {
    const std::string mem = dir.path() + "/mem.sqlite";
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(sql(mem, "CREATE TABLE written(id INTEGER); CREATE TRIGGER note_written AFTER UPDATE ON mt "
                       "BEGIN INSERT INTO written VALUES(new.id); END"),
              SQLITE_OK);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "1,00", "", ""), 1);
    EXPECT_EQ(partsWritten(mem), (std::vector<int>{3, 5, 3, 5, 3, 5}));
    ASSERT_EQ(Tolvo_NumeroCupom(std::string(8, ' ').data()), 1);
    EXPECT_EQ(partsWritten(mem), std::vector<int>{}) << "a query writes nothing";
    ASSERT_EQ(Tolvo_VendeItem("1", "A", "99", "I", "1", 2, "1,00", "", ""), -2);
    EXPECT_EQ(partsWritten(mem), std::vector<int>{}) << "a refusal writes nothing";
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    EXPECT_FALSE(partsWritten(mem).empty());

    const std::string before = stateOnDisk(mem);
    reopen();
    EXPECT_EQ(stateOnDisk(mem), before);
    EXPECT_EQ(query(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL), "000000000000000300");
}

// A write that fails after some parts went out leaves none of them: the next commands store
// what they change on top of what the memory held, never on top of what was lost.
TEST_F(WorkingMemoryTest, FailedWriteThenMoreCommandsAddUpOnTheDisk) {
    const std::string mem = dir.path() + "/mem.sqlite";
    ASSERT_EQ(sql(mem, "CREATE TRIGGER break_tape BEFORE INSERT ON tape WHEN CAST(new.line AS TEXT) LIKE "
                       "'%QUEBRA%' BEGIN SELECT RAISE(ABORT, 'broken'); END"),
              SQLITE_OK);
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("1", "BOM", "01", "I", "1", 2, "1,00", "", ""), 1);
    EXPECT_EQ(Tolvo_VendeItem("2", "QUEBRA", "01", "I", "1", 2, "5,00", "", ""), 0);
    EXPECT_EQ(errorCode(), 63);
    ASSERT_EQ(Tolvo_VendeItem("3", "BOM", "01", "I", "1", 2, "2,00", "", ""), 1);
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000000300");
    const std::string live = stateOnDisk(mem);
    reopen();
    EXPECT_EQ(stateOnDisk(mem), live);
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000000300");
    EXPECT_EQ(Tolvo_CancelaItemGenerico("2"), 1) << "the second item is the one of 2,00";
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000000100");
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    reopen();
    EXPECT_EQ(query(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL), "000000000000000300");
}

// Another program commits between two commands: the next command reads the memory again and
// stores its parts on top of the other program's, also a part both of them changed.
TEST_F(WorkingMemoryTest, AnotherProgramsCommitIsKept) {
    const std::string mem = dir.path() + "/mem.sqlite";
    // Another program names a department: the programming's part.
    auto otherNames = [&](size_t department, const char *name) {
        memory::Refusal refusal;
        std::string why;
        auto other = memory::Store::open(mem, ecf::factoryState(), memory::Sync::Full, refusal, why);
        ASSERT_TRUE(other) << why;
        ecf::State s;
        std::vector<ecf::Item> items;
        ASSERT_TRUE(other->begin(true));
        ASSERT_TRUE(other->load(s, items, why)) << why;
        s.departments[department] = name;
        ASSERT_TRUE(other->commit(s, ecf::Effects{}, items, ecf::localNow(0))) << other->lastError();
    };
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "1,00", "", ""), 1);
    otherNames(3, "FRIOS"); // a part the item never touches
    ASSERT_EQ(Tolvo_VendeItem("2", "B", "01", "I", "1", 2, "2,00", "", ""), 1);
    reopen();
    EXPECT_NE(stateOnDisk(mem).find("5:FRIOS"), std::string::npos);
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000000300");
    // Closing the coupon adds to the payment method's day, in the programming's part: written on
    // top of what the memory holds, the other program's new name stays.
    otherNames(4, "PADARIA");
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    EXPECT_NE(stateOnDisk(mem).find("5:FRIOS"), std::string::npos);
    EXPECT_NE(stateOnDisk(mem).find("7:PADARIA"), std::string::npos);
    EXPECT_EQ(query(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL), "000000000000000300");
}

} // namespace
} // namespace emutest
