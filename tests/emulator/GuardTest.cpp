// Nothing thrown inside the printer ever reaches a caller: every exported function, made to
// meet an exception deep inside, answers with a result and an error text, and the printer
// goes on working. This test links the exported functions themselves, to reach the hook.
#include "emulator/api/Guard.h"
#include "emulator/include/tolvo.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Counts the exceptions still owed. throwOnce lowers it before it throws, so setting it to 1 gives
// exactly one throw at the first hook the call reaches. Reading it afterwards tells the cases
// apart: 0 means the hook was reached and threw, and 1 means the call returned before reaching it.
int armed = 0; // exceptions still to throw

// Installed as api::faultForTests, so every hook point inside the library runs it. It does nothing
// unless armed, which lets the status calls in the loop run without throwing.
void throwOnce() {
    if (armed > 0) {
        --armed;
        throw std::runtime_error("falha de teste");
    }
}

// Owns every out-buffer handed to a call until the end of that loop turn. Moving an inner vector
// when the outer one grows keeps its storage, so pointers already passed stay valid.
std::vector<std::vector<char>> buffers;
// Each call gets a fresh 8192-byte block of blanks, zero-terminated in its last byte. Because
// buf() is written inside the CALL lambda, the block is made only when the row runs, not when the
// table is built.
char *buf() {
    buffers.emplace_back(8192, ' ');
    buffers.back().back() = 0;
    return buffers.back().data();
}

// A row of the table: the call's source text, used for the trace and to recognise one call by
// name, and a thunk that runs the call and gives back its int32_t result.
struct Call {
    const char *name;
    std::function<int32_t()> call;
};
// Stringizes the expression as the row's name and wraps it in a captureless lambda. The local n
// gives &n arguments something to point at, and (void)n keeps rows that never use n free of
// warnings.
#define CALL(expr)                                                                                           \
    Call {                                                                                                   \
#expr, [] {                                                                                          \
            int32_t n = 0;                                                                                   \
            (void)n;                                                                                         \
            return expr;                                                                                     \
        }       \
    }

