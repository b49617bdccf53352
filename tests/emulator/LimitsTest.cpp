// Values the fiscal files must hold: each taken at its field's limit and refused one step past
// it, with the field named; the day's and the grand total's fields kept in step with the
// layouts; and a value that still cannot be held stops its file instead of being cut.
#include "emulator/model/State.h"
#include "tests/emulator/Books.h"
#include "tests/emulator/checker/LayoutChecker.h"

#include <filesystem>
#include <functional>
#include <set>

namespace emutest {
namespace {

namespace fs = std::filesystem;

using LimitsTest = BooksTest;

int32_t sell(const char *qty, int32_t decimals, const char *unit, const char *discType = "",
             const char *disc = "") {
    return Tolvo_VendeItem("1", "ITEM", "01", "F", qty, decimals, unit, discType, disc);
}

int32_t sintegra(const std::string &file, int32_t yyyymmdd) {
    return Tolvo_RelatorioSintegraMFD(4, file.c_str(), std::to_string(yyyymmdd / 100 % 100).c_str(),
                                      std::to_string(yyyymmdd / 10000).c_str(), "LOJA", "Rua", "1", "",
                                      "Centro", "Cidade", "01001000", "", "", "");
}

std::string rfdFile() {
    for (const auto &e : fs::directory_iterator("rfd"))
        if (e.path().filename().string().rfind("TLV", 0) == 0)
            return e.path().string();
    return "";
}

TEST_F(LimitsTest, EachValueAtItsLimitAndOnePast) {
    const struct {
        const char *name;
        std::function<int32_t()> call;
        int32_t result, code;
        const char *field; // in the error text
    } cases[] = {
        {"unit price, 2 decimals", [] { return sell("1", 2, "999999,99"); }, 1, 0, ""},
        {"unit price past", [] { return sell("1", 2, "1000000,00"); }, 0, 29,
         "Valor unitário: até 999.999,99"},
        {"unit price, 3 decimals", [] { return sell("1", 3, "99999,999"); }, 1, 0, ""},
        {"unit price past", [] { return sell("1", 3, "100000,000"); }, 0, 29,
         "Valor unitário: até 99.999,999"},
        {"letters in the price", [] { return sell("1", 2, "1O,00"); }, -2, 4, "Valor unitário"},
        {"quantity", [] { return sell("9999,999", 2, "0,01"); }, 1, 0, ""},
        {"quantity past", [] { return sell("10000", 2, "0,01"); }, 0, 29, "Quantidade: até 9.999,999"},
        {"quantity of 11 digits", [] { return sell("12345678901", 2, "0,01"); }, 0, 29,
         "Quantidade: até 9.999,999"},
        {"quantity of 13 digits", [] { return sell("1234567890123", 2, "0,01"); }, -2, 4, "Quantidade:"},
        {"quantity empty", [] { return sell("", 2, "0,01"); }, -2, 4, "Quantidade:"},
        {"item value past", [] { return sell("1001", 2, "999999,99"); }, 0, 29,
         "Valor do item: até 999.999.999,99"},
        {"item discount", [] { return sell("2", 2, "999999,99", "$", "999999,99"); }, 1, 0, ""},
        {"item discount past", [] { return sell("2", 2, "999999,99", "$", "1000000,00"); }, 0, 29,
         "Desconto no item: até 999.999,99"},
        {"item discount as a percentage past", [] { return sell("1000", 2, "999999,99", "%", "1,00"); }, 0,
         29, "Desconto no item: até 999.999,99"},
        {"coupon total past",
         [] {
             sell("1000", 2, "999999,99");
             return sell("1", 2, "10,00");
         },
         0, 29, "Total do cupom: até 999.999.999,99"},
        {"item surcharge past",
         [] {
             sell("2", 2, "999999,99");
             return Tolvo_AcrescimoDescontoItemMFD("1", "A", "%", "60,00");
         },
         0, 29, "Acréscimo no item: até 999.999,99"},
        {"item surcharge",
         [] {
             sell("2", 2, "999999,99");
             return Tolvo_AcrescimoDescontoItemMFD("1", "A", "$", "999999,99");
         },
         1, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(errorCode(), c.code);
        EXPECT_NE(errorTextUtf8().find(c.field), std::string::npos) << errorTextUtf8();
        if (c.result == 1) {
            ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1) << errorTextUtf8();
        } else {
            ASSERT_EQ(Tolvo_CancelaCupom(), 1);
        }
    }

    // Whatever was taken at its limit is in the file as it was sold, not cut.
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
    ASSERT_EQ(RFD_ConvertedaMFD("1"), 1) << errorText();
    const auto r = checker::checkRfd(rfdFile(), pemFile());
    for (const auto &e : r.errors)
        ADD_FAILURE() << e;
    std::set<std::string> seen;
    for (const auto *i : r.of("E15")) {
        if (i->num("valorUnitario") == 99999999)
            seen.insert("unit with " + i->text("decUnit"));
        if (i->num("quantidade") == 9999999)
            seen.insert("quantity");
        if (i->num("desconto") == 99999999)
            seen.insert("discount");
        if (i->num("acrescimo") == 99999999)
            seen.insert("surcharge");
    }
    EXPECT_EQ(seen,
              (std::set<std::string>{"unit with 2", "unit with 3", "quantity", "discount", "surcharge"}));
}

// Ten coupons of the largest item fill the day's field of Sintegra's 60A; the eleventh is
// refused at the sale, and the file holds the day as the Z does. Non-fiscal receipts alike.
TEST_F(LimitsTest, DayHeldToItsFields) {
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
        ASSERT_EQ(sell("1000", 2, "999999,99"), 1) << i;
        ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
        ASSERT_EQ(Tolvo_AbreRecebimentoNaoFiscalMFD("", "", ""), 1);
        ASSERT_EQ(Tolvo_EfetuaRecebimentoNaoFiscalMFD("02", "999999990,00"), 1) << i;
        ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    }
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    EXPECT_EQ(sell("1000", 2, "999999,99"), 0);
    EXPECT_EQ(errorCode(), 29);
    EXPECT_NE(errorTextUtf8().find("Venda bruta do dia: até 9.999.999.999,99"), std::string::npos);
    EXPECT_EQ(sell("1", 2, "99,99"), 1) << "up to the last cent";
    EXPECT_EQ(sell("1", 2, "0,01"), 0);
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    ASSERT_EQ(Tolvo_AbreRecebimentoNaoFiscalMFD("", "", ""), 1);
    EXPECT_EQ(Tolvo_EfetuaRecebimentoNaoFiscalMFD("02", "100,00"), 0);
    EXPECT_NE(errorTextUtf8().find("Operações não fiscais do dia"), std::string::npos);
    ASSERT_EQ(Tolvo_CancelaCupom(), 1);
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);

