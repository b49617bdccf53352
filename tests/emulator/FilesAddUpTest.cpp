// One movement with every kind of sale the printer knows (several ICMS rates, two slots of one
// rate, ISSQN, F/I/N, item and subtotal discounts and surcharges by value and percentage,
// cancelled items and coupons, a buyer with a valid and one with a wrong CPF, an item without a
// code), its RFD, Sintegra and SPED files in every profile judged by the checker's rules between
// records; and faults planted in those files, each caught by the rule it breaks.
#include "tests/emulator/Books.h"
#include "tests/emulator/checker/LayoutChecker.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <regex>
#include <sstream>

namespace emutest {
namespace {

namespace fs = std::filesystem;

std::string ddmmyyyy(int32_t ymd) {
    const std::string d = std::to_string(ymd);
    return d.substr(6, 2) + d.substr(4, 2) + d.substr(0, 4);
}

std::string money(int64_t v) {
    return std::to_string(v / 100) + "," + std::to_string(100 + v % 100).substr(1);
}

class AddUpTest : public BooksTest {
protected:
    void sell(const char *code, const char *desc, const char *rate, const char *qty, const char *unit,
              const char *discType = "", const char *disc = "") {
        ASSERT_EQ(Tolvo_VendeItem(code, desc, rate, qty[1] ? "F" : "I", qty, 2, unit, discType, disc), 1)
            << desc << ": " << errorText();
    }
    void movement() {
        // 02 ICMS 7 %, 03 a second slot of 18 %, 04 ISSQN 5 %
        for (const auto &[rate, kind] : {std::pair{"0700", 0}, {"1800", 0}, {"0500", 1}})
            ASSERT_EQ(Tolvo_ProgramaAliquota(rate, kind), 1) << errorText();

        // Everything at once: two rates in three slots, F/I/N, ISSQN, item adjustments, a
        // cancelled item and a subtotal discount in percent, a buyer whose CPF holds.
        ASSERT_EQ(Tolvo_AbreCupomMFD("529.982.247-25", "BELTRANO", "RUA DOIS, 2"), 1);
        sell("7891000315507", "ARROZ 5KG", "01", "2", "12,50");
        sell("200", "FEIJAO A GRANEL", "02", "1,5", "8,99", "%", "10,00");
        sell("300", "SABAO", "03", "3", "1,99");
        ASSERT_EQ(Tolvo_AcrescimoDescontoItemMFD("3", "A", "$", "0,50"), 1);
        sell("400", "REFRIGERANTE 2L", "FF", "2", "6,49");
        sell("500", "LIVRO", "II", "1", "39,90");
        sell("600", "JORNAL", "NN", "1", "3,50");
        sell("700", "INSTALACAO", "04", "1", "50,00");
        sell("800", "TAXA DE ENTREGA", "FS", "1", "2,00");
        ASSERT_EQ(Tolvo_CancelaItemGenerico("6"), 1);
        ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("D", "%", "5,00"), 1);
        ASSERT_EQ(Tolvo_EfetuaFormaPagamento("Dinheiro", "100,00"), 1);
        ASSERT_EQ(Tolvo_EfetuaFormaPagamento("Cartao", "100,00"), 1);
        ASSERT_EQ(Tolvo_TerminaFechamentoCupom(""), 1);
        // A CPF whose check digits fail, an item without a code, a code sold before under
        // another description, and a surcharge that does not share out evenly.
        ASSERT_EQ(Tolvo_AbreCupomMFD("111.111.111-11", "CICLANO", ""), 1);
        sell("", "ITEM AVULSO", "01", "1", "5,00");
        sell("400", "REFRIGERANTE LATA", "FF", "1", "3,49");
        sell("300", "SABAO", "03", "1", "1,99", "$", "0,10");
        ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("A", "$", "0,37"), 1);
        ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
        // Cancelled while open, after a subtotal discount.
        ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
        sell("100", "PAO", "01", "6", "0,75");
        sell("500", "LIVRO", "II", "1", "39,90");
        ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("D", "$", "1,00"), 1);
        ASSERT_EQ(Tolvo_CancelaCupom(), 1);
        // Cancelled after it closed.
        ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
        sell("100", "PAO", "01", "4", "0,75");
        sell("700", "INSTALACAO", "04", "1", "20,00");
        ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("A", "%", "10,00"), 1);
        ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
        ASSERT_EQ(Tolvo_CancelaCupom(), 1);
        // Services alone, with a discount.
        ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
        sell("700", "INSTALACAO", "04", "1", "80,00");
        sell("900", "CONSULTA", "IS", "1", "15,00");
        sell("910", "VISTORIA", "NS", "1", "7,00");
        ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("D", "$", "2,00"), 1);
        ASSERT_EQ(Tolvo_FechaCupomResumido("Cartao", ""), 1);
        ASSERT_EQ(Tolvo_AbreRecebimentoNaoFiscalMFD("", "", ""), 1);
        ASSERT_EQ(Tolvo_EfetuaRecebimentoNaoFiscalMFD("02", "50,00"), 1);
        ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
        nextDay();

        // Both subtotal adjustments on one coupon, by value and by percentage, and a cancelled item.
        ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
        sell("7891000315507", "ARROZ 5KG", "01", "1", "12,50");
        sell("200", "FEIJAO A GRANEL", "02", "0,755", "8,99");
        sell("400", "REFRIGERANTE 2L", "FF", "3", "6,49", "%", "3,00");
        sell("500", "LIVRO", "II", "2", "39,90");
        sell("300", "SABAO", "03", "1", "1,99");
        ASSERT_EQ(Tolvo_CancelaItemGenerico("5"), 1);
        ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("D", "$", "3,33"), 1);
        ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("A", "%", "1,50"), 1);
        ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
        sellCoupon("9,99");
        nextDay();
    }
};

