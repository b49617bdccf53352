// Text that reaches the paper: a byte that does not print is refused at the door with the
// field named, free text folds at its line breaks, and a tape that an older version let a
// line break into still downloads, formats and gives its files.
#include "base/Cp1252.h"
#include "base/Platform.h"
#include "tests/emulator/OutsideSql.h"
#include "tests/emulator/Printer.h"

#include <ctime>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace emutest {
namespace {

using TextDoorTest = PrinterTest;

// Every line of the detail tape, as the memory keeps it.
std::vector<std::string> tapeLines(const std::string &path) {
    std::vector<std::string> out;
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT line FROM tape ORDER BY id", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            out.emplace_back(static_cast<const char *>(sqlite3_column_blob(st, 0)),
                             size_t(sqlite3_column_bytes(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

void openCoupon() {
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
}
void paidCoupon() {
    openCoupon();
    ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "1,00", "", ""), 1);
    ASSERT_EQ(Tolvo_EfetuaFormaPagamento("01", "1,00"), 1);
}
void openReport() {
    ASSERT_EQ(Tolvo_AbreRelatorioGerencialMFD("01"), 1);
}
void openLinked() {
    openCoupon();
    ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "1,00", "", ""), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("Cartao", ""), 1);
    ASSERT_EQ(Tolvo_AbreComprovanteNaoFiscalVinculado("Cartao", "", ""), 1);
}

// After each, whatever is open is closed again.
void closeAll() {
    Tolvo_CancelaCupom();
    Tolvo_FechaRelatorioGerencial();
    Tolvo_TerminaFechamentoCupom("");
}

TEST_F(TextDoorTest, ByteThatDoesNotPrintIsRefusedWithTheFieldNamed) {
    dir.write("Cheques.ini", "[001]\r\nLinhas=6\r\nColunas=48\r\nValor=1,31,18\r\nExtenso1=2,1,48\r\n"
                             "Favorecido=3,1,45\r\nCidade=4,1,27\r\nMensagem=5,1,48\r\n");
    const auto none = [] {};
    using Call = std::function<int32_t(const char *)>;
    const struct {
        const char *name;
        std::function<void()> setup;
        Call call;
        const char *field;
    } cases[] = {
        {"customer id", none, [](const char *t) { return Tolvo_AbreCupomMFD(t, "", ""); }, "CNPJ/CPF:"},
        {"customer name", none, [](const char *t) { return Tolvo_AbreCupomMFD("", t, ""); }, "Nome:"},
        {"customer address", none, [](const char *t) { return Tolvo_AbreCupomMFD("", "", t); }, "Endereço:"},
        {"receipt's customer", none,
         [](const char *t) { return Tolvo_AbreRecebimentoNaoFiscalMFD("", t, ""); }, "Nome:"},
        {"item code", openCoupon,
         [](const char *t) { return Tolvo_VendeItem(t, "A", "01", "I", "1", 2, "1,00", "", ""); }, "Código:"},
        {"item description", openCoupon,
         [](const char *t) { return Tolvo_VendeItem("1", t, "01", "I", "1", 2, "1,00", "", ""); },
         "Descrição:"},
        {"closing message", paidCoupon, [](const char *t) { return Tolvo_TerminaFechamentoCupom(t); },
         "Mensagem:"},
        {"report text", openReport, [](const char *t) { return Tolvo_RelatorioGerencial(t); }, "Texto:"},
        {"linked receipt text", openLinked,
         [](const char *t) { return Tolvo_UsaComprovanteNaoFiscalVinculado(t); }, "Texto:"},
        {"check payee", none,
         [](const char *t) { return Tolvo_ImprimeChequeMFD("001", "1,00", t, "", "", "", "", ""); },
         "Favorecido:"},
        {"check city", none,
         [](const char *t) { return Tolvo_ImprimeChequeMFD("001", "1,00", "", t, "", "", "", ""); },
         "Cidade:"},
        {"check message", none,
         [](const char *t) { return Tolvo_ImprimeChequeMFD("001", "1,00", "", "", "", t, "", ""); },
         "Mensagem:"},
        {"authentication", none, [](const char *t) { return Tolvo_AutenticacaoMFD("00", t); }, "Texto:"},
        {"payment method name", none, [](const char *t) { return Tolvo_ProgramaFormaPagamentoMFD(t, "0"); },
         "Forma de pagamento:"},
        {"report name", none, [](const char *t) { return Tolvo_NomeiaRelatorioGerencialMFD("03", t); },
         "Nome:"},
        {"department name", none, [](const char *t) { return Tolvo_NomeiaDepartamento(2, t); }, "Nome:"},
    };
    // A tab, ESC, DEL and an undefined byte of the code page refuse every text; line breaks
    // refuse those that are one line (the free texts fold at them, below).
    const char *const bad[] = {"A\tB",
                               "A\x1b"
                               "E",
                               "A\x7f", "A\x81", "A\x9d"};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        for (const char *text : bad) {
            EXPECT_EQ(c.call(text), -2) << int(text[1]);
            EXPECT_EQ(errorCode(), 4);
            EXPECT_NE(errorTextUtf8().find(c.field), std::string::npos) << errorTextUtf8();
            EXPECT_LT(errorText().size(), 100u);
        }
        const bool freeText = std::string(c.name).find("message") != std::string::npos ||
                              std::string(c.name).find("text") != std::string::npos;
        if (!freeText) {
            EXPECT_EQ(c.call("A\r\nB"), -2) << "a one-line field";
        }
        closeAll();
    }
    // Nothing but printable bytes ever reached the tape.
    for (const auto &line : tapeLines(dir.path() + "/mem.sqlite"))
        for (unsigned char ch : line)
            ASSERT_TRUE(ch >= 32 && ch != 127) << line;
}

