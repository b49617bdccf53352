// The check's pieces without the C API: the amount in words, the amounts and dates it
// takes, and the face laid out by a bank's layout.
#include "base/Cp1252.h"
#include "emulator/printout/Check.h"

#include <gtest/gtest.h>

namespace {

using printout::CheckLayout;
using printout::CheckText;
using printout::Lines;

// Output is CP1252, and converting it lets the expected texts such as "milhões" and "março" be
// written as UTF-8 literals.
std::string utf8(const std::string &cp1252) {
    return base::cp1252ToUtf8(cp1252);
}

// Around whole millions the wording changes: 100000000 gives "um milhão de reais", but 100000100
// gives "um milhão e um reais". Each cents value is the amount times 100, so 110100 is 1.101,00.
TEST(CheckWords, AmountInWords) {
    const struct {
        ecf::Cents cents;
        const char *words;
    } cases[] = {
        {1, "um centavo"},
        {10, "dez centavos"},
        {100, "um real"},
        {2115, "vinte e um reais e quinze centavos"},
        {10000, "cem reais"},
        {10100, "cento e um reais"},
        {11500, "cento e quinze reais"},
        {31400, "trezentos e quatorze reais"},
        {100000, "mil reais"},
        {100100, "mil e um reais"},
        {110000, "mil e cem reais"},
        {110100, "mil cento e um reais"},
        {123456, "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {250000000, "dois milhões e quinhentos mil reais"},
        {100000000, "um milhão de reais"},
        {100000050, "um milhão de reais e cinquenta centavos"},
        {100000100, "um milhão e um reais"},
        {120000000, "um milhão e duzentos mil reais"},
        {123400000, "um milhão duzentos e trinta e quatro mil reais"},
        {110010000, "um milhão cem mil e cem reais"},
        {300000000, "três milhões de reais"},
        {printout::kMaxCheckAmount,
         "novecentos e noventa e nove milhões novecentos e noventa e nove mil novecentos e noventa e "
         "nove reais e noventa e nove centavos"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(utf8(printout::amountInWords(c.cents)), c.words) << c.cents;
}

// A dot is a thousands mark only before groups of three, so "1.000" is 100000 cents. A dot
// followed by one or two digits is the decimal point, so "10.50" is 1050. A comma followed by
// three digits is refused.
TEST(CheckWords, AmountsAndDatesAsTyped) {
    const struct {
        const char *text;
        int64_t cents; // -1: refused
    } amounts[] = {
        {"1.234,56", 123456},
        {"1234,56", 123456},
        {"1234.5", 123450},
        {"10.50", 1050},
        {"1.000", 100000},
        {"1.000.000", 100000000},
        {"999.999.999,99", 99999999999},
        {"12.34,00", -1},
        {"1.234.5", -1},
        {".500", -1},
        {"1,234", -1},
        {"R$ 10,00", -1},
        {"", -1},
    };
    for (const auto &c : amounts) {
        const auto v = printout::parseCheckAmount(c.text);
        // A refusal comes back as an empty optional and is compared as -1.
        EXPECT_EQ(v ? *v : -1, c.cents) << c.text;
    }
    // Dates go in as yyyymmdd integers, and the day is written with no leading zero.
    EXPECT_EQ(utf8(printout::dateInWords(20070730)), "30 de julho de 2007");
    EXPECT_EQ(utf8(printout::dateInWords(20260301)), "1 de março de 2026");
}

// A small check: 6 lines of 30 columns.
CheckLayout small() {
    // Each field is {line, column, width}. value {1,17,14} starts at column 17 and ends at column
    // 30 of the 30 columns.
    CheckLayout l;
    l.bank = "001";
    l.lines = 6;
    l.columns = 30;
    l.value = {1, 17, 14};
    l.words[0] = {2, 5, 26};
    l.words[1] = {3, 1, 30};
    l.payee = {4, 1, 20};
    l.city = {5, 1, 10};
    l.date = {5, 12, 19};
    l.message = {6, 1, 30};
    return l;
}

// Records any refusal as a test failure and returns no lines, so the comparisons that follow fail
// without crashing.
Lines face(const CheckLayout &l, const CheckText &t) {
    auto f = printout::checkFace(l, t);
    if (auto *m = std::get_if<printout::Misfit>(&f)) {
        ADD_FAILURE() << "refused: " << int(m->err) << " " << m->field;
        return {};
    }
    return std::get<Lines>(f);
}

std::vector<std::string> texts(const Lines &lines) {
    std::vector<std::string> out;
    for (const auto &l : lines)
        out.push_back(utf8(l.text));
    return out;
}

TEST(CheckFace, FieldsWhereTheLayoutPutsThem) {
    EXPECT_EQ(texts(face(small(), {2115, "Maria", "Recife", "", 20070730})),
              (std::vector<std::string>{
                  "                *********21,15",
                  "    vinte e um reais e quinze*",
                  "centavos**********************",
                  "Maria",
                  "Recife     30 de julho de 2007",
                  "",
              }));
    // Words that fit one line star out the rest of it and the unused lines.
    EXPECT_EQ(texts(face(small(), {100, "", "", "", 20070730}))[1], "    um real*******************");
    EXPECT_EQ(texts(face(small(), {100, "", "", "", 20070730}))[2], std::string(30, '*'));
}

TEST(CheckFace, MessageFoldsOverTheLinesBelowItsField) {
    CheckLayout l = small();
    l.message = {5, 1, 10};
    l.city = l.date = {}; // no city or date on this check
    EXPECT_EQ(texts(face(l, {100, "", "", "0123456789abc", 20070730})).back(), "abc");
    EXPECT_EQ(texts(face(l, {100, "", "", "ab\r\ncd", 20070730}))[5], "cd");
    EXPECT_EQ(texts(face(l, {100, "", "", "curta", 20070730}))[4], "curta");
    auto refused = printout::checkFace(l, {100, "", "", "0123456789abcdefghijk", 20070730});
    EXPECT_EQ(std::get<printout::Misfit>(refused).err, ecf::Err::CheckTextBeyondLayout)
        << "three lines, two left";
}

TEST(CheckFace, WhatDoesNotFitIsRefused) {
    CheckLayout narrow = small();
    // Width 8: "12.345,67" has nine characters and is refused, while "1.000,00" fits exactly.
    narrow.value = {1, 20, 8};
    CheckLayout oneLine = small();
    oneLine.words[1] = {};
    CheckLayout noPayee = small();
    noPayee.payee = {};
    const struct {
        const char *name;
        CheckLayout layout;
        CheckText text;
        ecf::Err error;
        std::string field; // the error text names it
    } cases[] = {
        {"figures wider than their field",
         narrow,
         {1234567, "", "", "", 20070730}, // 12.345,67: nine characters for eight
         ecf::Err::CheckAmountBeyondLayout,
         "Valor em algarismos"},
        {"figures just fitting", narrow, {100000, "", "", "", 20070730}, ecf::Err::None, ""},
        {"words past their lines",
         oneLine,
         {2115, "", "", "", 20070730},
         ecf::Err::CheckAmountBeyondLayout,
         "Valor por extenso"},
        {"words of the largest amount",
         small(),
         {printout::kMaxCheckAmount, "", "", "", 20070730},
         ecf::Err::CheckAmountBeyondLayout,
         "Valor por extenso"},
        {"payee longer than its field",
         small(),
         {100, std::string(21, 'P'), "", "", 20070730},
         ecf::Err::CheckTextBeyondLayout,
         "Favorecido"},
        {"payee with no field",
         noPayee,
         {100, "P", "", "", 20070730},
         ecf::Err::CheckTextBeyondLayout,
         "Favorecido"},
        {"no payee, no field needed", noPayee, {100, "", "", "", 20070730}, ecf::Err::None, ""},
        {"city longer than its field",
         small(),
         {100, "", "Florianopolis", "", 20070730},
         ecf::Err::CheckTextBeyondLayout,
         "Cidade"},
        {"date longer than its field",
         small(),
         {100, "", "", "", 20070930},
         ecf::Err::CheckTextBeyondLayout,
         "Data por extenso"},
        {"message past the last line",
         small(),
         {100, "", "", std::string(31, 'M'), 20070730},
         ecf::Err::CheckTextBeyondLayout,
         "Mensagem"},
    };
    for (const auto &c : cases) {
        auto f = printout::checkFace(c.layout, c.text);
        const auto *misfit = std::get_if<printout::Misfit>(&f);
        // A face with no Misfit counts as Err::None with an empty field name, matching the cases
        // that fit.
        EXPECT_EQ(misfit ? misfit->err : ecf::Err::None, c.error) << c.name;
        EXPECT_EQ(misfit ? misfit->field : "", c.field) << c.name;
    }
}

} // namespace