void noErrors(const checker::Result &r, const std::string &file) {
    for (const auto &e : r.errors)
        ADD_FAILURE() << file << ": " << e;
}

// The files of the movement in every profile and mask, judged by every rule; what they say of
// the owner as the printer keeps it.
TEST_F(AddUpTest, EveryFileAddsUpInEveryProfile) {
    movement();
    const auto zs = reductions();
    ASSERT_EQ(zs.size(), 2u);
    const std::string first = ddmmyyyy(zs.front().movementDate), last = ddmmyyyy(zs.back().movementDate);

    ASSERT_EQ(Tolvo_DownloadMFD("mfd.txt", "0", "", "", ""), 1);
    struct Case {
        const char *profile, *pis, *cofins;
    } cases[] = {
        {"A", "1,65", "7,60"}, {"A", "", ""}, {"B", "1,65", "7,60"}, {"B", "0,65", ""}, {"C", "1,65", "3"}};
    for (const auto &c : cases) {
        const std::string file = std::string("sped-") + c.profile + c.pis + ".txt";
        ASSERT_EQ(Tolvo_GeraRegistrosSpedMFD("mfd.txt", file.c_str(), first.c_str(), last.c_str(), c.profile,
                                             "5102", "OBS1", c.pis, c.cofins),
                  1)
            << errorText();
        const auto r = checker::checkSped(file);
        noErrors(r, file);
        // Each Z as the printer keeps it; the rules above carry its figures down to the items.
        ASSERT_EQ(r.of("C405").size(), zs.size());
        for (size_t k = 0; k < zs.size(); ++k) {
            EXPECT_EQ((*r.of("C405")[k])["6"], money(zs[k].gt));
            EXPECT_EQ((*r.of("C405")[k])["7"], money(zs[k].grossSale));
        }
        const auto &head = *r.of("0000").front();
        EXPECT_EQ(head["9"], "SP");
        EXPECT_EQ(head["10"], "110042490114");
        EXPECT_EQ(head["11"], "3550308");
        EXPECT_EQ(r.of("0460").size(), 1u);
    }
    // Profile A: the coupon of services alone is no ICMS document; the wrong CPF is left out.
    const auto a = checker::checkSped("sped-A1,65.txt");
    std::vector<std::string> buyers;
    for (const auto *d : a.of("C460"))
        buyers.push_back((*d)["9"]);
    EXPECT_EQ(buyers, (std::vector<std::string>{"52998224725", "", "", "", "", ""}));
    std::vector<std::string> codes;
    for (const auto *i : a.of("0200"))
        codes.push_back((*i)["2"] + "=" + (*i)["3"]);
    EXPECT_EQ(codes, (std::vector<std::string>{"200=FEIJAO A GRANEL", "300=SABAO", "400=REFRIGERANTE 2L",
                                               "500=LIVRO", "7=ITEM", "7891000315507=ARROZ 5KG",
                                               "SEM CODIGO=ITENS VENDIDOS SEM CODIGO"}));

    for (const int mask : {4, 8, 16, 28}) {
        const int month = zs.front().movementDate / 100 % 100, year = zs.front().movementDate / 10000;
        ASSERT_EQ(Tolvo_RelatorioSintegraMFD(mask, "Sintegra.txt", std::to_string(month).c_str(),
                                             std::to_string(year).c_str(), "LOJA EXEMPLO", "Rua das Flores",
                                             "100", "", "Centro", "Vilamar", "01001000", "1133334444", "",
                                             "Fulano"),
                  1);
        const auto s = checker::checkSintegra("Sintegra.txt", month, year);
        noErrors(s, "Sintegra mask " + std::to_string(mask));
        for (size_t k = 0; k < zs.size(); ++k) {
            EXPECT_EQ(s.of("60M")[k]->num("vendaBruta"), zs[k].grossSale);
            EXPECT_EQ(s.of("60M")[k]->num("gt"), zs[k].gt);
        }
        const auto &r10 = *s.of("10").front();
        EXPECT_EQ(r10.text("ie"), "110042490114");
        EXPECT_EQ(r10.text("municipio"), "SAO PAULO");
        EXPECT_EQ(r10.text("uf"), "SP");
    }

    ASSERT_EQ(RFD_ConvertedaMFDData(first.substr(0, 4).append(first.substr(6)).c_str(),
                                    last.substr(0, 4).append(last.substr(6)).c_str()),
              1)
        << errorText();
    int files = 0;
    for (const auto &f : fs::directory_iterator("rfd"))
        if (f.path().extension() != ".pem") {
            const auto r = checker::checkRfd(f.path().string(), pemFile());
            noErrors(r, f.path().string());
            const auto &z = *r.of("E12").front();
            EXPECT_TRUE(std::any_of(zs.begin(), zs.end(), [&](const ecf::ZRecord &x) {
                return x.crz == z.num("crz") && x.grossSale == z.num("vendaBruta");
            }));
            const auto &e02 = *r.of("E02").front();
            EXPECT_EQ(e02.text("ie"), "110042490114");
            EXPECT_EQ(e02.text("endereco"), "RUA DAS FLORES, 100 - CENTRO SAO PAULO - SP");
            ++files;
        }
    EXPECT_EQ(files, 2);

    // The printer shows the municipality with the rest of its owner's registration.
    ASSERT_EQ(Tolvo_LeituraMemoriaFiscalSerialData(first.substr(0, 4).append(first.substr(6)).c_str(),
                                                   last.substr(0, 4).append(last.substr(6)).c_str(), "c"),
              1);
    const std::string reading = capture();
    EXPECT_NE(reading.find("IE:"), std::string::npos);
    EXPECT_NE(reading.find("3550308"), std::string::npos);
}

