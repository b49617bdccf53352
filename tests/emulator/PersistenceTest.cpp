// The memory outlives the connection, and the detail tape comes back out of it.
#include "tests/emulator/Printer.h"

#include <sqlite3.h>

namespace emutest {
namespace {

using PersistenceTest = PrinterTest;

// Coupon 1 sells 4,00. Coupon 2 sells item 1 (1 × 1,50) and item 2 (2 × 1,00), then cancels item 1
// before the reopen.
TEST_F(PersistenceTest, StateAndOpenCouponSurviveAReopen) {
    sellCoupon("4,00");
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "1,50", "", ""), 1);
    ASSERT_EQ(Tolvo_VendeItem("2", "B", "01", "I", "2", 2, "1,00", "", ""), 1);
    ASSERT_EQ(Tolvo_CancelaItemGenerico("1"), 1);
    reopen();
    EXPECT_EQ(status().st1, 2); // still open, as after a power cut
    // 2 × 1,00 = 2,00 is what remains once the 1,50 item is cancelled.
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000000200");
    EXPECT_EQ(Tolvo_CancelaItemGenerico("1"), 0); // remembered as cancelled
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    reopen();
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), "000002");
    // 7,50 = 4,00 + 1,50 + 2,00, so the grand total still counts the cancelled item.
    EXPECT_EQ(query(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL), "000000000000000750");
}

TEST_F(PersistenceTest, DamagedMemoryIsRefusedNotReplaced) {
    sellCoupon();
    // The port is closed so the memory is changed outside the library and read afresh on the next
    // open.
    ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() + "/mem.sqlite").c_str(), &db), SQLITE_OK);
    // Every row of mt gets a state the library then refuses to load.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE mt SET state = 'x'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(Tolvo_AbrePortaSerial(), -5);
    EXPECT_EQ(errorCode(), 67);
}

TEST_F(PersistenceTest, DetailTapeDownloadsWholeByDateAndByCoo) {
    sellCoupon("1,00");
    // The sale took COO 1, so this report gets COO 2 and the coupon below gets COO 3. The COO
    // ranges further down rely on this.
    ASSERT_EQ(Tolvo_AbreRelatorioGerencialMFD("1"), 1);
    ASSERT_EQ(Tolvo_RelatorioGerencial("TEXTO DO RELATORIO"), 1);
    ASSERT_EQ(Tolvo_FechaRelatorioGerencial(), 1);
    ASSERT_EQ(
        Tolvo_AbreCupomMFD("123.456.789-09", std::string(40, 'N').c_str(), std::string(80, 'E').c_str()), 1);
    ASSERT_EQ(Tolvo_VendeItem("1", std::string(200, 'D').c_str(), "01", "I", "1", 2, "3,00", "", ""), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("01", std::string(300, 'M').c_str()), 1);

    // onDriveC gives "c:\" on POSIX, which lands in the working folder, and ".\" on Windows, so
    // dir.read finds both files.
    const std::string download = onDriveC("DownloadMFD.txt"), reading = onDriveC("LeituraMFD.txt");
    ASSERT_EQ(Tolvo_DownloadMFD(download.c_str(), "0", "", "", ""), 1);
    ASSERT_EQ(Tolvo_FormatoDadosMFD(download.c_str(), reading.c_str(), "0", "0", "", "", ""), 1);
    const std::string all = dir.read("LeituraMFD.txt");
    // The 200-character description must come back split across lines, one of them holding 48 D's.
    EXPECT_NE(all.find(std::string(48, 'D') + "\n"), std::string::npos);
    for (size_t at = 0, end; (end = all.find('\n', at)) != std::string::npos; at = end + 1)
        ASSERT_LE(end - at, 48u) << all.substr(at, end - at);
    const std::string whole = dir.read("DownloadMFD.txt");
    EXPECT_EQ(whole.rfind("TOLVO-MFD", 0), 0u);
    EXPECT_NE(whole.find("TEXTO DO RELATORIO"), std::string::npos);

    // COO 2 to 2 picks the report alone, without the fiscal coupons.
    ASSERT_EQ(Tolvo_DownloadMFD(download.c_str(), "2", "2", "2", "1"), 1);
    const std::string two = dir.read("DownloadMFD.txt");
    EXPECT_NE(two.find("TEXTO DO RELATORIO"), std::string::npos);
    EXPECT_EQ(two.find("CUPOM FISCAL"), std::string::npos);
    ASSERT_EQ(Tolvo_FormatoDadosMFD(download.c_str(), reading.c_str(), "0", "2", "2", "2", "1"), 1);
    const std::string text = dir.read("LeituraMFD.txt");
    EXPECT_NE(text.find("TEXTO DO RELATORIO\n"), std::string::npos);
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        EXPECT_LE(end - at, 48u);

    std::string date(TOLVO_LEN_DATA, ' ');
    std::string time(TOLVO_LEN_HORA, ' ');
    ASSERT_EQ(Tolvo_DataHoraImpressora(date.data(), time.data()), 1);
    // c_str keeps only what comes before the first NUL in the buffer.
    const std::string today = date.c_str();
    ASSERT_EQ(Tolvo_DownloadMFD(download.c_str(), "1", today.c_str(), today.c_str(), ""), 1);
    // Everything was printed today, so the date range yields the whole tape.
    EXPECT_EQ(dir.read("DownloadMFD.txt"), whole);
    EXPECT_EQ(Tolvo_DownloadMFD(download.c_str(), "1", "01/01/2000", "02/01/2000", ""),
              0); // nothing then
    // A range from COO 5 down to 1 is refused with -2.
    EXPECT_EQ(Tolvo_DownloadMFD(download.c_str(), "2", "5", "1", ""), -2);
    EXPECT_EQ(Tolvo_FormatoDadosMFD(onDriveC("nothere.txt").c_str(), reading.c_str(), "0", "0", "", "", ""),
              0);
}

} // namespace
} // namespace emutest
