/*
 * Builds a printer fixture that spends several days of sales, then reads back what the fiscal
 * memory kept. SetUp works out a clock offset that moves the run to the 10th of this month.
 * writeIni then stores that offset, plus one day per `day`, in Tolvo.ini. nextDay closes the
 * current day with an X reading and a Z reduction, then advances `day` and rewrites the ini, so
 * its calls must follow each other in that order. movement drives the whole sequence through the C
 * API. reductions opens mem.sqlite, the memory file named in the ini.
 */
#include "tests/emulator/Books.h"

#include "base/Platform.h"
#include "emulator/memory/Store.h"

#include <ctime>

namespace emutest {

// Maps 0..9 to '0'..'9' and 10..35 to 'A'..'Z'; for example, 11 gives 'B'. Callers keep v within
// 0..35.
char base36(int v) {
    return char(v < 10 ? '0' + v : 'A' + v - 10);
}

void BooksTest::SetUp() {
    // Start on the 10th of this month, so a few days never leave it.
    const std::tm local = platform::toLocal(std::time(nullptr));
    // A worked value: if today is the 25th, (10 - 25) * 86400 = -1296000 seconds, fifteen days
    // back.
    clockShift = int64_t(10 - local.tm_mday) * 86400;
    // clockShift is set before this call, and writeIni needs it.
    PrinterTest::SetUp();
    writeIni();
}

void BooksTest::writeIni() {
    // The AjusteRelogio value is the base offset plus 86400 per day moved. With clockShift
    // -1296000 on day 2, it is -1123200.
    dir.write("Tolvo.ini",
              "[Sistema]\nPorta=EMULADOR\nPathRFD=rfd\nPath=sintegra\n[Emulador]\nMemoria=mem.sqlite\n"
              "AjusteRelogio=" +
                  std::to_string(clockShift + int64_t(day) * 86400) + "\n");
}

// Inside this void helper a failed ASSERT returns only from the helper. The caller carries on, and
// `day` is not advanced.
void BooksTest::nextDay() {
    ASSERT_EQ(Tolvo_LeituraX(), 1);
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
    ++day;
    writeIni();
}

void BooksTest::movement() {
    // Day 1: a coupon with a customer, item discount and surcharge, a cancelled item and a
    // subtotal discount, paid two ways.
    ASSERT_EQ(Tolvo_AbreCupomMFD("123.456.789-09", "FULANO DE TAL", "RUA UM, 1"), 1);
    // In every call here, the integer before the price equals the number of decimals in the price
    // text: 2 for "12,50" and 3 for "3,199".
    ASSERT_EQ(Tolvo_VendeItem("7891234567890", "ARROZ 5KG", "01", "I", "2", 2, "12,50", "", ""), 1);
    ASSERT_EQ(Tolvo_VendeItem("123", "REFRIGERANTE 2L", "FF", "I", "1", 2, "8,90", "%", "10,00"), 1);
    ASSERT_EQ(Tolvo_VendeItem("55", "LIVRO", "II", "I", "1", 2, "5,00", "", ""), 1);
    ASSERT_EQ(Tolvo_VendeItem("56", "SERVICO DE ENTREGA", "NN", "I", "1", 2, "3,00", "", ""), 1);
    // Item 4 is the delivery service; it gets an "A" adjustment of 1,00 in money ("$"), the
    // surcharge of the day's coupon.
    ASSERT_EQ(Tolvo_AcrescimoDescontoItemMFD("4", "A", "$", "1,00"), 1);
    // Item 3 is cancelled after item 4 was already adjusted, so the cancellation follows a later
    // item's surcharge.
    ASSERT_EQ(Tolvo_CancelaItemGenerico("3"), 1);
    ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("D", "$", "2,00"), 1);
    ASSERT_EQ(Tolvo_EfetuaFormaPagamento("Dinheiro", "20,00"), 1);
    ASSERT_EQ(Tolvo_EfetuaFormaPagamento("Cartao", "15,01"), 1);
    ASSERT_EQ(Tolvo_TerminaFechamentoCupom("OBRIGADO"), 1);
    // cancelled while open
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("1", "PAO", "01", "I", "3", 2, "0,75", "", ""), 1);
    ASSERT_EQ(Tolvo_CancelaCupom(), 1);
    // cancelled after it closed
    sellCoupon("4,20");
    ASSERT_EQ(Tolvo_CancelaCupom(), 1);
    // paid by card, with its linked receipt
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("2", "CAFE 500G", "01", "I", "1", 2, "30,00", "", ""), 1);
    // The linked receipt that follows names the same form, "Cartao", and the coupon's total of 1 ×
    // 30,00.
    ASSERT_EQ(Tolvo_FechaCupomResumido("Cartao", ""), 1);
    ASSERT_EQ(Tolvo_AbreComprovanteNaoFiscalVinculado("Cartao", "30,00", ""), 1);
    ASSERT_EQ(Tolvo_UsaComprovanteNaoFiscalVinculado("AUTORIZACAO 1234"), 1);
    ASSERT_EQ(Tolvo_TerminaFechamentoCupom(""), 1);
    ASSERT_EQ(Tolvo_AbreRecebimentoNaoFiscalMFD("", "", ""), 1);
    // The 50,00 received is paid in full by the single 50,00 payment on the next line.
    ASSERT_EQ(Tolvo_EfetuaRecebimentoNaoFiscalMFD("02", "50,00"), 1);
    ASSERT_EQ(Tolvo_EfetuaFormaPagamento("01", "50,00"), 1);
    ASSERT_EQ(Tolvo_TerminaFechamentoCupom(""), 1);
    ASSERT_EQ(Tolvo_AbreRelatorioGerencialMFD("01"), 1);
    ASSERT_EQ(Tolvo_RelatorioGerencial("FECHAMENTO DE CAIXA"), 1);
    ASSERT_EQ(Tolvo_FechaRelatorioGerencial(), 1);
    // This ends day 1 with the X reading and the Z; every sale after it falls on the next day.
    nextDay();

    // Day 2: a subtotal surcharge, and a plain sale.
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("7891234567890", "ARROZ 5KG", "01", "I", "1", 2, "12,50", "", ""), 1);
    ASSERT_EQ(Tolvo_VendeItem("123", "REFRIGERANTE 2L", "FF", "I", "2", 2, "8,90", "", ""), 1);
    // If the 10% applies to the subtotal 1 × 12,50 + 2 × 8,90 = 30,30, it adds 3,03.
    ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("A", "%", "10,00"), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    sellCoupon("2,00");
    nextDay();

    // Day 3: goods sold by weight at a three-decimal price.
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    // 1,250 × 3,199 = 3,99875 has more places than the money can carry, so the item total must be
    // cut down to cents.
    ASSERT_EQ(Tolvo_VendeItem("99", "QUEIJO A GRANEL", "01", "F", "1,250", 3, "3,199", "", ""), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    nextDay();

    // Day 4 stays open.
    sellCoupon("9,99");
}

// `store &&` short-circuits: when opening fails, zByNumber is never called, the failure message
// carries `why`, and the vector comes back empty.
std::vector<ecf::ZRecord> BooksTest::reductions() {
    memory::Refusal refusal;
    std::string why;
    auto store = memory::Store::open(dir.path() + "/mem.sqlite", ecf::factoryState(), memory::Sync::Full,
                                     refusal, why);
    std::vector<ecf::ZRecord> z;
    // Asks for Z numbers 1 through 9999, which covers every reduction this fixture can produce.
    EXPECT_TRUE(store && store->zByNumber(1, 9999, z)) << why;
    return z;
}

} // namespace emutest