// Changes line `n` (from 1) of a text of CR LF lines.
std::string withLine(const std::string &text, size_t n, const std::function<std::string(std::string)> &edit) {
    std::istringstream in(text);
    std::string out, line;
    for (size_t k = 1; std::getline(in, line); ++k) {
        line.pop_back(); // CR
        if (k == n)
            line = edit(line);
        if (!line.empty())
            out += line + "\r\n";
    }
    return out;
}

// The first line that matches.
size_t lineOf(const std::string &text, const std::string &pattern) {
    std::istringstream in(text);
    std::string line;
    for (size_t k = 1; std::getline(in, line); ++k)
        if (std::regex_search(line, std::regex(pattern)))
            return k;
    return 0;
}

// Field k (from 1) of a pipe-framed line set to v.
std::function<std::string(std::string)> pipeField(size_t k, const std::string &v) {
    return [=](std::string l) {
        size_t at = 0;
        for (size_t i = 0; i < k; ++i)
            at = l.find('|', at) + 1;
        return l.replace(at, l.find('|', at) - at, v);
    };
}

// Characters from position p (from 1) of a fixed-width line set to v.
std::function<std::string(std::string)> fixed(size_t p, const std::string &v) {
    return [=](std::string l) { return l.replace(p - 1, v.size(), v); };
}

