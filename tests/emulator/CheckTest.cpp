// The document printer through the C API: checks laid out by "Cheques.ini", authentication
// and the paper cut, as they come out on the paper (read back from the detail tape).
#include "base/Cp1252.h"
#include "tests/emulator/Printer.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace emutest {
namespace {

// Each section is one bank: Linhas and Colunas give the size, and every field is line, column,
// width. The sections from 999 on are broken on purpose: 999's value runs past column 30, 104 has
// no size, 033's line is not a number, 341's payee overlaps the value, and 748's message folds
// onto the city. 237's value, only 6 wide, is too narrow for 1.000,00.
const char *const kCheques =
    "[001]\r\n"
    "Nome=Banco do Brasil S.A.\r\n"
    "Linhas=6\r\nColunas=30\r\n"
    "Valor=1,17,14\r\nExtenso1=2,5,26\r\nExtenso2=3,1,30\r\n"
    "Favorecido=4,1,20\r\nCidade=5,1,6\r\nData=5,8,23\r\nMensagem=6,1,30\r\n"
    "[237]\r\nLinhas=4\r\nColunas=30\r\nValor=1,25,6\r\nExtenso1=2,1,30\r\nExtenso2=3,1,30\r\n"
    "[999]\r\nLinhas=4\r\nColunas=30\r\nValor=1,20,20\r\nExtenso1=2,1,10\r\n"
    "[104]\r\nNome=Caixa\r\n"
    "[033]\r\nLinhas=4\r\nColunas=30\r\nValor=um,1,10\r\nExtenso1=2,1,30\r\n"
    // the payee laid over the amount in figures
    "[341]\r\nLinhas=4\r\nColunas=30\r\nValor=1,13,18\r\nExtenso1=2,1,30\r\nFavorecido=1,1,20\r\n"
    // the message's second line would cover the city
    "[748]\r\nLinhas=4\r\nColunas=30\r\nValor=1,13,18\r\nExtenso1=2,1,30\r\nMensagem=3,1,30\r\n"
    "Cidade=4,1,10\r\n";

class CheckTest : public PrinterTest {
protected:
    void SetUp() override {
        PrinterTest::SetUp();
        // Every test starts from this file; a test may replace or delete it.
        dir.write("Cheques.ini", kCheques);
    }
    // The paper as the detail tape keeps it, in UTF-8, one entry per line (none on a blank
    // tape, which has nothing to download).
    std::vector<std::string> paper() {
        // A blank tape fails the download, and the function then returns no lines.
        if (Tolvo_DownloadMFD(onDriveC("DownloadMFD.txt").c_str(), "0", "", "", "") != 1)
            return {};
        // Kind "0" formats the whole tape. The text is converted from CP1252 before it is split
        // into lines.
        EXPECT_EQ(Tolvo_FormatoDadosMFD(onDriveC("DownloadMFD.txt").c_str(),
                                        onDriveC("LeituraMFD.txt").c_str(), "0", "0", "", "", ""),
                  1);
        std::istringstream text(base::cp1252ToUtf8(dir.read("LeituraMFD.txt")));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }
    // The lines of the paper from the first that starts with head, count of them.
    std::vector<std::string> from(const std::string &head, size_t count) {
        const auto lines = paper();
        // Returns at most `count` lines, fewer if the paper ends first.
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(head, 0) == 0)
                return {lines.begin() + long(i), lines.begin() + long(std::min(lines.size(), i + count))};
        ADD_FAILURE() << "no line starting with " << head;
        return {};
    }
    int32_t check(const char *bank, const char *value, const char *payee = "", const char *city = "",
                  const char *date = "30/07/2007", const char *message = "") {
        return Tolvo_ImprimeChequeMFD(bank, value, payee, city, date, message, "0", "0");
    }
};

TEST_F(CheckTest, FaceLaidOutByTheBanksLayout) {
    // COO is read before and after the check, and the value must not change.
    const std::string coo = query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM);
    ASSERT_EQ(check("001", "1.021,15", "Maria", "Recife", "30/07/2007", "Obrigado"), 1);
    // Cidade is 6 wide, so "Recife" fills it and the date starts at column 8. The 8 characters of
    // "1.021,15" are padded by six stars to 14.
    EXPECT_EQ(from("------", 10), (std::vector<std::string>{
                                      std::string(48, '-'),
                                      "                CHEQUE BANCO 001",
                                      "              Banco do Brasil S.A.",
                                      "                ******1.021,15",
                                      "    mil e vinte e um reais e**",
                                      "quinze centavos***************",
                                      "Maria",
                                      "Recife 30 de julho de 2007",
                                      "Obrigado",
                                      std::string(48, '-'),
                                  }));
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), coo) << "a check is no fiscal document";
    EXPECT_EQ(status().st2, 0);
}

TEST_F(CheckTest, BankCodeAndDate) {
    // "1" is padded to "001". The empty date falls back to today, so only " de 20" is checked
    // below.
    ASSERT_EQ(check("1", "10,00", "", "", ""), 1) << "a short code finds its three digits; no date: today";
    const auto face = from("                CHEQUE BANCO 001", 8);
    ASSERT_EQ(face.size(), 8u);
    EXPECT_EQ(face[3], "    dez reais*****************");
    EXPECT_EQ(face[4], std::string(30, '*'));
    EXPECT_NE(face[6].find(" de 20"), std::string::npos) << face[6];
}

