// Memories of older layouts: brought up to date when they are opened, never refused or reset
// for their age, and their documents go on into files that add up.
#include "emulator/memory/Store.h"
#include "emulator/model/State.h"
#include "tests/emulator/Books.h"
#include "tests/emulator/OutsideSql.h"
#include "tests/emulator/checker/LayoutChecker.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <sqlite3.h>
#include <thread>

namespace emutest {
namespace {

namespace fs = std::filesystem;

// Layout 4 as it was: the working memory in one row, its parts one after the other.
const char *const kLayout4 =
    "CREATE TABLE whole(id INTEGER PRIMARY KEY CHECK(id = 1), state BLOB NOT NULL); "
    "INSERT INTO whole SELECT 1, CAST(group_concat(CAST(state AS TEXT), '') AS BLOB) "
    "FROM (SELECT state FROM mt ORDER BY id); DROP TABLE mt; ALTER TABLE whole RENAME TO mt; "
    "PRAGMA user_version = 4; ";
// Layout 3 besides: documents without the Z of their day, items without their rounding.
const char *const kLayout3 = "DROP INDEX document_by_reduction; ALTER TABLE document DROP COLUMN reduction; "
                             "ALTER TABLE document_item DROP COLUMN truncated; PRAGMA user_version = 3";
// Layout 2 besides: items without their shares of the subtotal adjustments, owner data
// without the municipality code and with the old sample registration.
const char *const kLayout2 =
    "; ALTER TABLE document_item DROP COLUMN sub_disc; ALTER TABLE document_item DROP COLUMN sub_surch; "
    "UPDATE mt SET state = CAST(replace(replace(CAST(state AS TEXT), '7:3550308', ''), "
    "'15:110.042.490.114', '15:123.456.789.012') AS BLOB); PRAGMA user_version = 2";
// Layout 1 besides: no customer address, no signing key, no index by COO.
const char *const kLayout1 = "; DROP INDEX document_by_coo; DROP TABLE signing_key; "
                             "ALTER TABLE document DROP COLUMN customer_address; PRAGMA user_version = 1";

// Layout 6 as it was, the first step down from today's: no field faults nor mechanics.
const char *const kLayout6 = "DROP TABLE fault; DROP TABLE mechanics; PRAGMA user_version = 6; ";
// Layout 5 besides: the tape without the table of its runs.
const char *const kLayout5 = "DROP TRIGGER tape_run_added; DROP TRIGGER tape_run_changed; "
                             "DROP TRIGGER tape_run_removed; DROP TABLE tape_run; PRAGMA user_version = 5; ";

std::string ddmmyyyy(int32_t ymd) {
    const std::string d = std::to_string(ymd);
    return d.substr(6, 2) + d.substr(4, 2) + d.substr(0, 4);
}

using LayoutTest = BooksTest;

// A coupon with subtotal adjustments sold on an older layout: once the memory is opened, its
// items carry the shares the totals took, the owner has a municipality and a valid IE, and
// the day's files add up.
TEST_F(LayoutTest, OlderMemoriesMigratedAndTheirFilesAddUp) {
    const std::string mem = dir.path() + "/mem.sqlite";
    const struct {
        const char *what;
        std::string downgrade;
    } layouts[] = {{"layout 6", std::string(kLayout6)},
                   {"layout 5", std::string(kLayout6) + kLayout5},
                   {"layout 4", std::string(kLayout6) + kLayout5 + kLayout4},
                   {"layout 3", std::string(kLayout6) + kLayout5 + kLayout4 + kLayout3},
                   {"layout 2", std::string(kLayout6) + kLayout5 + kLayout4 + kLayout3 + kLayout2},
                   {"layout 1", std::string(kLayout6) + kLayout5 + kLayout4 + kLayout3 + kLayout2 + kLayout1},
                   {"layout 1 without the reference column",
                    std::string(kLayout6) + kLayout5 + kLayout4 + kLayout3 + kLayout2 + kLayout1 +
                        "; ALTER TABLE document DROP COLUMN refers"}};
    for (const auto &l : layouts) {
        SCOPED_TRACE(l.what);
        ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
        std::remove(mem.c_str());
        fs::remove_all("rfd");
        ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
        ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
        ASSERT_EQ(Tolvo_VendeItem("1", "PAO", "01", "I", "3", 2, "1,11", "", ""), 1);
        ASSERT_EQ(Tolvo_VendeItem("2", "LEITE", "FF", "I", "1", 2, "4,45", "", ""), 1);
        ASSERT_EQ(Tolvo_VendeItem("3", "OVOS", "II", "I", "1", 2, "7,77", "", ""), 1);
        ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("D", "$", "1,00"), 1);
        ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("A", "%", "3,33"), 1);
        ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
        ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
        ASSERT_EQ(sql(mem, l.downgrade), SQLITE_OK);
        ASSERT_NE(userVersion(mem), memory::kSchemaVersion);