TEST(GuardTest, EveryExportedFunctionAnswersWhateverIsThrownInside) {
    // The settings file goes into a fresh temporary directory before any call, so the printer the
    // port opens keeps its memory in mem.sqlite there and not in a shared place.
    testsupport::TempDir dir;
    dir.write("Tolvo.ini", "[Emulador]\nMemoria=mem.sqlite\nSincronizar=0\n");
    const std::vector<Call> calls = {
        CALL(Tolvo_AbrePortaSerial()),
        CALL(Tolvo_FechaPortaSerial()),
        CALL(Tolvo_CancelaCupom()),
        CALL(Tolvo_SegundaViaNaoFiscalVinculadoMFD()),
        CALL(Tolvo_AcionaGaveta()),
        CALL(Tolvo_VerificaEstadoImpressora(&n, &n, &n)),
        CALL(Tolvo_RetornoImpressora(&n, buf())),
        CALL(Tolvo_ExecutaLeitura("1", "1", buf())),
        CALL(Tolvo_LeituraX()),
        CALL(Tolvo_LeituraXSerial()),
        CALL(Tolvo_ReducaoZ("1", "1")),
        CALL(Tolvo_LeituraMemoriaFiscalData("1", "1", "1")),
        CALL(Tolvo_LeituraMemoriaFiscalSerialData("1", "1", "1")),
        CALL(Tolvo_LeituraMemoriaFiscalReducao("1", "1", "1")),
        CALL(Tolvo_LeituraMemoriaFiscalSerialReducao("1", "1", "1")),
        CALL(Tolvo_AbreCupom("1")),
        CALL(Tolvo_AbreCupomMFD("1", "1", "1")),
        CALL(Tolvo_VendeItem("1", "1", "1", "1", "1", 0, "1", "1", "1")),
        CALL(Tolvo_CancelaItemGenerico("1")),
        CALL(Tolvo_AcrescimoDescontoItemMFD("1", "1", "1", "1")),
        CALL(Tolvo_AcrescimoDescontoSubtotalMFD("1", "1", "1")),
        CALL(Tolvo_CancelaAcrescimoDescontoSubtotalMFD("1")),
        CALL(Tolvo_EfetuaFormaPagamento("1", "1")),
        CALL(Tolvo_TerminaFechamentoCupom("1")),
        CALL(Tolvo_FechaCupomResumido("1", "1")),
        CALL(Tolvo_AbreRecebimentoNaoFiscalMFD("1", "1", "1")),
        CALL(Tolvo_EfetuaRecebimentoNaoFiscalMFD("1", "1")),
        CALL(Tolvo_CancelaItemNaoFiscalMFD("1")),
        CALL(Tolvo_AbreComprovanteNaoFiscalVinculado("1", "1", "1")),
        CALL(Tolvo_UsaComprovanteNaoFiscalVinculado("1")),
        CALL(Tolvo_EstornoNaoFiscalVinculadoMFD("1", "1", "1")),
        CALL(Tolvo_AbreRelatorioGerencialMFD("1")),
        CALL(Tolvo_RelatorioGerencial("1")),
        CALL(Tolvo_FechaRelatorioGerencial()),
        CALL(Tolvo_TotalDiaTroco(buf())),
        CALL(Tolvo_VerificaTotalizadoresParciaisMFD(buf())),
        CALL(Tolvo_AutenticacaoMFD("1", "1")),
        CALL(Tolvo_AcionaGuilhotinaMFD(0)),
        CALL(Tolvo_ImprimeChequeMFD("1", "1", "1", "1", "1", "1", "1", "1")),
        CALL(RFD_ConvertedaMFD("1")),
        CALL(RFD_ConvertedaMFDData("1", "1")),
        CALL(Tolvo_CGC_IE(buf(), buf())),
        CALL(Tolvo_ClicheProprietario(buf())),
        CALL(Tolvo_DadosUltimaReducaoMFD(buf())),
        CALL(Tolvo_DataHoraImpressora(buf(), buf())),
        CALL(Tolvo_NumeroCaixa(buf())),
        CALL(Tolvo_NumeroCupom(buf())),
        CALL(Tolvo_NumeroLoja(buf())),
        CALL(Tolvo_NumeroSerie(buf())),
        CALL(Tolvo_RetornoAliquotas(buf())),
        CALL(Tolvo_SubTotal(buf())),
        CALL(Tolvo_VerificaFormasPagamento(buf())),
        CALL(Tolvo_VerificaTotalizadoresNaoFiscais(buf())),
        CALL(Tolvo_VerificaTruncamento(buf())),
        CALL(Tolvo_DataHoraUltimoDocumentoMFD(buf())),
        CALL(Tolvo_GrandeTotal(buf())),
        CALL(Tolvo_UltimoItemVendido(buf())),
        CALL(Tolvo_LeNomeRelatorioGerencial("1", buf())),
        CALL(Tolvo_InscricaoMunicipalMFD(buf())),
        CALL(Tolvo_LeCodigoNacionalIdentificacaoECF(buf())),
        CALL(Tolvo_StatusEstendidoMFD(&n)),
        CALL(Tolvo_LeIndicadores(&n)),
        CALL(Tolvo_FlagsFiscaisStr(buf())),
        CALL(Tolvo_MarcaModeloTipoImpressoraMFD(buf(), buf(), buf())),
        CALL(Tolvo_VersaoFirmware(buf())),
        CALL(Tolvo_NumeroSubstituicoesProprietario(buf())),
        CALL(Tolvo_DataHoraSoftwareBasico(buf(), buf())),
        CALL(Tolvo_ProgramaAliquota("1", 0)),
        CALL(Tolvo_ProgramaFormaPagamentoMFD("1", "1")),
        CALL(Tolvo_ProgramaHorarioVerao()),
        CALL(Tolvo_NomeiaTotalizadorNaoSujeitoIcms(0, "1")),
        CALL(Tolvo_NomeiaRelatorioGerencialMFD("1", "1")),
        CALL(Tolvo_NomeiaDepartamento(0, "1")),
        CALL(Tolvo_ProgramaArredondamento()),
        CALL(Tolvo_ProgramaTruncamento()),
        CALL(Tolvo_DownloadMFD("1", "1", "1", "1", "1")),
        CALL(Tolvo_FormatoDadosMFD("1", "1", "1", "1", "1", "1", "1")),
        CALL(Tolvo_RelatorioSintegraMFD(0, "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1")),
        CALL(Tolvo_GeraRegistrosSpedMFD("1", "1", "1", "1", "1", "1", "1", "1", "1")),
        CALL(Tolvo_LeMemoriasBinario("1", "1", 0)),
        CALL(Tolvo_LeStatusGeraBinario(&n, &n, &n, &n, buf())),
        CALL(Tolvo_GeraArquivoATO17Binario("1", "1", "1", "1", 'M', "1", "1")),
    };
    // Pins the table to 82 rows, so a call added to the header without a row here fails the test.
    ASSERT_EQ(calls.size(), 82u); // the whole C API
    api::faultForTests = throwOnce;
    for (const Call &c : calls) {
        // Each failure below is reported with the name of the call that was running.
        SCOPED_TRACE(c.name);
        // Reopened before every row, because some rows (FechaPortaSerial itself) close the port.
        // The 1 is also checked with the hook set but unarmed.
        ASSERT_EQ(Tolvo_AbrePortaSerial(), 1);
        armed = 1;
        // Starts at 1 so that if the call lets an exception out, the result check below also fails
        // instead of passing on a leftover 0.
        int32_t result = 1;
        EXPECT_NO_THROW(result = c.call());
        // LeStatusGeraBinario only reports on a copy and never fails.
        if (armed == 0 && std::string(c.name).rfind("Tolvo_LeStatusGeraBinario", 0) != 0) {
            // A call that met the exception must answer with 0 or a negative result, not 1.
            EXPECT_LE(result, 0);
            int32_t code = 0;
            std::vector<char> text(2049, 0);
            // Already 0 on this path. It is set again so the RetornoImpressora query below cannot
            // meet a throw of its own.
            armed = 0;
            Tolvo_RetornoImpressora(&code, text.data());
            // 63 is the code every guarded call must leave after catching, and the error text must
            // carry the exception's own message.
            EXPECT_EQ(code, 63);
            EXPECT_NE(std::string(text.data()).find("falha de teste"), std::string::npos) << text.data();
        }
        // Disarms a throw that was never used, so it cannot fire in the status check below and be
        // charged to the wrong call.
        armed = 0;
        // The printer works on afterwards.
        int32_t ack = 0, st1 = 0, st2 = 0;
        // Reopened because the row may have closed the port. A status answer of 1 shows the
        // printer survived the exception.
        Tolvo_AbrePortaSerial();
        EXPECT_EQ(Tolvo_VerificaEstadoImpressora(&ack, &st1, &st2), 1);
        // The row's buffers are no longer used, so they are freed before the next row.
        buffers.clear();
    }
    // The hook is removed so that later tests in the same binary run without fault injection.
    api::faultForTests = nullptr;
    Tolvo_FechaPortaSerial();
}

} // namespace
