// Answers read the way the console's dialogs read them: the report-name list and the
// serial capture shown 48 columns wide.
#include "base/ExeDir.h"
#include "tests/emulator/Printer.h"
#include "tests/support/CaptureRule.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace emutest {
namespace {

using ConsoleViewTest = PrinterTest;

// Blanks and control characters off both ends, "-" when nothing is left.
std::string trimmedOrDash(const std::string &t) {
    size_t a = 0, b = t.size();
    while (a < b && static_cast<unsigned char>(t[a]) <= 32)
        ++a;
    while (b > a && static_cast<unsigned char>(t[b - 1]) <= 32)
        --b;
    return a == b ? "-" : t.substr(a, b - a);
}

// The capture file as the console lists it: a line ends at LF or after 48 columns, ESC
// goes with the byte after it, and text after the last line end is not shown.
std::vector<std::string> shownCapture() {
    return testsupport::cutCaptureByRule(capture());
}

// The list numbers the reports as the paper, the opening and the naming do: 01 to 20.
TEST_F(ConsoleViewTest, ReportNameListCoversTheTwentyReportsAsPrinted) {
    ASSERT_EQ(Tolvo_NomeiaRelatorioGerencialMFD("02", "Vendas"), 1);
    ASSERT_EQ(Tolvo_NomeiaRelatorioGerencialMFD("20", "Fechamento"), 1);
    // As the list asks: "01".."20", each into 60 blanks, trimmed.
    std::vector<std::string> shown;
    for (int i = 1; i <= 20; ++i) {
        std::string name(TOLVO_LEN_NOME_RELATORIO, ' ');
        const std::string index = (i < 10 ? "0" : "") + std::to_string(i);
        EXPECT_EQ(Tolvo_LeNomeRelatorioGerencial(index.c_str(), name.data()), 1) << i;
        shown.push_back(trimmedOrDash(name.c_str()));
    }
    EXPECT_EQ(shown[0], "Geral");
    EXPECT_EQ(shown[1], "Vendas");
    EXPECT_EQ(shown[19], "Fechamento");
    for (int i = 2; i < 19; ++i)
        EXPECT_EQ(shown[size_t(i)], "-") << i;

    struct Case {
        const char *index;
        int32_t result;
    } const cases[] = {{"21", -2}, {"0", -2}, {"00", -2}, {"-1", -2},
                       {"x", -2},  {"", -2},  {"1", 1},   {" 1", 1}};
    for (const auto &c : cases) {
        std::string name(TOLVO_LEN_NOME_RELATORIO, ' ');
        EXPECT_EQ(Tolvo_LeNomeRelatorioGerencial(c.index, name.data()), c.result) << c.index;
    }
    std::string name(TOLVO_LEN_NOME_RELATORIO, ' ');
    EXPECT_EQ(Tolvo_LeNomeRelatorioGerencial("01", name.data()), 1);
    EXPECT_STREQ(name.c_str(), "Geral");
}

TEST_F(ConsoleViewTest, SerialCaptureShowsEveryLineOnceAndNothingEmpty) {
    sellCoupon("12,34");
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1); // the fiscal memory has one record
    struct Reading {
        const char *name;
        std::function<int32_t()> run;
        const char *title;
    } const readings[] = {
        {"X reading", [] { return Tolvo_LeituraXSerial(); }, "LEITURA X"},
        {"fiscal memory by date",
         [] { return Tolvo_LeituraMemoriaFiscalSerialData("01/01/2000", "31/12/2099", "c"); }, "COMPLETA"},
        {"fiscal memory by reduction", [] { return Tolvo_LeituraMemoriaFiscalSerialReducao("1", "1", "s"); },
         "SIMPLIFICADA"},
    };
    for (const auto &r : readings) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(r.run(), 1);
        const auto lines = shownCapture();
        ASSERT_GT(lines.size(), 10u);
        bool rule = false, title = false;
        for (const auto &l : lines) {
            EXPECT_FALSE(l.empty()) << "an empty line in the list";
            EXPECT_LE(l.size(), 48u);
            EXPECT_EQ(l.find('\x1b'), std::string::npos);
            rule = rule || l == std::string(48, '-');
            title = title || l.find(r.title) != std::string::npos;
        }
        EXPECT_TRUE(rule);
        EXPECT_TRUE(title);
        // The last line, short and ended by LF, is shown as well.
        EXPECT_EQ(trimmedOrDash(lines.back()), "IMPRESSORA VIRTUAL - SEM VALOR FISCAL");
    }
    // A full-width line shows whole: the serial number at the left, BR at the right.
    const auto lines = shownCapture();
    bool footer = false;
    for (const auto &l : lines)
        footer = footer || (l.size() == 48 && l.compare(0, 4, "FAB:") == 0 && l.compare(46, 2, "BR") == 0);
    EXPECT_TRUE(footer);
}

} // namespace
} // namespace emutest
