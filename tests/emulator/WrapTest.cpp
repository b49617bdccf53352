// Counters wrap as a printer's do: a memory whose counters stand just before their end is
// taken past it, every counter starts again at 1, the memory keeps opening, and the files of
// the days around the wrap each hold that day's documents, found by their Z.
#include "emulator/memory/Store.h"
#include "emulator/model/State.h"
#include "tests/emulator/Books.h"
#include "tests/emulator/checker/LayoutChecker.h"

#include <filesystem>
#include <vector>

namespace emutest {
namespace {

namespace fs = std::filesystem;

using WrapTest = BooksTest;

void coupon(const char *method) {
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "1,00", "", ""), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido(method, ""), 1);
}

void report() {
    ASSERT_EQ(Tolvo_AbreRelatorioGerencialMFD("01"), 1);
    ASSERT_EQ(Tolvo_FechaRelatorioGerencial(), 1);
}

void linked() {
    coupon("Cartao");
    ASSERT_EQ(Tolvo_AbreComprovanteNaoFiscalVinculado("Cartao", "", ""), 1);
    ASSERT_EQ(Tolvo_TerminaFechamentoCupom(""), 1);
}

void cancelledReceipt() {
    ASSERT_EQ(Tolvo_AbreRecebimentoNaoFiscalMFD("", "", ""), 1);
    ASSERT_EQ(Tolvo_EfetuaRecebimentoNaoFiscalMFD("02", "1,00"), 1);
    ASSERT_EQ(Tolvo_CancelaCupom(), 1);
}

std::string rfdOf(const std::string &serial, int32_t date) {
    return "rfd/TLV" + serial.substr(serial.size() - 5) + "." + base36(date % 100) +
           base36(date / 100 % 100) + base36(date / 10000 % 100);
}

TEST_F(WrapTest, CountersPastTheirEndAndTheFilesOfTheDaysAround) {
    editState([](ecf::State &s) {
        s.c.coo = 999997;
        s.c.ccf = s.c.gnf = s.c.grg = 999998;
        s.c.cdc = s.c.cfc = s.c.nfc = 9998;
    });
    // Day 1: the coupon at COO 999998, the X reading at 999999, the Z at 1.
    coupon("Dinheiro");
    nextDay();

    // Day 2: every counter goes past its end.
    coupon("Dinheiro"); // CCF 1000000 -> 1
    report();           // GRG 999999
    report();           // GRG 1
    linked();           // CDC 9999
    linked();           // CDC 1
    coupon("Dinheiro"); // cancelled after it closed: CFC 9999
    ASSERT_EQ(Tolvo_CancelaCupom(), 1);
    coupon("Dinheiro"); // CFC 1
    ASSERT_EQ(Tolvo_CancelaCupom(), 1);
    cancelledReceipt(); // NFC 9999
    cancelledReceipt(); // NFC 1
    nextDay();

    // Day 3: business as usual.
    coupon("Dinheiro");
    nextDay();

    std::string data(TOLVO_LEN_DADOS_ULTIMA_REDUCAO, ' ');
    ASSERT_EQ(Tolvo_DadosUltimaReducaoMFD(data.data()), 1);
    EXPECT_EQ(data.substr(0, 58), "00,0001,0003,000019,000005,000006,000001,000000,0001,0001,")
        << "CRO, CRZ, COO, GNF, CCF, GRG, CFD, NFC, CFC";
    // Another program opens the memory and reads it whole.
    memory::Refusal refusal;
    std::string why;
    ASSERT_TRUE(memory::Store::open(dir.path() + "/mem.sqlite", ecf::factoryState(), memory::Sync::Full,
                                    refusal, why))
        << why;

    const auto zs = reductions();
    ASSERT_EQ(zs.size(), 3u);
    ASSERT_EQ(RFD_ConvertedaMFD("1"), 1);
    ASSERT_EQ(RFD_ConvertedaMFD("2"), 1);
    ASSERT_EQ(RFD_ConvertedaMFD("3"), 1);
    const std::vector<size_t> couponsOfDay = {1, 5, 1}, othersOfDay = {2, 10, 2};
    for (size_t k = 0; k < zs.size(); ++k) {
        SCOPED_TRACE("day " + std::to_string(k + 1));
        const auto r = checker::checkRfd(rfdOf(serial(), zs[k].movementDate), pemFile());
        for (const auto &e : r.errors)
            ADD_FAILURE() << e;
        EXPECT_EQ(r.of("E14").size(), couponsOfDay[k]);
        EXPECT_EQ(r.of("E16").size(), othersOfDay[k]); // LX and RZ, and the receipts of day 2
        int reductionsOfDay = 0;
        for (const auto *d : r.of("E16"))
            reductionsOfDay += d->text("denominacao") == "RZ" && d->num("coo") == zs[k].coo;
        EXPECT_EQ(reductionsOfDay, 1);
    }

    const int month = zs.front().movementDate / 100 % 100, year = zs.front().movementDate / 10000;
    ASSERT_EQ(Tolvo_RelatorioSintegraMFD(8, "Sintegra.txt", std::to_string(month).c_str(),
                                         std::to_string(year).c_str(), "LOJA", "Rua", "1", "", "Centro",
                                         "Cidade", "01001000", "", "", ""),
              1);
    const auto s = checker::checkSintegra("Sintegra.txt", month, year);
    for (const auto &e : s.errors)
        ADD_FAILURE() << e;
    ASSERT_EQ(s.of("60M").size(), 3u);
    EXPECT_EQ(s.of("60M")[0]->num("cooInicial"), 999998);
    EXPECT_EQ(s.of("60M")[0]->num("cooFinal"), 1);
    EXPECT_EQ(s.of("60M")[1]->num("cooInicial"), 2);
    EXPECT_EQ(s.of("60M")[2]->num("cooFinal"), zs[2].coo);
    EXPECT_EQ(s.of("60I").size(), 1u + 3 + 1) << "the items of the coupons that stand, each on its day";

    const auto first = std::to_string(zs.front().movementDate), last = std::to_string(zs.back().movementDate);
    const auto ddmmyyyy = [](const std::string &d) {
        return d.substr(6, 2) + d.substr(4, 2) + d.substr(0, 4);
    };
    ASSERT_EQ(Tolvo_DownloadMFD("mfd.txt", "0", "", "", ""), 1);
    ASSERT_EQ(Tolvo_GeraRegistrosSpedMFD("mfd.txt", "sped.txt", ddmmyyyy(first).c_str(),
                                         ddmmyyyy(last).c_str(), "A", "", "", "", ""),
              1);
    const auto p = checker::checkSped("sped.txt");
    for (const auto &e : p.errors)
        ADD_FAILURE() << e;
    EXPECT_EQ(p.of("C405").size(), 3u);
    EXPECT_EQ(p.of("C460").size(), 1u + 5 + 1);
}

} // namespace
} // namespace emutest
