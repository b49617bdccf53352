// The fiscal files from several days of movement, read back by the independent layout
// checker, and their totals held against the printer's own Z records.
#include "emulator/memory/Store.h"
#include "tests/emulator/Books.h"
#include "tests/emulator/checker/LayoutChecker.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace emutest {
namespace {

namespace fs = std::filesystem;

using RfdTest = BooksTest;

std::vector<std::string> filesIn(const std::string &folder, const std::string &prefix) {
    std::vector<std::string> out;
    if (fs::is_directory(folder))
        for (const auto &e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind(prefix, 0) == 0)
                out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string ddmmyy(int32_t ymd) {
    const std::string d = std::to_string(ymd);
    return d.substr(6, 2) + d.substr(4, 2) + d.substr(2, 2);
}

// The files of three closed days: one per day, each passing the checker, its totals those of
// its Z, and nothing of the day still open.
TEST_F(RfdTest, OneSignedFilePerClosedDayAgreeingWithItsZ) {
    movement();
    const auto zs = reductions();
    ASSERT_EQ(zs.size(), 3u);
    ASSERT_EQ(RFD_ConvertedaMFDData(ddmmyy(zs.front().movementDate).c_str(),
                                    ddmmyy(zs.back().movementDate + 5).c_str()),
              1)
        << errorText();
    const auto rfds = filesIn("rfd", "TLV");
    ASSERT_EQ(rfds.size(), 3u);
    ASSERT_TRUE(fs::exists(pemFile()));
    for (const auto &z : zs) {
        SCOPED_TRACE("Z " + std::to_string(z.crz));
        const auto day = z.movementDate;
        const std::string name = ("rfd/TLV" + serial().substr(serial().size() - 5) + ".") +
                                 base36(day % 100) + base36(day / 100 % 100) + base36(day / 10000 % 100);
        const auto r = checker::checkRfd(name, pemFile());
        for (const auto &e : r.errors)
            ADD_FAILURE() << name << ": " << e;
        ASSERT_EQ(r.of("E12").size(), 1u);
        const auto &e12 = *r.of("E12").front();
        EXPECT_EQ(e12.num("crz"), z.crz);
        EXPECT_EQ(e12.num("coo"), z.coo);
        EXPECT_EQ(e12.num("dataMovimento"), day);
        EXPECT_EQ(e12.num("vendaBruta"), z.grossSale);
        EXPECT_EQ(r.of("E01").front()->num("crzInicial"), z.crz);

        std::map<std::string, int64_t> e13;
        int64_t gross = 0;
        for (const auto *t : r.of("E13")) {
            e13[t->text("totalizador")] = t->num("valor");
            if (t->text("totalizador") != "AT" && t->text("totalizador") != "AS" &&
                t->text("totalizador") != "OPNF")
                gross += t->num("valor");
        }
        EXPECT_EQ(gross, z.grossSale) << "venda bruta is the sum of the totalizers but AT, AS and OPNF";
        EXPECT_EQ(e13["01T1800"], z.totals.slot[0]);
        EXPECT_EQ(e13["F1"], z.totals.slot[ecf::kF]);
        EXPECT_EQ(e13["I1"], z.totals.slot[ecf::kI]);
        EXPECT_EQ(e13["N1"], z.totals.slot[ecf::kN]);
        EXPECT_EQ(e13["DT"], z.totals.disc[ecf::kIcms]);
        EXPECT_EQ(e13["AT"], z.totals.surch[ecf::kIcms]);
        EXPECT_EQ(e13["Can-T"], z.totals.canc[ecf::kIcms]);
        int64_t opnf = 0;
        for (auto v : z.nf)
            opnf += v;
        EXPECT_EQ(e13["OPNF"], opnf);

        // What the coupons that stand sold for is what the tax totalizers hold.
        int64_t sold = 0;
        for (const auto *c : r.of("E14"))
            if (c->text("cancelado") == "N")
                sold += c->num("liquido");
        EXPECT_EQ(sold, z.totals.slot[0] + z.totals.slot[ecf::kF] + z.totals.slot[ecf::kI] +
                            z.totals.slot[ecf::kN]);
        // Every document of the day is there once, the Z itself the last one.
        std::set<int64_t> coos;
        for (const auto *d : r.of("E14"))
            coos.insert(d->num("coo"));
        for (const auto *d : r.of("E16"))
            coos.insert(d->num("coo"));
        ASSERT_FALSE(coos.empty());
        EXPECT_EQ(*coos.rbegin(), z.coo);
        EXPECT_EQ(int64_t(coos.size()), *coos.rbegin() - *coos.begin() + 1) << "a COO is missing";
        EXPECT_EQ(r.of("E16").back()->text("denominacao"), "RZ");
        EXPECT_EQ(r.of("E16").back()->num("crz"), z.crz);
    }

    // The first day holds every kind of document and adjustment.
    const auto first = checker::checkRfd(rfds.front(), pemFile());
    std::set<std::string> symbols;
    for (const auto *d : first.of("E16"))
        symbols.insert(d->text("denominacao"));
    EXPECT_EQ(symbols, (std::set<std::string>{"CC", "CN", "NC", "RG", "LX", "RZ"}));
    const auto coupons = first.of("E14");
    ASSERT_GE(coupons.size(), 4u);
    const auto &a = *coupons[0];
    EXPECT_EQ(a.text("nome"), "FULANO DE TAL");
    EXPECT_EQ(a.num("cpfCnpj"), 12345678909);
    EXPECT_EQ(a.num("subtotal"), 2500 + 801 + 400); // the cancelled item is out of the subtotal
    EXPECT_EQ(a.num("desconto"), 200);
    EXPECT_EQ(coupons[1]->text("cancelado"), "S"); // cancelled while open
    EXPECT_EQ(coupons[2]->text("cancelado"), "S"); // cancelled after it closed
    std::map<std::string, const checker::Record *> items;
    for (const auto *i : first.of("E15"))
        if (i->num("coo") == a.num("coo"))
            items[i->text("totalizador")] = i;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items["F1"]->num("desconto"), 89);
    EXPECT_EQ(items["N1"]->num("acrescimo"), 100);
    EXPECT_EQ(items["I1"]->text("cancelado"), "S");
    EXPECT_EQ(items["01T1800"]->num("quantidade"), 2000);
    EXPECT_EQ(items["01T1800"]->num("valorUnitario"), 1250);
    int64_t cancelledPayments = 0;
    for (const auto *p : first.of("E21"))
        cancelledPayments += p->text("estorno") == "S";
    EXPECT_GE(cancelledPayments, 1);

    // Fractional quantity and a three-decimal unit value keep their decimals.
    const auto third = checker::checkRfd(rfds.back(), pemFile());
    ASSERT_FALSE(third.of("E15").empty());
    const auto &f = *third.of("E15").front();
    EXPECT_EQ(f.num("quantidade"), 1250);
    EXPECT_EQ(f.num("decQtd"), 3);
    EXPECT_EQ(f.num("valorUnitario"), 3199);
    EXPECT_EQ(f.num("decUnit"), 3);
}

TEST_F(RfdTest, ByReductionNumberAndRefusals) {
    movement();
    EXPECT_EQ(RFD_ConvertedaMFD("2"), 1) << errorText();
    EXPECT_EQ(filesIn("rfd", "TLV").size(), 1u);
    struct Case {
        const char *crz;
        int32_t result, error;
    } cases[] = {{"9", 0, 64}, {"abc", -2, 4}, {"", -2, 4}, {"0", -2, 4}};
    for (const auto &c : cases) {
        EXPECT_EQ(RFD_ConvertedaMFD(c.crz), c.result) << c.crz;
        EXPECT_EQ(errorCode(), c.error) << c.crz;
    }
    EXPECT_EQ(RFD_ConvertedaMFDData("010199", "020199"), 0); // no Z on those days
    EXPECT_EQ(RFD_ConvertedaMFDData("020199", "010199"), -2);
    EXPECT_EQ(filesIn("rfd", "TLV").size(), 1u);
}

// The key is made once, kept in the memory and used by every program on it; a file that is
// changed afterwards no longer matches its EAD.
TEST_F(RfdTest, OneKeyPairPerPrinterAndTamperingShows) {
    movement();
    ASSERT_EQ(RFD_ConvertedaMFD("1"), 1);
    const std::string pem = dir.read(pemFile());
    ASSERT_NE(pem.find("BEGIN PUBLIC KEY"), std::string::npos);
    EXPECT_EQ(pem.find("PRIVATE"), std::string::npos);
    reopen();
    fs::remove_all("rfd");
    ASSERT_EQ(RFD_ConvertedaMFD("1"), 1);
    EXPECT_EQ(dir.read(pemFile()), pem);

    const auto file = filesIn("rfd", "TLV").front();
    EXPECT_TRUE(checker::checkRfd(file, pemFile()).errors.empty());
    std::string bytes = dir.read(file);
    bytes[bytes.find("E12") + 90] ^= 1; // one digit of the gross sale
    dir.write(file, bytes);
    const auto r = checker::checkRfd(file, pemFile());
    EXPECT_NE(std::find(r.errors.begin(), r.errors.end(), "EAD does not match the file"), r.errors.end());
}

using SintegraTest = BooksTest;

int32_t sintegra(int32_t mask, const std::string &file, int month, int year) {
    return Tolvo_RelatorioSintegraMFD(mask, file.c_str(), std::to_string(month).c_str(),
                                      std::to_string(year).c_str(), "LMN", "Rua Principal", "0", "sala 210",
                                      "Centro", "Vilamar", "01001000", "30405060", "30405060", "Fulano");
}

// The console's call: the month's 60 group per day with the mask's records, its totals those
// of the Z records, and the 90 counting them.
TEST_F(SintegraTest, MonthOfMovementByMask) {
    movement();
    const auto zs = reductions();
    ASSERT_EQ(zs.size(), 3u);
    const int month = zs.front().movementDate / 100 % 100, year = zs.front().movementDate / 10000;
    struct Case {
        int32_t mask;
        bool d, i, r;
    } cases[] = {{0, false, false, false}, // none ticked: the records that are always there
                 {4, true, false, false},  {8, false, true, false}, {16, false, false, true},
                 {24, false, true, true},  {28, true, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE("mask " + std::to_string(c.mask));
        ASSERT_EQ(sintegra(c.mask, "Sintegra.txt", month, year), 1) << errorText();
        const auto r = checker::checkSintegra("Sintegra.txt", month, year);
        for (const auto &e : r.errors)
            ADD_FAILURE() << e;
        EXPECT_EQ(r.of("60M").size(), 3u);
        EXPECT_FALSE(r.of("60A").empty());
        EXPECT_EQ(!r.of("60D").empty(), c.d);
        EXPECT_EQ(!r.of("60I").empty(), c.i);
        EXPECT_EQ(!r.of("60R").empty(), c.r);
        const auto &r10 = *r.of("10").front();
        EXPECT_EQ(r10.text("nome"), "LMN");
        EXPECT_EQ(r10.text("municipio"), "SAO PAULO"); // the owner's, not the caller's
        EXPECT_EQ(r10.num("cnpj"), 11222333000181);
        EXPECT_EQ(r.of("11").front()->text("contato"), "Fulano");
    }
    const auto r = checker::checkSintegra("Sintegra.txt", month, year);
    for (size_t k = 0; k < zs.size(); ++k) {
        const auto &z = zs[k];
        const auto &m = *r.of("60M")[k];
        EXPECT_EQ(m.num("data"), z.movementDate);
        EXPECT_EQ(m.num("crz"), z.crz);
        EXPECT_EQ(m.num("cooFinal"), z.coo);
        EXPECT_EQ(m.num("vendaBruta"), z.grossSale);
        EXPECT_EQ(m.num("gt"), z.gt);
        std::map<std::string, int64_t> a;
        for (const auto *x : r.of("60A"))
            if (x->num("data") == z.movementDate)
                a[x->text("aliquota")] = x->num("valor");
        EXPECT_EQ(a["1800"], z.totals.slot[0]);
        EXPECT_EQ(a["F"], z.totals.slot[ecf::kF]);
        EXPECT_EQ(a["I"], z.totals.slot[ecf::kI]);
        EXPECT_EQ(a["N"], z.totals.slot[ecf::kN]);
        EXPECT_EQ(a["CANC"], z.totals.canc[0] + z.totals.canc[1]);
        EXPECT_EQ(a["DESC"], z.totals.disc[0] + z.totals.disc[1]);
    }
    // Item detail, day summary and month summary tell the same sales.
    int64_t items = 0, days = 0, monthly = 0;
    for (const auto *x : r.of("60I"))
        items += x->num("valor");
    for (const auto *x : r.of("60D"))
        days += x->num("valor");
    for (const auto *x : r.of("60R"))
        monthly += x->num("valor");
    EXPECT_EQ(items, days);
    EXPECT_EQ(days, monthly);
    // first day: 25,00 + 8,01 + 4,00 sold in the coupon with adjustments, 30,00 by card
    EXPECT_GT(items, 2500 + 801 + 400 + 3000);
    EXPECT_EQ(r.of("60I").size(), 3u + 1 + 2 + 1 + 1); // 3 + card day 1, 2 + 1 day 2, 1 day 3
}

// One rate programmed in two slots is one tax situation: the day's and the month's summaries
// hold one record per item at it, the two slots' sales summed, as 60A holds one for the rate.
TEST_F(SintegraTest, OneRateInTwoSlotsIsOneRecordPerItem) {
    ASSERT_EQ(Tolvo_ProgramaAliquota("18,00", 0), 1); // slot 02, as 01
    for (const char *slot : {"01", "02", "02"}) {
        ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
        ASSERT_EQ(Tolvo_VendeItem("789", "CAFE", slot, "I", "2", 2, "10,00", "", ""), 1);
        ASSERT_EQ(Tolvo_VendeItem("790", "ACUCAR", "01", "I", "1", 2, "5,00", "", ""), 1);
        ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    }
    nextDay();
    const int32_t d = reductions().front().movementDate;
    ASSERT_EQ(sintegra(20, "Sintegra.txt", d / 100 % 100, d / 10000), 1) << errorText();
    const auto r = checker::checkSintegra("Sintegra.txt", d / 100 % 100, d / 10000);
    for (const auto &e : r.errors)
        ADD_FAILURE() << e;
    for (const char *type : {"60D", "60R"}) {
        SCOPED_TRACE(type);
        std::map<std::string, std::pair<int64_t, int64_t>> byCode; // quantity, value
        for (const auto *x : r.of(type)) {
            EXPECT_EQ(x->text("aliquota"), "1800");
            EXPECT_TRUE(
                byCode.emplace(x->text("codigo"), std::pair{x->num("quantidade"), x->num("valor")}).second)
                << "a second record of " << x->text("codigo");
        }
        EXPECT_EQ(byCode["789"], (std::pair<int64_t, int64_t>{6000, 6000}));
        EXPECT_EQ(byCode["790"], (std::pair<int64_t, int64_t>{3000, 1500}));
    }
    const auto &d60 = *r.of("60D").front();
    EXPECT_EQ(d60.num("base"), d60.num("valor"));
}

TEST_F(SintegraTest, EmptyMonthAndRefusals) {
    movement();
    const int32_t d = reductions().front().movementDate;
    const int month = d / 100 % 100 == 1 ? 12 : d / 100 % 100 - 1;
    const int year = d / 100 % 100 == 1 ? d / 10000 - 1 : d / 10000;
    ASSERT_EQ(sintegra(28, "vazio.txt", month, year), 1);
    const auto r = checker::checkSintegra("vazio.txt", month, year);
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
    EXPECT_EQ(r.records.size(), 2u); // 10 and 11, then the 90
    struct Case {
        int32_t mask;
        const char *file;
        int month, year;
    } refused[] = {{28, "x.txt", 13, 2024}, {28, "x.txt", 0, 2024}, {28, "x.txt", 1, 1999},
                   {1, "x.txt", 1, 2024},   {-4, "x.txt", 1, 2024}, {28, "", 1, 2024},
                   {32, "x.txt", 1, 2024},  {0, "x.txt", 0, 2024}};
    for (const auto &c : refused)
        EXPECT_EQ(sintegra(c.mask, c.file, c.month, c.year), -2) << c.mask << " " << c.month << "/" << c.year;
    EXPECT_FALSE(fs::exists("x.txt"));
}

} // namespace
} // namespace emutest
