// Out-texts never pass their documented length, and no input crashes the printer.
#include "tests/emulator/Printer.h"

#include <functional>
#include <random>
#include <vector>

namespace emutest {
namespace {

using BuffersTest = PrinterTest;

// The 64 guard bytes after the terminator hold '~'. A write even one byte past len + 1 changes one
// of them.
constexpr size_t kGuard = 64;
constexpr char kGuardByte = '\x7e';

// A caller's buffer: len blanks, a zero, then a guard region nobody may touch.
struct Buffer {
    // Layout: bytes [0, len) are blanks, byte len is zero, and the rest is guard. For len 10 the
    // vector holds 75 bytes.
    explicit Buffer(size_t len) : len(len), bytes(len + 1 + kGuard, kGuardByte) {
        std::fill_n(bytes.begin(), len, ' ');
        bytes[len] = 0;
    }
    // Returning nullptr when `null` is set lets the same Buffer stand for a null argument.
    char *data() { return null ? nullptr : bytes.data(); }
    // Still as the caller prepared it: nothing written.
    bool untouched() const {
        // Stricter than intact: the blanks must also still be there, so even a write within the
        // length counts.
        return intact() &&
               std::all_of(bytes.begin(), bytes.begin() + long(len), [](char c) { return c == ' '; });
    }
    bool null = false; // the caller passes a null pointer instead
    // A text of exactly len characters passes, because its terminator lands on byte len. One more
    // byte spoils the guard.
    bool intact() const {
        for (size_t i = len + 1; i < bytes.size(); ++i)
            if (bytes[i] != kGuardByte)
                return false;
        // A zero must appear somewhere in bytes 0..len, so the answer stays a terminated string
        // within its length.
        return std::find(bytes.begin(), bytes.begin() + long(len) + 1, 0) != bytes.begin() + long(len) + 1;
    }
    size_t len;
    std::vector<char> bytes;
};

// `lengths` holds one entry per out-buffer in argument order, and `call` receives the buffers in
// that same order.
struct OutCase {
    const char *name;
    std::vector<size_t> lengths;
    std::function<int32_t(std::vector<Buffer> &)> call;
};

// Builds a case for a function with a single out-buffer; the name is the stringized function name.
#define ONE(fn, len)                                                                                         \
    OutCase {                                                                                                \
#fn, {len }, [](std::vector <Buffer> & b) { return fn(b[0].data()); }                                \
    }

// Fills the printer first: 15 tax rates, 28 totalizer names of 19 characters each, and 18 payment
// forms of 16 characters each. Then it makes one large sale and a Z, so every answer reaches its
// longest form.
TEST_F(BuffersTest, EveryOutTextStaysWithinItsLength) {
    // A busy printer, so the answers are as long as they get.
    for (int i = 2; i <= 16; ++i)
        ASSERT_EQ(Tolvo_ProgramaAliquota("99,99", 0), 1);
    for (int i = 3; i <= 30; ++i)
        ASSERT_EQ(
            Tolvo_NomeiaTotalizadorNaoSujeitoIcms(i, (std::string(17, 'N') + std::to_string(10 + i)).c_str()),
            1);
    for (int i = 3; i <= 20; ++i)
        ASSERT_EQ(Tolvo_ProgramaFormaPagamentoMFD(("Forma" + std::string(11, char('A' + i))).c_str(), "1"),
                  1);
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    // 99 × 999.999,99 = 98.999.999,01, which makes the totals as wide as a single item can.
    ASSERT_EQ(Tolvo_VendeItem("1", "A", "16", "I", "99", 2, "999999,99", "", ""), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("01", ""), 1);
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);