// The layouts the console ships with are whole: every bank takes a check with every field.
TEST_F(CheckTest, EveryBankOfTheSampleFileTakesACheck) {
    // Binary mode keeps the sample's bytes, including its line ends, exactly as stored.
    std::ifstream sample(DEMOZEL_SAMPLES_DIR "/Cheques.ini", std::ios::binary);
    ASSERT_TRUE(sample);
    dir.write("Cheques.ini", std::string(std::istreambuf_iterator<char>(sample), {}));
    for (const char *bank : {"001", "033", "104", "237", "341"})
        EXPECT_EQ(check(bank, "1.234,56", "Fulano de Tal", "Sao Paulo", "30/07/2007", "Pedido 1"), 1)
            << bank << ": " << errorText();
}

TEST_F(CheckTest, RefusalsSayWhy) {
    const struct {
        const char *name, *bank, *value, *payee, *message;
        int32_t result, code;
    } cases[] = {
        {"unknown bank", "422", "10,00", "", "", 0, 71},
        {"layout with a field over another", "341", "1,00", "", "", 0, 72},
        {"message over the city", "748", "1,00", "", "linha 1\r\nlinha 2", 0, 74},
        {"bank left as the console shows it", "Bancos", "10,00", "", "", 0, 71},
        {"no bank", "", "10,00", "", "", 0, 71},
        {"layout with a field off the face", "999", "10,00", "", "", 0, 72},
        {"layout without its size", "104", "10,00", "", "", 0, 72},
        {"layout with a field that is no field", "033", "10,00", "", "", 0, 72},
        {"figures wider than the layout", "237", "1.000,00", "", "", 0, 73},
        {"words past the layout", "001", "1.234,56", "", "", 0, 73},
        {"payee longer than its field", "001", "1,00", "Maria Aparecida da Silva", "", 0, 74},
        {"message past the last line", "001", "1,00", "", "linha 1\r\nlinha 2", 0, 74},
        {"amount above the largest", "001", "1.000.000.000,00", "", "", 0, 29},
        {"amount not a number", "001", "cem", "", "", -2, 4},
        {"amount zero", "001", "0,00", "", "", -2, 4},
    };
    // Refusals by layout or configuration return 0 with codes 70 to 74 or 29. Values that are no
    // amount, such as "cem" or 0,00, return -2 with code 4.
    for (const auto &c : cases) {
        EXPECT_EQ(check(c.bank, c.value, c.payee, "", "30/07/2007", c.message), c.result) << c.name;
        EXPECT_EQ(errorCode(), c.code) << c.name;
    }
    EXPECT_EQ(check("001", "1,00", "", "", "31/02/2007"), -2) << "no such date";
    // No refused check reached the tape, so the download fails and `paper` returns nothing.
    EXPECT_EQ(paper(), std::vector<std::string>{}) << "nothing printed";
    EXPECT_EQ(check("748", "1,00", "", "", "30/07/2007", "linha 1"), 1) << "a message of one line";

    const std::string cheques = dir.read("Cheques.ini");
    // Deleting the file between two checks shows it is not kept in memory; rewriting it makes the
    // next check pass.
    std::remove((dir.path() + "/Cheques.ini").c_str());
    EXPECT_EQ(check("001", "10,00"), 0);
    EXPECT_EQ(errorCode(), 70);
    EXPECT_EQ(errorText(), base::utf8ToCp1252("Arquivo Cheques.ini não encontrado"));
    dir.write("Cheques.ini", cheques);
    EXPECT_EQ(check("001", "10,00"), 1) << "read anew at every check";

    // A check is refused with code 10 while a coupon is open.
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    EXPECT_EQ(check("001", "10,00"), 0);
    EXPECT_EQ(errorCode(), 10) << "not while a document is open";
}

TEST_F(CheckTest, AuthenticationSkipsItsLinesAndCutsLeaveTheirMark) {
    ASSERT_EQ(Tolvo_AutenticacaoMFD("03", "DOC 123"), 1);
    ASSERT_EQ(Tolvo_AcionaGuilhotinaMFD(1), 1);
    ASSERT_EQ(Tolvo_AcionaGuilhotinaMFD(0), 1);
    const auto lines = paper();
    ASSERT_GE(lines.size(), 7u);
    const std::vector<std::string> tail(lines.end() - 7, lines.end());
    // With "03" there are three blank lines before the authentication text, and each cut leaves
    // its own marked line.
    EXPECT_EQ(tail[0], "");
    EXPECT_EQ(tail[1], "");
    EXPECT_EQ(tail[2], "");
    EXPECT_EQ(tail[3].rfind("AUTENTICAÇÃO ", 0), 0u) << tail[3];
    EXPECT_EQ(tail[4], "DOC 123");
    EXPECT_EQ(tail[5], "---------------- CORTE PARCIAL -----------------");
    EXPECT_EQ(tail[6], "================= CORTE TOTAL ==================");

    // Only 0 and 1 are accepted as cut kinds; 2 returns -2.
    EXPECT_EQ(Tolvo_AcionaGuilhotinaMFD(2), -2);
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    EXPECT_EQ(Tolvo_AcionaGuilhotinaMFD(0), 0) << "a cut would split the open coupon";
    EXPECT_EQ(errorCode(), 10);
}

} // namespace
} // namespace emutest
