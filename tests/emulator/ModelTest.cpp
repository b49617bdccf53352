// The model's parsing and its working-memory encoding, without the C API.
#include "emulator/ecf/Ecf.h"
#include "emulator/model/Printable.h"
#include "emulator/model/Share.h"

#include <gtest/gtest.h>

namespace {

TEST(ModelTest, DecimalTexts) {
    struct Case {
        const char *text;
        int decimals;
        int64_t value; // -1: refused
    } cases[] = {{"1,00", 2, 100},
                 {"0,05", 2, 5},
                 {"10", 2, 1000},
                 {"1.5", 2, 150},
                 {"1,500", 3, 1500},
                 {"1,500", 2, -1},
                 {"", 2, -1},
                 {",", 2, -1},
                 {"1,2,3", 2, -1},
                 {"-1", 2, -1},
                 {" 1", 2, -1},
                 {"1e3", 2, -1},
                 {"999999999999", 2, 99999999999900},
                 {"9999999999999", 2, -1}};
    for (const auto &c : cases) {
        const auto v = ecf::parseDecimal(c.text, c.decimals);
        EXPECT_EQ(v ? *v : -1, c.value) << c.text;
    }
}

// Names are one when they differ in blanks at their ends or in case, Windows-1252's accented
// letters too; the signs that share a letter's place in the table are not letters.
TEST(ModelTest, NamesComparedAsTheyRead) {
    const struct {
        const char *a, *b;
        bool same;
    } cases[] = {
        {"Dinheiro", "Dinheiro ", true},
        {"Dinheiro", "  DINHEIRO", true},
        {"Cart\xe3o", "CART\xc3O", true},               // ã Ã
        {"\x8a\x8c\x8e\x9f", "\x9a\x9c\x9e\xff", true}, // Š Œ Ž Ÿ and š œ ž ÿ
        {"\xd7", "\xf7", false},                        // × and ÷
        {"Cart\xe3o", "Cartao", false},                 // an accent is a letter of its own
        {"Di nheiro", "Dinheiro", false},
        {"", "   ", true},
        {"PIX", "\xa0PIX\xa0", true}, // the no-break space is a blank too
        {"P\xa0IX", "P IX", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ecf::sameName(c.a, c.b), c.same) << c.a << " | " << c.b;
    EXPECT_EQ(ecf::trimmed("  Sangria  "), "Sangria");
    EXPECT_EQ(ecf::trimmed("\xa0 Sangria \xa0"), "Sangria");
    EXPECT_EQ(ecf::trimmed("\xa0"), "");
}

TEST(ModelTest, DatesAndTimes) {
    EXPECT_EQ(ecf::parseDate("010224").value_or(0), 20240201);
    EXPECT_EQ(ecf::parseDate("01/02/24").value_or(0), 20240201);
    EXPECT_EQ(ecf::parseDate("29/02/2024").value_or(0), 20240229);
    for (const char *bad : {"29/02/2023", "32/01/24", "1/2/24", "0102", "ab/cd/ef", ""})
        EXPECT_FALSE(ecf::parseDate(bad)) << bad;
    EXPECT_EQ(ecf::parseTime("23:59:59").value_or(-1), 86399);
    EXPECT_EQ(ecf::parseTime("000000").value_or(-1), 0);
    for (const char *bad : {"24:00:00", "12:60:00", "1200", "12-00-00"})
        EXPECT_FALSE(ecf::parseTime(bad)) << bad;
}

TEST(ModelTest, MoneyOnPaper) {
    EXPECT_EQ(ecf::money(0), "0,00");
    EXPECT_EQ(ecf::money(123456789), "1.234.567,89");
    EXPECT_EQ(ecf::money(-5), "-0,05");
    EXPECT_EQ(ecf::quantity(1500), "1,5");
    EXPECT_EQ(ecf::itemValue(1000, 335, false), 34); // 0,335 rounds half up
    EXPECT_EQ(ecf::itemValue(1000, 335, true), 33);
    EXPECT_EQ(ecf::itemNumber(7), "007");
    EXPECT_EQ(ecf::itemNumber(999), "999");
    EXPECT_EQ(ecf::itemNumber(1000), "1000") << "never wraps to 000";
}

TEST(ModelTest, ThousandthItemKeepsItsNumberOnPaper) {
    ecf::Ecf e;
    e.begin({2024, 2, 1, 10, 0, 0});
    ASSERT_EQ(e.openCoupon("", "", ""), ecf::Err::None);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(e.sellItem("1", "A", "01", "I", "1", 2, "0,01", "", ""), ecf::Err::None);
    ASSERT_FALSE(e.fx.lines.empty());
    bool found = false;
    for (const auto &line : e.fx.lines)
        found = found || line.text.rfind("1000 1 A", 0) == 0;
    EXPECT_TRUE(found);
}

TEST(ModelTest, WorkingMemoryRoundTripsAndRejectsDamage) {
    ecf::Ecf e;
    e.begin({2024, 2, 1, 10, 0, 0});
    ASSERT_EQ(e.openCoupon("1", std::string("Jos\xe9", 4), "Rua; 1:2"), ecf::Err::None);
    ASSERT_EQ(e.sellItem("1", "A|B", "01", "I", "3", 2, "1,00", "", ""), ecf::Err::None);
    const std::string text = ecf::saveState(e.s);
    ecf::State back;
    ASSERT_TRUE(ecf::loadState(text, back));
    EXPECT_EQ(ecf::saveState(back), text);
    EXPECT_EQ(back.doc.customerName, std::string("Jos\xe9", 4));
    EXPECT_FALSE(ecf::loadState(text.substr(0, text.size() / 2), back));
    EXPECT_FALSE(ecf::loadState(text + "1;", back));
    ecf::Item item;
    ASSERT_TRUE(ecf::loadItem(ecf::saveItem(e.items.at(0)), item));
    EXPECT_EQ(item.desc, "A|B");
    EXPECT_EQ(item.gross, 300);
}

TEST(ModelTest, FullFiscalMemoryRefusesTheZ) {
    ecf::Ecf e;
    e.begin({2024, 2, 1, 10, 0, 0});
    e.s.c.crz = ecf::kMaxReductions - 1;
    ASSERT_EQ(e.reductionZ("", ""), ecf::Err::None);
    EXPECT_EQ(e.s.c.crz, ecf::kMaxReductions);
    e.begin({2024, 2, 2, 10, 0, 0});
    const int32_t coo = e.s.c.coo;
    EXPECT_EQ(e.reductionZ("", ""), ecf::Err::FiscalMemoryFull);
    EXPECT_EQ(e.s.c.crz, ecf::kMaxReductions); // no record, no COO
    EXPECT_EQ(e.s.c.coo, coo);
    EXPECT_TRUE(e.fx.lines.empty());
    // and no sale opens a day that could never be reduced; reports still print
    EXPECT_EQ(e.openCoupon("", "", ""), ecf::Err::FiscalMemoryFull);
    EXPECT_EQ(e.openNonFiscal("", "", ""), ecf::Err::FiscalMemoryFull);
    EXPECT_EQ(e.s.movementDate, 0);
    EXPECT_EQ(e.s.c.coo, coo);
    EXPECT_EQ(e.openReport("1"), ecf::Err::None);
    EXPECT_EQ(e.closeReport(), ecf::Err::None);
}

TEST(ModelTest, DayOpenWhenTheMemoryFillsStillReduces) {
    ecf::Ecf e;
    e.begin({2024, 2, 1, 10, 0, 0});
    e.s.c.crz = ecf::kMaxReductions - 1;
    ASSERT_EQ(e.openCoupon("", "", ""), ecf::Err::None); // the 9999th day opens
    ASSERT_EQ(e.sellItem("1", "A", "01", "I", "1", 2, "1,00", "", ""), ecf::Err::None);
    ASSERT_EQ(e.quickClose("01", ""), ecf::Err::None);
    e.begin({2024, 2, 2, 10, 0, 0});
    EXPECT_EQ(e.openCoupon("", "", ""), ecf::Err::ZPending);
    EXPECT_EQ(e.reductionZ("", ""), ecf::Err::None);
    EXPECT_EQ(e.openCoupon("", "", ""), ecf::Err::FiscalMemoryFull);
}

} // namespace

TEST(ModelTest, SharesAddUpAndNeverExceedTheirWeight) {
    struct Case {
        ecf::Cents amount;
        std::vector<ecf::Cents> weights, shares;
    } cases[] = {
        {100, {50, 50, 1}, {50, 49, 1}}, // rests to the largest remainders, earlier first
        {100, {50, 0, 50}, {50, 0, 50}}, // a cancelled item (weight 0) takes nothing
        {10, {3, 3, 3}, {4, 3, 3}},      // surcharge larger than the weights is fine
        {0, {5, 5}, {0, 0}},             //
        {7, {0, 0}, {0, 0}},             // nothing to share over
        {10000000000, {40000000000, 50000000000}, {4444444444, 5555555556}}, // 128-bit products
        {99999999998, {99999999999, 1}, {99999999997, 1}},
        // weights whose total passes 64 bits
        {3, {INT64_MAX, INT64_MAX, 2}, {2, 1, 0}},
        {INT64_MAX, {INT64_MAX, INT64_MAX}, {INT64_C(1) << 62, (INT64_C(1) << 62) - 1}},
    };
    for (const auto &c : cases) {
        const auto got = ecf::shareOut(c.amount, c.weights);
        EXPECT_EQ(got, c.shares) << c.amount;
    }
    // a discount below the total never takes an item past its worth
    std::vector<ecf::Cents> w;
    for (int i = 1; i <= 500; ++i)
        w.push_back(i % 7 == 0 ? 1 : i * 37 % 1000 + 1);
    ecf::Cents total = 0;
    for (auto x : w)
        total += x;
    for (ecf::Cents amount : {total - 1, total / 2, ecf::Cents(1), total / 3 + 17}) {
        const auto got = ecf::shareOut(amount, w);
        ecf::Cents sum = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            ASSERT_LE(got[i], w[i]) << amount << " item " << i;
            ASSERT_GE(got[i], 0);
            sum += got[i];
        }
        EXPECT_EQ(sum, amount);
    }
}
