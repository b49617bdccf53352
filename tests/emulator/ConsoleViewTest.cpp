// Answers read the way the console's dialogs read them.
#include "tests/emulator/Printer.h"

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

TEST_F(ConsoleViewTest, ReportNameListCoversTheTwentyReportsFromZero) {
    ASSERT_EQ(Tolvo_NomeiaRelatorioGerencialMFD("02", "Vendas"), 1);
    ASSERT_EQ(Tolvo_NomeiaRelatorioGerencialMFD("20", "Fechamento"), 1);
    // As the list asks: "0".."19", each into 60 blanks, trimmed.
    std::vector<std::string> shown;
    for (int i = 0; i < 20; ++i) {
        std::string name(TOLVO_LEN_NOME_RELATORIO, ' ');
        EXPECT_EQ(Tolvo_LeNomeRelatorioGerencial(std::to_string(i).c_str(), name.data()), 1) << i;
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
    } const cases[] = {{"20", -2}, {"-1", -2}, {"x", -2}, {"", -2}, {"00", 1}, {" 1", 1}};
    for (const auto &c : cases) {
        std::string name(TOLVO_LEN_NOME_RELATORIO, ' ');
        EXPECT_EQ(Tolvo_LeNomeRelatorioGerencial(c.index, name.data()), c.result) << c.index;
    }
}

} // namespace
} // namespace emutest