    const auto z = reductions().back();
    EXPECT_EQ(z.grossSale, 999999999999);
    ASSERT_EQ(sintegra("sintegra.txt", z.movementDate), 1) << errorText();
    const auto r = checker::checkSintegra("sintegra.txt", z.movementDate / 100 % 100, z.movementDate / 10000);
    for (const auto &e : r.errors)
        ADD_FAILURE() << e;
    ASSERT_EQ(r.of("60M").size(), 1u);
    EXPECT_EQ(r.of("60M").front()->num("vendaBruta"), z.grossSale);
    for (const auto *a : r.of("60A")) {
        if (a->text("aliquota") == "1800") {
            EXPECT_EQ(a->num("valor"), z.totals.slot[0]);
        }
    }
}

// The grand total's field (Sintegra 60M, 16 digits): a sale that would pass it is refused;
// a grand total past it (left by an older version) fails the file with its own error
// instead of being cut, and nothing is written.
TEST_F(LimitsTest, GrandTotalHeldToItsFieldAndNeverCut) {
    editState([](ecf::State &s) { s.gt = s.gtDayStart = 9999999999999949; });
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    EXPECT_EQ(sell("1", 2, "1,00"), 0);
    EXPECT_NE(errorTextUtf8().find("Grande total"), std::string::npos) << errorTextUtf8();
    EXPECT_EQ(sell("1", 2, "0,50"), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
    const int32_t movement = reductions().back().movementDate;
    ASSERT_EQ(sintegra("held.txt", movement), 1) << errorText();
    EXPECT_NE(dir.read("held.txt").find("9999999999999999"), std::string::npos);

    ++day;
    writeIni();
    editState([](ecf::State &s) { s.gt = s.gtDayStart = 10000000000000000; });
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
    EXPECT_EQ(sintegra("cut.txt", movement), 0);
    EXPECT_EQ(errorCode(), 80) << errorText();
    EXPECT_FALSE(fs::exists("cut.txt"));
}

// The informant's data of Sintegra's registers 10 and 11: refused when longer than its field.
TEST_F(LimitsTest, InformantDataIsHeldToItsRegisters) {
    const auto call = [](const std::string &company, const std::string &phone) {
        return Tolvo_RelatorioSintegraMFD(4, "informante.txt", "1", "2024", company.c_str(), "Rua", "1", "",
                                          "Centro", "Cidade", "01001000", phone.c_str(), "", "");
    };
    EXPECT_EQ(call(std::string(35, 'L'), "113040506099"), 1) << errorTextUtf8();
    EXPECT_EQ(call(std::string(36, 'L'), ""), -2);
    EXPECT_NE(errorTextUtf8().find("Razão social: até 35 caracteres"), std::string::npos);
    EXPECT_EQ(call("LOJA", "1193040506099"), -2);
    EXPECT_NE(errorTextUtf8().find("Telefone: até 12 dígitos"), std::string::npos);
}

} // namespace
} // namespace emutest
