// SPED Fiscal's block C from a detail tape download, read back by the independent layout
// checker and held against the printer's own Z records; and the call's answers.
#include "tests/emulator/Books.h"
#include "tests/emulator/checker/LayoutChecker.h"

#include <map>

namespace emutest {
namespace {

using SpedTest = BooksTest;

// Turns a yyyymmdd number into the ddmmyyyy text the SPED call takes; 20300502 gives "02052030".
// It expects exactly eight digits.
std::string ddmmyyyy(int32_t ymd) {
    const std::string d = std::to_string(ymd);
    return d.substr(6, 2) + d.substr(4, 2) + d.substr(0, 4);
}

// Passes an empty observation. PIS and COFINS default to 1,65 and 7,60.
int32_t sped(const char *mfd, const char *target, const std::string &first, const std::string &last,
             const char *profile, const char *cfop = "", const char *pis = "1,65",
             const char *cofins = "7,60") {
    return Tolvo_GeraRegistrosSpedMFD(mfd, target, first.c_str(), last.c_str(), profile, cfop, "", pis,
                                      cofins);
}

// Each profile gives its records, framed and counted, the Z figures as the printer keeps them.
TEST_F(SpedTest, BlockCByProfileAgreesWithTheZRecords) {
    movement();
    const auto zs = reductions();
    // Every SPED call below reads this download of the whole tape.
    ASSERT_EQ(Tolvo_DownloadMFD("mfd.txt", "0", "", "", ""), 1);
    // The period runs from the first Z's movement date to the last one's.
    const std::string first = ddmmyyyy(zs.front().movementDate), last = ddmmyyyy(zs.back().movementDate);
    struct Case {
        const char *profile;
        bool c425, c460;
    } cases[] = {{"A", false, true}, {"B", true, false}, {"C", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.profile);
        ASSERT_EQ(sped("mfd.txt", "sped.txt", first, last, c.profile), 1) << errorText();
        const auto r = checker::checkSped("sped.txt");
        for (const auto &e : r.errors)
            ADD_FAILURE() << e;
        // Field 14 of record 0000 carries the profile.
        EXPECT_EQ(r.of("0000").front()->text("14"), c.profile);
        EXPECT_EQ(!r.of("C425").empty(), c.c425);
        EXPECT_EQ(!r.of("C460").empty(), c.c460);
        EXPECT_EQ(!r.of("C470").empty(), c.c460);
        // There is one C405 per Z, in the order of the printer's Z records.
        ASSERT_EQ(r.of("C405").size(), zs.size());
        for (size_t k = 0; k < zs.size(); ++k) {
            const auto &z = *r.of("C405")[k];
            EXPECT_EQ(z["2"], ddmmyyyy(zs[k].movementDate));
            EXPECT_EQ(z.num("4"), zs[k].crz);
            EXPECT_EQ(z.num("5"), zs[k].coo);
            // The gross sale in cents is written as whole units, a comma and two digits; 12345
            // gives "123,45", and 5 gives "0,05".
            EXPECT_EQ(z["7"], std::to_string(zs[k].grossSale / 100) + "," +
                                  std::to_string(zs[k].grossSale % 100 / 10) +
                                  std::to_string(zs[k].grossSale % 10));
        }
    }
    // Every partial totalizer of each Z, under its C405.
    const auto c = checker::checkSped("sped.txt");
    // Groups C420 records under the C405 before them, mapping the totalizer code (field 2) to its
    // value (field 3). A C420 before any C405 would have no group.
    std::vector<std::map<std::string, std::string>> perZ;
    for (const auto &rec : c.records)
        if (rec.type == "C405")
            perZ.emplace_back();
        else if (rec.type == "C420")
            perZ.back()[rec["2"]] = rec["3"];
    ASSERT_EQ(perZ.size(), zs.size());
    // Same format as above, but zero gives an empty string. A totalizer absent from a Z reads back
    // as "" from the map and so matches a zero slot; 1805 gives "18,05".
    auto money = [](int64_t v) {
        const std::string d = std::to_string(v / 100), c = std::to_string(100 + v % 100).substr(1);
        return v ? d + "," + c : std::string();
    };
    for (size_t k = 0; k < zs.size(); ++k) {
        const auto &t = zs[k].totals;
        EXPECT_EQ(perZ[k]["T1800"], money(t.slot[0]));
        EXPECT_EQ(perZ[k]["F1"], money(t.slot[ecf::kF]));
        EXPECT_EQ(perZ[k]["I1"], money(t.slot[ecf::kI]));
        EXPECT_EQ(perZ[k]["N1"], money(t.slot[ecf::kN]));
        EXPECT_EQ(perZ[k]["DT"], money(t.disc[ecf::kIcms]));
        EXPECT_EQ(perZ[k]["AT"], money(t.surch[ecf::kIcms]));
        EXPECT_EQ(perZ[k]["Can-T"], money(t.canc[ecf::kIcms]));
    }
    // Profile A: every coupon of the days, the cancelled ones with their situation only.
    ASSERT_EQ(sped("mfd.txt", "sped.txt", first, last, "A"), 1);
    const auto a = checker::checkSped("sped.txt");
    int cancelled = 0;
    for (const auto *d : a.of("C460"))
        cancelled += (*d)["3"] == "02";
    EXPECT_EQ(a.of("C460").size(), 7u);
    EXPECT_EQ(cancelled, 2);
    const auto &taxed = *a.of("C420").front();
    EXPECT_EQ(taxed["2"], "T1800");
    EXPECT_EQ(taxed["4"], "01");
}

// A Z of a day without sales has no records under its C405, so the next Z's C405 follows it
// directly; both stand in every profile.
TEST_F(SpedTest, AZWithoutSalesStandsAloneBeforeTheNext) {
    nextDay(); // an X and a Z, nothing sold
    sellCoupon("3,50");
    nextDay();
    const auto zs = reductions();
    ASSERT_EQ(zs.size(), 2u);
    // The first Z's zero sale makes it the empty day.
    ASSERT_EQ(zs[0].grossSale, 0);
    ASSERT_EQ(Tolvo_DownloadMFD("mfd.txt", "0", "", "", ""), 1);
    for (const char *profile : {"A", "B", "C"}) {
        SCOPED_TRACE(profile);
        ASSERT_EQ(
            sped("mfd.txt", "sped.txt", ddmmyyyy(zs[0].movementDate), ddmmyyyy(zs[1].movementDate), profile),
            1)
            << errorText();
        const auto r = checker::checkSped("sped.txt");
        for (const auto &e : r.errors)
            ADD_FAILURE() << e;
        // Keeps only the C4xx record types, in file order.
        std::vector<std::string> types;
        for (const auto &rec : r.records)
            if (rec.type.rfind("C4", 0) == 0)
                types.push_back(rec.type);
        ASSERT_GE(types.size(), 4u);
        // Entries 1 and 2 both being C405 shows nothing is written between the empty day's Z and
        // the next one.
        EXPECT_EQ(types[1], "C405");
        EXPECT_EQ(types[2], "C405") << "the empty day's C405 has nothing under it";
        // A zero gross sale is written "0,00" here, not left empty as for totalizers.
        EXPECT_EQ((*r.of("C405")[0])["7"], "0,00");
    }
}

TEST_F(SpedTest, ResultCodes) {
    movement();
    ASSERT_EQ(Tolvo_DownloadMFD("mfd.txt", "0", "", "", ""), 1);
    std::string other = dir.read("mfd.txt");
    // Overwrites 18 characters after the header's first '|' so the file reads as another printer's
    // download (code 75).
    other.replace(other.find('|') + 1, 18, "XX0000000000000000");
    dir.write("outra.txt", other);
    dir.write("lixo.txt", "isto nao e uma fita-detalhe\n");
    // A period wide enough to hold every Z.
    const std::string a = "01012020", b = "31122099";
    // Malformed input answers -1 (the console's dialog shows its formatting box for -1 only), the
    // text naming the one field; the source file has its own errors.
    struct Case {
        const char *what, *mfd, *profile, *cfop;
        std::string first, last;
        int32_t result, code;
        const char *field; // in the error text
    } cases[] = {
        {"done", "mfd.txt", "A", "", a, b, 1, 0, "Sem erro"},
        {"a profile of the console's list that is no SPED profile", "mfd.txt", "T", "", a, b,
         TOLVO_PERFIL_INCORRETO, 76, "Perfil"},
        {"no profile", "mfd.txt", "", "", a, b, TOLVO_PERFIL_INCORRETO, 76, "Perfil"},
        {"lower case", "mfd.txt", "a", "", a, b, TOLVO_PERFIL_INCORRETO, 76, "Perfil"},
        {"a date that is none", "mfd.txt", "A", "", "32012024", b, -1, 4, "Datas"},
        {"dates the wrong way round", "mfd.txt", "A", "", b, a, -1, 4, "Datas"},
        {"an incoming CFOP", "mfd.txt", "A", "1102", a, b, -1, 4, "CFOP"},
        {"no target", "mfd.txt", "A", "", a, b, -1, 4, "destino"},
        {"no dates", "mfd.txt", "A", "", "", "", -1, 4, "Datas"},
        {"a month that is none", "mfd.txt", "A", "", "32/13/2026", b, -1, 4, "Datas"},
        {"no download at all", "lixo.txt", "A", "", a, b, 0, 81, "fita-detalhe"},
        {"no such file", "falta.txt", "A", "", a, b, 0, 82, "lido"},
        {"another printer's download", "outra.txt", "A", "", a, b, 0, 75, "outra impressora"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Only the case named "no target" gets an empty target file.
        const bool noTarget = std::string(c.what) == "no target";
        EXPECT_EQ(sped(c.mfd, noTarget ? "" : "saida.txt", c.first, c.last, c.profile, c.cfop), c.result);
        EXPECT_EQ(errorCode(), c.code);
        EXPECT_NE(errorTextUtf8().find(c.field), std::string::npos) << errorTextUtf8();
    }
    // Rates up to 100 pass, even "100,0000", while letters, a fifth decimal or more than 100 are
    // refused with -1 naming the field. An empty rate is accepted.
    const struct {
        const char *pis, *cofins, *field;
    } rates[] = {{"abc", "", "PIS"},
                 {"100,0001", "", "PIS"},
                 {"", "7,60001", "COFINS"},
                 {"", "101", "COFINS"},
                 {"100", "100,0000", ""}};
    for (const auto &r : rates) {
        SCOPED_TRACE(std::string(r.pis) + " " + r.cofins);
        EXPECT_EQ(sped("mfd.txt", "saida.txt", a, b, "A", "", r.pis, r.cofins), *r.field ? -1 : 1);
        if (*r.field) {
            EXPECT_NE(errorTextUtf8().find(r.field), std::string::npos) << errorTextUtf8();
        }
    }
    // Seven characters, a '|' (the SPED field separator) or a tab in the observation are each
    // refused with -1.
    for (const char *obs : {"1234567", "a|b", "a\tb"}) {
        EXPECT_EQ(
            Tolvo_GeraRegistrosSpedMFD("mfd.txt", "saida.txt", a.c_str(), b.c_str(), "A", "", obs, "", ""),
            -1)
            << obs;
        EXPECT_NE(errorTextUtf8().find("observação"), std::string::npos) << errorTextUtf8();
    }
    // A period without a Z still makes a well-formed file.
    ASSERT_EQ(sped("mfd.txt", "vazio.txt", "01012020", "31012020", "B"), 1);
    EXPECT_TRUE(checker::checkSped("vazio.txt").errors.empty());
}

} // namespace
} // namespace emutest