TEST_F(TextDoorTest, FreeTextFoldsAtItsLineBreaks) {
    paidCoupon();
    ASSERT_EQ(Tolvo_TerminaFechamentoCupom("PRIMEIRA\r\nSEGUNDA\nTERCEIRA\rQUARTA"), 1);
    const auto lines = tapeLines(dir.path() + "/mem.sqlite");
    std::vector<std::string> message;
    for (const auto &l : lines)
        if (l == "PRIMEIRA" || l == "SEGUNDA" || l == "TERCEIRA" || l == "QUARTA")
            message.push_back(l);
    EXPECT_EQ(message, (std::vector<std::string>{"PRIMEIRA", "SEGUNDA", "TERCEIRA", "QUARTA"}));
}

// The damage an older version did (a line break inside a tape line) never stops the download,
// its formatting or the SPED file made from it; the other lines all come through.
TEST_F(TextDoorTest, TapeLineWithALineBreakFromAnOlderVersionStopsNothing) {
    sellCoupon("2,50");
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
    const std::string mem = dir.path() + "/mem.sqlite";
    ASSERT_EQ(sql(mem, "UPDATE tape SET line = CAST('FAVORECIDO' || char(10) || 'QUEBRADO' AS BLOB) "
                       "WHERE id = (SELECT MIN(id) FROM tape)"),
              SQLITE_OK);
    ASSERT_EQ(Tolvo_DownloadMFD("mfd.txt", "0", "", "", ""), 1) << errorText();
    const std::string raw = dir.read("mfd.txt");
    EXPECT_NE(raw.find("|FAVORECIDO QUEBRADO\n"), std::string::npos) << "kept on its own line";
    ASSERT_EQ(Tolvo_FormatoDadosMFD("mfd.txt", "texto.txt", "0", "0", "", "", ""), 1) << errorText();
    const std::string text = dir.read("texto.txt");
    EXPECT_NE(text.find("FAVORECIDO QUEBRADO"), std::string::npos);
    EXPECT_NE(text.find("2,50"), std::string::npos) << "the other lines are all there";
    EXPECT_NE(text.find(base::utf8ToCp1252("REDUÇÃO Z")), std::string::npos);

    // A download an older version wrote, the break still in it.
    const size_t at = raw.find("FAVORECIDO QUEBRADO");
    std::string old = raw;
    old[at + 10] = '\n';
    dir.write("old.txt", old);
    ASSERT_EQ(Tolvo_FormatoDadosMFD("old.txt", "old-texto.txt", "0", "0", "", "", ""), 1) << errorText();
    const std::string oldText = dir.read("old-texto.txt");
    EXPECT_NE(oldText.find("FAVORECIDO\nQUEBRADO\n"), std::string::npos);
    EXPECT_NE(oldText.find("2,50"), std::string::npos);
    const std::string today = [] {
        const std::tm tm = platform::toLocal(std::time(nullptr));
        char b[16];
        std::strftime(b, sizeof b, "%d/%m/%Y", &tm);
        return std::string(b);
    }();
    EXPECT_EQ(
        Tolvo_GeraRegistrosSpedMFD("old.txt", "sped.txt", today.c_str(), today.c_str(), "A", "", "", "", ""),
        1);
    EXPECT_NE(dir.read("sped.txt").find("|C460|2D|00|"), std::string::npos);
}

} // namespace
} // namespace emutest