        ASSERT_EQ(Tolvo_AbrePortaSerial(), 1) << errorText();
        EXPECT_EQ(userVersion(mem), memory::kSchemaVersion);
        std::string cnpj(18, ' '), ie(15, ' ');
        ASSERT_EQ(Tolvo_CGC_IE(cnpj.data(), ie.data()), 1);
        EXPECT_STREQ(ie.c_str(), "110.042.490.114");
        ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
        const auto zs = reductions();
        ASSERT_EQ(zs.size(), 1u);
        const std::string day = ddmmyyyy(zs.front().movementDate);

        ASSERT_EQ(Tolvo_DownloadMFD("mfd.txt", "0", "", "", ""), 1);
        ASSERT_EQ(Tolvo_GeraRegistrosSpedMFD("mfd.txt", "sped.txt", day.c_str(), day.c_str(), "A", "", "",
                                             "1,65", "7,60"),
                  1)
            << errorText();
        const auto sped = checker::checkSped("sped.txt");
        for (const auto &e : sped.errors)
            ADD_FAILURE() << "SPED: " << e;
        EXPECT_EQ((*sped.of("0000").front())["11"], "3550308");

        const int month = zs.front().movementDate / 100 % 100, year = zs.front().movementDate / 10000;
        ASSERT_EQ(Tolvo_RelatorioSintegraMFD(28, "Sintegra.txt", std::to_string(month).c_str(),
                                             std::to_string(year).c_str(), "LMN", "Rua Principal", "0", "",
                                             "Centro", "", "01001000", "", "", ""),
                  1);
        for (const auto &e : checker::checkSintegra("Sintegra.txt", month, year).errors)
            ADD_FAILURE() << "Sintegra: " << e;

        ASSERT_EQ(RFD_ConvertedaMFD("1"), 1) << errorText();
        std::set<std::string> names;
        for (const auto &f : fs::directory_iterator("rfd"))
            names.insert(f.path().filename().string());
        ASSERT_EQ(names.size(), 2u); // the day's file and the public key
        const auto rfd = checker::checkRfd("rfd/" + *names.begin(), pemFile());
        for (const auto &e : rfd.errors)
            ADD_FAILURE() << "RFD: " << e;
        EXPECT_EQ(rfd.of("E14").size(), 1u);
    }
}

// A coupon left open in a memory of layout 4 (the working memory in one row) goes on after the
// memory is brought up to date: its items, its subtotal and the day are all there.
TEST_F(LayoutTest, Layout4OpenCouponGoesOn) {
    const std::string mem = dir.path() + "/mem.sqlite";
    sellCoupon("4,00");
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "1,50", "", ""), 1);
    ASSERT_EQ(Tolvo_VendeItem("2", "B", "01", "I", "2", 2, "1,00", "", ""), 1);
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    ASSERT_EQ(sql(mem, std::string(kLayout6) + kLayout5 + kLayout4), SQLITE_OK);
    ASSERT_EQ(userVersion(mem), 4);

    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1) << errorText();
    EXPECT_EQ(userVersion(mem), memory::kSchemaVersion);
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000000350");
    ASSERT_EQ(Tolvo_VendeItem("3", "C", "01", "I", "1", 2, "0,50", "", ""), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    reopen();
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), "000002");
    EXPECT_EQ(query(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL), "000000000000000800");
}