    const std::vector<OutCase> cases = {
        ONE(Tolvo_TotalDiaTroco, TOLVO_LEN_TOTAL_DIA_TROCO),
        ONE(Tolvo_VerificaTotalizadoresParciaisMFD, TOLVO_LEN_TOTALIZADORES_PARCIAIS),
        ONE(Tolvo_ClicheProprietario, TOLVO_LEN_CLICHE),
        ONE(Tolvo_DadosUltimaReducaoMFD, TOLVO_LEN_DADOS_ULTIMA_REDUCAO),
        ONE(Tolvo_NumeroCaixa, TOLVO_LEN_NUMERO_CAIXA),
        ONE(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM),
        ONE(Tolvo_NumeroLoja, TOLVO_LEN_NUMERO_LOJA),
        ONE(Tolvo_NumeroSerie, 20),
        ONE(Tolvo_RetornoAliquotas, TOLVO_LEN_ALIQUOTAS),
        ONE(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL),
        ONE(Tolvo_VerificaFormasPagamento, TOLVO_LEN_FORMAS_PAGAMENTO),
        ONE(Tolvo_VerificaTotalizadoresNaoFiscais, TOLVO_LEN_TOTALIZADORES_NAO_FISCAIS),
        ONE(Tolvo_VerificaTruncamento, TOLVO_LEN_TRUNCAMENTO),
        ONE(Tolvo_DataHoraUltimoDocumentoMFD, TOLVO_LEN_DATA_HORA_ULTIMO_DOC),
        ONE(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL),
        ONE(Tolvo_UltimoItemVendido, TOLVO_LEN_ULTIMO_ITEM),
        ONE(Tolvo_InscricaoMunicipalMFD, TOLVO_LEN_INSCRICAO_MUNICIPAL),
        ONE(Tolvo_LeCodigoNacionalIdentificacaoECF, TOLVO_LEN_CNI),
        ONE(Tolvo_FlagsFiscaisStr, TOLVO_LEN_FLAGS_FISCAIS),
        ONE(Tolvo_VersaoFirmware, TOLVO_LEN_VERSAO_FIRMWARE),
        ONE(Tolvo_NumeroSubstituicoesProprietario, TOLVO_LEN_SUBSTITUICOES_PROPRIETARIO),
        {"Tolvo_CGC_IE",
         {TOLVO_LEN_CGC, TOLVO_LEN_IE},
         [](auto &b) { return Tolvo_CGC_IE(b[0].data(), b[1].data()); }},
        {"Tolvo_DataHoraImpressora",
         {TOLVO_LEN_DATA, TOLVO_LEN_HORA},
         [](auto &b) { return Tolvo_DataHoraImpressora(b[0].data(), b[1].data()); }},
        {"Tolvo_DataHoraSoftwareBasico",
         {TOLVO_LEN_DATA_SB, TOLVO_LEN_HORA_SB},
         [](auto &b) { return Tolvo_DataHoraSoftwareBasico(b[0].data(), b[1].data()); }},
        {"Tolvo_MarcaModeloTipoImpressoraMFD",
         {TOLVO_LEN_MARCA, TOLVO_LEN_MODELO, TOLVO_LEN_TIPO},
         [](auto &b) { return Tolvo_MarcaModeloTipoImpressoraMFD(b[0].data(), b[1].data(), b[2].data()); }},
        {"Tolvo_LeNomeRelatorioGerencial",
         {TOLVO_LEN_NOME_RELATORIO},
         [](auto &b) { return Tolvo_LeNomeRelatorioGerencial("1", b[0].data()); }},
        {"Tolvo_ExecutaLeitura",
         {TOLVO_LEN_EXECUTA_LEITURA},
         [](auto &b) { return Tolvo_ExecutaLeitura("LeData", "NomeData=\"DataReducao[1]\"", b[0].data()); }},
        {"Tolvo_RetornoImpressora",
         {TOLVO_LEN_RETORNO_IMPRESSORA},
         [](auto &b) {
             // `code` is only an out-parameter for the call; this case checks only the text
             // buffer.
             int32_t code;
             return Tolvo_RetornoImpressora(&code, b[0].data());
         }},
        {"Tolvo_LeStatusGeraBinario",
         {TOLVO_LEN_STATUS_BINARIO},
         [](auto &b) {
             int32_t a, c, d, e;
             return Tolvo_LeStatusGeraBinario(&a, &c, &d, &e, b[0].data());
         }},
    };
    // Each case gets fresh buffers, must return 1 and must leave every guard intact.
    for (const auto &c : cases) {
        std::vector<Buffer> buffers;
        for (size_t len : c.lengths)
            buffers.emplace_back(len);
        EXPECT_EQ(c.call(buffers), 1) << c.name;
        for (size_t i = 0; i < buffers.size(); ++i)
            EXPECT_TRUE(buffers[i].intact()) << c.name << " buffer " << i;
    }
    // A null pointer for any one answer: -2, and nothing written to the others.
    for (const auto &c : cases) {
        // Each buffer is nulled in turn; CGC_IE, for example, runs twice. Expecting -2 with every
        // buffer untouched means the arguments are checked before anything is written.
        for (size_t n = 0; n < c.lengths.size(); ++n) {
            std::vector<Buffer> buffers;
            for (size_t len : c.lengths)
                buffers.emplace_back(len);
            buffers[n].null = true;
            EXPECT_EQ(c.call(buffers), -2) << c.name << " buffer " << n;
            for (size_t i = 0; i < buffers.size(); ++i)
                EXPECT_TRUE(buffers[i].untouched()) << c.name << " buffer " << i;
        }
    }
    // The serial number fits the 20 characters one caller prepares.
    Buffer serial(20);
    // The return value is not checked here, only that the 20 bytes hold the answer.
    Tolvo_NumeroSerie(serial.data());
    EXPECT_TRUE(serial.intact());
}

TEST_F(BuffersTest, NullPointersAndGarbageNeverCrash) {
    // The fixed seed 7 gives the same garbage on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    // The empty string becomes a null pointer further down. The 1 MiB of '9' and the 70000 commas
    // test very long numbers and lists.
    std::vector<std::string> inputs = {std::string(), std::string(1 << 20, '9'), std::string(70000, ',')};
    for (int i = 0; i < 20; ++i) {
        std::string g(size_t(rng() % 300), ' ');
        for (auto &ch : g)
            ch = char(1 + rng() % 255);
        inputs.push_back(g);
    }
    // Two well-formed values join the inputs, so some calls get past parsing and into the
    // printer's logic.
    inputs.push_back("01");
    inputs.push_back("1,00");
    // Any result outside these four values fails, and so does a crash.
    const int32_t allowed[] = {1, 0, -2, -27};
    auto ok = [&](int32_t r) {
        return std::find(std::begin(allowed), std::end(allowed), r) != std::end(allowed);
    };
    for (const auto &in : inputs) {
        const char *p = in.empty() ? nullptr : in.c_str();
        EXPECT_TRUE(ok(Tolvo_AbreCupomMFD(p, p, p)));
        EXPECT_TRUE(ok(Tolvo_VendeItem(p, p, p, p, p, int32_t(rng()), p, p, p)));
        // A valid item with a garbage quantity, price and discount, which reaches the numeric
        // parsing.
        EXPECT_TRUE(ok(Tolvo_VendeItem("1", "A", "01", "I", p, 2, p, "%", p)));
        EXPECT_TRUE(ok(Tolvo_AcrescimoDescontoItemMFD(p, p, p, p)));
        EXPECT_TRUE(ok(Tolvo_AcrescimoDescontoSubtotalMFD(p, p, p)));
        EXPECT_TRUE(ok(Tolvo_EfetuaFormaPagamento(p, p)));
        EXPECT_TRUE(ok(Tolvo_TerminaFechamentoCupom(p)));
        EXPECT_TRUE(ok(Tolvo_CancelaItemGenerico(p)));
        EXPECT_TRUE(ok(Tolvo_AbreRecebimentoNaoFiscalMFD(p, p, p)));
        EXPECT_TRUE(ok(Tolvo_EfetuaRecebimentoNaoFiscalMFD(p, p)));
        EXPECT_TRUE(ok(Tolvo_AbreComprovanteNaoFiscalVinculado(p, p, p)));
        EXPECT_TRUE(ok(Tolvo_UsaComprovanteNaoFiscalVinculado(p)));
        EXPECT_TRUE(ok(Tolvo_AbreRelatorioGerencialMFD(p)));
        EXPECT_TRUE(ok(Tolvo_RelatorioGerencial(p)));
        EXPECT_TRUE(ok(Tolvo_ReducaoZ(p, p)));
        EXPECT_TRUE(ok(Tolvo_LeituraMemoriaFiscalSerialData(p, p, p)));
        EXPECT_TRUE(ok(Tolvo_ProgramaAliquota(p, int32_t(rng()))));
        EXPECT_TRUE(ok(Tolvo_ProgramaFormaPagamentoMFD(p, p)));
        EXPECT_TRUE(ok(Tolvo_NomeiaRelatorioGerencialMFD(p, p)));
        EXPECT_TRUE(ok(Tolvo_NomeiaDepartamento(int32_t(rng()), p)));
        EXPECT_TRUE(ok(Tolvo_AutenticacaoMFD(p, p)));
        EXPECT_TRUE(ok(Tolvo_ImprimeChequeMFD(p, p, p, p, p, p, p, p)));
        EXPECT_TRUE(ok(Tolvo_DownloadMFD(nullptr, p, p, p, p)));
        EXPECT_TRUE(ok(Tolvo_FormatoDadosMFD(p, nullptr, p, p, p, p, p)));
        std::string out(TOLVO_LEN_EXECUTA_LEITURA, ' ');
        EXPECT_TRUE(ok(Tolvo_ExecutaLeitura(p, p, out.data())));
        EXPECT_TRUE(ok(Tolvo_LeNomeRelatorioGerencial(p, out.data())));
        // Results are ignored; these two calls end any coupon or report the round may have opened.
        Tolvo_CancelaCupom();
        Tolvo_FechaRelatorioGerencial();
    }
    // Null out-pointers are refused (the header's claims test walks every one), never written through.
    EXPECT_EQ(Tolvo_VerificaEstadoImpressora(nullptr, nullptr, nullptr), -2);
    EXPECT_EQ(Tolvo_RetornoImpressora(nullptr, nullptr), -2);
    EXPECT_EQ(Tolvo_NumeroCupom(nullptr), -2);
    EXPECT_EQ(Tolvo_LeIndicadores(nullptr), -2);
    EXPECT_EQ(Tolvo_StatusEstendidoMFD(nullptr), -2);
    EXPECT_EQ(Tolvo_CGC_IE(nullptr, nullptr), -2);
}

// Each case writes damaged.mfd and reads it either whole (kind "0") or filtered by date (kind
// "1"), with every call using 2000 to 2099 as the date range. The same garbage date fails with
// kind "1" but passes with kind "0".
TEST_F(BuffersTest, DamagedTapeFileIsRefusedNotFatal) {
    struct Case {
        const char *name, *content, *kind;
        int32_t result;
    } const cases[] = {
        {"garbage date by date", "TOLVO-MFD 1|X\n1|garbage!!!|N|text\n", "1", 0},
        {"short date by date", "TOLVO-MFD 1|X\n1|2024|N|text\n", "1", 0},
        {"date with blanks by date", "TOLVO-MFD 1|X\n1|20 4-01-02 10:00:00|N|text\n", "1", 0},
        {"huge year by date", "TOLVO-MFD 1|X\n1|99999999999999999999|N|text\n", "1", 0},
        {"no separators", "TOLVO-MFD 1|X\nnothing here\n", "0", 0},
        {"garbage date, whole tape", "TOLVO-MFD 1|X\n1|garbage!!!|N|text\n", "0", 1},
        {"good line by date", "TOLVO-MFD 1|X\n1|2024-01-02 10:00:00|N|text\n", "1", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("damaged.mfd", c.content);
        EXPECT_EQ(
            Tolvo_FormatoDadosMFD("damaged.mfd", "out.txt", "0", c.kind, "01/01/2000", "31/12/2099", ""),
            c.result);
        if (c.result == 0) {
            // Every refused case must record error 65.
            EXPECT_EQ(errorCode(), 65) << errorText();
        }
    }
    // out.txt comes from the last case, the good line, so this check depends on the order of the
    // cases.
    EXPECT_EQ(dir.read("out.txt"), "text\n");
}

} // namespace
} // namespace emutest