// The digit at position p (from 1) of a fixed-width line one more (9 becomes 0).
std::function<std::string(std::string)> bump(size_t p) {
    return [=](std::string l) {
        l[p - 1] = l[p - 1] == '9' ? '0' : char(l[p - 1] + 1);
        return l;
    };
}

bool caught(const checker::Result &r, const std::string &rule) {
    return std::any_of(r.errors.begin(), r.errors.end(),
                       [&](const std::string &e) { return e.find(rule) != std::string::npos; });
}

// A fault planted in a good file is caught by the rule it breaks.
TEST_F(AddUpTest, PlantedFaultsAreCaught) {
    movement();
    const auto zs = reductions();
    const std::string first = ddmmyyyy(zs.front().movementDate), last = ddmmyyyy(zs.back().movementDate);
    ASSERT_EQ(Tolvo_DownloadMFD("mfd.txt", "0", "", "", ""), 1);
    for (const char *p : {"A", "B"})
        ASSERT_EQ(Tolvo_GeraRegistrosSpedMFD("mfd.txt", (std::string("sped") + p).c_str(), first.c_str(),
                                             last.c_str(), p, "", "OBS1", "1,65", "7,60"),
                  1);
    const int month = zs.front().movementDate / 100 % 100, year = zs.front().movementDate / 10000;
    ASSERT_EQ(Tolvo_RelatorioSintegraMFD(28, "Sintegra.txt", std::to_string(month).c_str(),
                                         std::to_string(year).c_str(), "LMN", "", "0", "", "", "", "", "", "",
                                         ""),
              1);
    ASSERT_EQ(RFD_ConvertedaMFD("1"), 1);
    std::string rfd;
    for (const auto &f : fs::directory_iterator("rfd"))
        if (f.path().extension() != ".pem")
            rfd = f.path().string();
    const std::string spedA = dir.read("spedA"), spedB = dir.read("spedB"),
                      sintegra = dir.read("Sintegra.txt"), rfdText = dir.read(rfd);

    enum Kind { Sped, Sintegra, Rfd };
    struct Case {
        const char *fault;
        Kind kind;
        const std::string &text;
        size_t line;
        std::function<std::string(std::string)> edit;
        const char *rule;
    } cases[] = {
        {"an item worth a cent more", Sped, spedA, lineOf(spedA, "^\\|C470\\|"), pipeField(6, "25,01"),
         "is not the sum of its items"},
        {"an item's PIS a cent more", Sped, spedA, lineOf(spedA, "^\\|C470\\|"), pipeField(10, "9,99"),
         "PIS or COFINS"},
        {"an analytic record off", Sped, spedA, lineOf(spedA, "^\\|C490\\|000\\|5102\\|18"),
         pipeField(5, "1,00"), "C490"},
        {"an item summary off", Sped, spedB, lineOf(spedB, "^\\|C425\\|"), pipeField(5, "1,00"),
         "is not the sum of its C425"},
        {"the day's PIS off", Sped, spedB, lineOf(spedB, "^\\|C410\\|"), pipeField(2, "0,01"),
         "the day's PIS and COFINS"},
        {"an item not defined", Sped, spedA, lineOf(spedA, "^\\|0200\\|200\\|"), pipeField(2, "201"),
         "not defined in block 0"},
        {"another year's layout", Sped, spedA, 1, pipeField(2, "014"), "COD_VER"},
        {"no municipality", Sped, spedA, 1, pipeField(11, "0000000"), "COD_MUN"},
        {"the old sample IE", Sped, spedA, 1, pipeField(10, "123456789012"), "IE '123456789012'"},
        {"a block left out", Sped, spedA, lineOf(spedA, "^\\|K001\\|"), [](std::string) { return ""; },
         "blocks"},
        {"data in an empty block", Sped, spedA, lineOf(spedA, "^\\|D001\\|"), pipeField(2, "0"),
         "opened with data has none"},
        {"a 60I worth a cent more", Sintegra, sintegra, lineOf(sintegra, "^60I"), bump(82),
         "60I do not add up"},
        {"a 60D worth a cent more", Sintegra, sintegra, lineOf(sintegra, "^60D"), bump(74),
         "60D do not add up"},
        {"a 60A off", Sintegra, sintegra, lineOf(sintegra, "^60A.{28}1800"), bump(47), "venda bruta"},
        {"a CNPJ with a wrong check digit", Sintegra, sintegra, 1, bump(16), "check digits"},
        {"an item discount a cent more", Rfd, rfdText, lineOf(rfdText, "^E15.{58}200 "), bump(201),
         "net is not"},
        {"a Z's totalizer off", Rfd, rfdText, lineOf(rfdText, "^E13.{49}01T1800"), bump(72), "venda bruta"},
        {"the user's IE", Rfd, rfdText, lineOf(rfdText, "^E02"), fixed(59, "123456789012"),
         "IE '123456789012'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_GT(c.line, 0u);
        dir.write("bad", withLine(c.text, c.line, c.edit));
        const auto r = c.kind == Sped       ? checker::checkSped("bad")
                       : c.kind == Sintegra ? checker::checkSintegra("bad", month, year)
                                            : checker::checkRfd("bad", pemFile(), false);
        EXPECT_TRUE(caught(r, c.rule)) << (r.errors.empty() ? "no error" : r.errors.front());
    }
}

using LayoutOfThePeriod = PrinterTest;

// A day's sales on a printer whose clock stands at each edge of the version table: the file
// says that period's layout and holds that layout's blocks and fields (the checker knows them
// from the table on its own).
TEST_F(LayoutOfThePeriod, VersionAndBlocksFollowTheTable) {
    struct Case {
        int year, month, day;
        const char *version;
        bool blockB, blockK, cest;
    } cases[] = {
        {2012, 6, 29, "005", false, false, false}, {2012, 7, 2, "006", false, false, false},
        {2023, 12, 29, "017", true, true, true},   {2024, 1, 2, "018", true, true, true},
        {2025, 6, 10, "019", true, true, true},    {2026, 6, 10, "020", true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        std::tm when{};
        when.tm_year = c.year - 1900, when.tm_mon = c.month - 1, when.tm_mday = c.day, when.tm_hour = 10;
        when.tm_isdst = -1;
        clockShift = int64_t(std::mktime(&when) - std::time(nullptr));
        ASSERT_EQ(Tolvo_FechaPortaSerial(), 1);
        std::remove("mem.sqlite");
        settings("");
        ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
        sellCoupon("2,50");
        ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
        ASSERT_EQ(Tolvo_DownloadMFD("mfd.txt", "0", "", "", ""), 1);
        char day[9];
        std::snprintf(day, sizeof day, "%02d%02d%04d", c.day, c.month, c.year);
        ASSERT_EQ(Tolvo_GeraRegistrosSpedMFD("mfd.txt", "sped.txt", day, day, "A", "", "", "", ""), 1)
            << errorText();
        const auto r = checker::checkSped("sped.txt");
        noErrors(r, day);
        EXPECT_EQ((*r.of("0000").front())["2"], c.version);
        EXPECT_EQ(r.of("B001").size(), c.blockB ? 1u : 0u);
        EXPECT_EQ(r.of("K001").size(), c.blockK ? 1u : 0u);
        EXPECT_EQ(r.of("G001").size(), 1u);
        ASSERT_EQ(r.of("0200").size(), 1u);
        EXPECT_EQ(r.of("0200").front()->fields.size(), c.cest ? 13u : 12u);
        EXPECT_EQ(r.of("C405").size(), 1u);
    }
}

} // namespace
} // namespace emutest