// A memory of layout 3 (documents found only by COO, items without their rounding, counters an
// older version let past their end): at opening its documents get the Z of their day, each
// item the rounding or truncation its value shows, and its counters fold as the printer wraps.
TEST_F(LayoutTest, Layout3MigratedWithItsDaysRoundingAndCounters) {
    const std::string mem = dir.path() + "/mem.sqlite";
    dir.write("Tolvo.ini", "[Sistema]\nPathRFD=rfd\n[Emulador]\nMemoria=mem.sqlite\nIntervencaoTecnica=1\n"
                           "AjusteRelogio=" +
                               std::to_string(clockShift) + "\n");
    ASSERT_EQ(Tolvo_ProgramaTruncamento(), 1);
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "F", "1,5", 2, "0,33", "", ""), 1); // 0,495 -> 0,49
    ASSERT_EQ(Tolvo_VendeItem("2", "B", "01", "I", "1", 2, "1,00", "", ""), 1);   // 1,00 either way
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    ASSERT_EQ(Tolvo_ProgramaArredondamento(), 1);
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("3", "C", "01", "F", "1,5", 2, "0,33", "", ""), 1); // 0,495 -> 0,50
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    writeIni();
    nextDay();
    sellCoupon(); // the next day, still open
    editState([](ecf::State &st) { st.c.ccf = 1000000; });
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    ASSERT_EQ(sql(mem, "UPDATE document SET ccf = 1000000 WHERE id = (SELECT MAX(id) FROM document); " +
                           std::string(kLayout6) + kLayout5 + kLayout4 + kLayout3),
              SQLITE_OK);

    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1) << errorText();
    EXPECT_EQ(userVersion(mem), memory::kSchemaVersion);
    sellCoupon();
    nextDay();
    ASSERT_EQ(RFD_ConvertedaMFD("1"), 1) << errorText();
    ASSERT_EQ(RFD_ConvertedaMFD("2"), 1) << errorText();
    const auto zs = reductions();
    ASSERT_EQ(zs.size(), 2u);
    std::vector<std::vector<std::string>> marks; // per day, the E15 marks
    std::vector<int64_t> ccfs;
    for (const auto &z : zs) {
        const auto r = checker::checkRfd(
            ("rfd/TLV" + serial().substr(serial().size() - 5) + ".") + base36(z.movementDate % 100) +
                base36(z.movementDate / 100 % 100) + base36(z.movementDate / 10000 % 100),
            pemFile());
        EXPECT_TRUE(r.errors.empty()) << r.errors.front();
        marks.emplace_back();
        for (const auto *i : r.of("E15"))
            marks.back().push_back(i->text("iat"));
        for (const auto *c : r.of("E14"))
            ccfs.push_back(c->num("ccf"));
    }
    // The truncated value tells its mode; a value both modes give takes the present one.
    EXPECT_EQ(marks, (std::vector<std::vector<std::string>>{{"T", "A", "A"}, {"A", "A"}}));
    EXPECT_EQ(ccfs, (std::vector<int64_t>{1, 2, 1, 2})) << "the coupon at 1000000 became 1, the next 2";
}

// One from before the document records is refused with its own reason and left as it was.
TEST_F(LayoutTest, MemoryFromBeforeTheLayoutsIsRefusedUntouched) {
    const std::string mem = dir.path() + "/mem.sqlite";
    sellCoupon("3,00");
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    ASSERT_EQ(sql(mem, "PRAGMA user_version = 0"), SQLITE_OK);
    const std::string before = dir.read("mem.sqlite");
    EXPECT_EQ(Tolvo_AbrePortaSerial(), -5);
    EXPECT_EQ(errorCode(), 78);
    EXPECT_EQ(dir.read("mem.sqlite"), before);
    ASSERT_EQ(sql(mem, "PRAGMA user_version = " + std::to_string(memory::kSchemaVersion)), SQLITE_OK);
    ASSERT_EQ(Tolvo_AbrePortaSerial(), 1); // SetUp's port is open again for TearDown
}

// A program that finds an older memory being brought up to date by another (its write held for
// longer than a command's wait) waits for it, and is not told of a disk fault.
TEST_F(LayoutTest, OpeningWaitsForAnotherProgramsUpdate) {
    const std::string mem = dir.path() + "/mem.sqlite";
    sellCoupon();
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    ASSERT_EQ(sql(mem, kLayout5), SQLITE_OK);
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(mem.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread updating([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(6500));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    const auto start = std::chrono::steady_clock::now();
    const int32_t opened = Tolvo_AbrePortaSerial();
    const auto waited = std::chrono::steady_clock::now() - start;
    const int32_t code = errorCode();
    updating.join();
    sqlite3_close(other);
    EXPECT_EQ(opened, 1) << code << " " << errorText();
    EXPECT_GE(waited, std::chrono::seconds(6));
    EXPECT_EQ(userVersion(mem), memory::kSchemaVersion);
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), "000001");
}

} // namespace
} // namespace emutest
