// The commands an input runs: every entry point of the printer, with the fuzzer's texts.
#include "emulator/include/tolvo.h"
#include "tests/emulator/fuzz/Fuzz.h"

#include <array>

namespace fuzz {
namespace {

// Every query, with buffers of their exact sizes.
void queryAll(const char *a0) {
    // These are scratch outputs shared by the calls; their values are never read.
    int32_t x = 0, y = 0, z = 0, w = 0;
    Tolvo_VerificaEstadoImpressora(&x, &y, &z);
    Tolvo_StatusEstendidoMFD(&x);
    Tolvo_LeIndicadores(&x);
    // Each query that fills one buffer is listed with that buffer's size; the serial number's size
    // is given as 20.
    const struct {
        int32_t (*fn)(char *);
        size_t len;
    } one[] = {{Tolvo_TotalDiaTroco, TOLVO_LEN_TOTAL_DIA_TROCO},
               {Tolvo_VerificaTotalizadoresParciaisMFD, TOLVO_LEN_TOTALIZADORES_PARCIAIS},
               {Tolvo_ClicheProprietario, TOLVO_LEN_CLICHE},
               {Tolvo_DadosUltimaReducaoMFD, TOLVO_LEN_DADOS_ULTIMA_REDUCAO},
               {Tolvo_NumeroCaixa, TOLVO_LEN_NUMERO_CAIXA},
               {Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM},
               {Tolvo_NumeroLoja, TOLVO_LEN_NUMERO_LOJA},
               {Tolvo_NumeroSerie, 20},
               {Tolvo_RetornoAliquotas, TOLVO_LEN_ALIQUOTAS},
               {Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL},
               {Tolvo_VerificaFormasPagamento, TOLVO_LEN_FORMAS_PAGAMENTO},
               {Tolvo_VerificaTotalizadoresNaoFiscais, TOLVO_LEN_TOTALIZADORES_NAO_FISCAIS},
               {Tolvo_VerificaTruncamento, TOLVO_LEN_TRUNCAMENTO},
               {Tolvo_DataHoraUltimoDocumentoMFD, TOLVO_LEN_DATA_HORA_ULTIMO_DOC},
               {Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL},
               {Tolvo_UltimoItemVendido, TOLVO_LEN_ULTIMO_ITEM},
               {Tolvo_InscricaoMunicipalMFD, TOLVO_LEN_INSCRICAO_MUNICIPAL},
               {Tolvo_LeCodigoNacionalIdentificacaoECF, TOLVO_LEN_CNI},
               {Tolvo_FlagsFiscaisStr, TOLVO_LEN_FLAGS_FISCAIS},
               {Tolvo_VersaoFirmware, TOLVO_LEN_VERSAO_FIRMWARE},
               {Tolvo_NumeroSubstituicoesProprietario, TOLVO_LEN_SUBSTITUICOES_PROPRIETARIO}};
    for (const auto &q : one) {
        // There is room for len characters plus the terminator, and the sanitizer catches any
        // write beyond that.
        Out b(q.len);
        q.fn(b.data());
    }
    // These are the buffers for the queries that fill several outputs at once.
    Out a(TOLVO_LEN_CGC), b(TOLVO_LEN_IE), c(TOLVO_LEN_MARCA), d(TOLVO_LEN_MODELO), e(TOLVO_LEN_TIPO);
    Tolvo_CGC_IE(a.data(), b.data());
    Tolvo_MarcaModeloTipoImpressoraMFD(c.data(), d.data(), e.data());
    Out f(TOLVO_LEN_DATA), g(TOLVO_LEN_HORA), h(TOLVO_LEN_DATA_SB), i(TOLVO_LEN_HORA_SB);
    Tolvo_DataHoraImpressora(f.data(), g.data());
    Tolvo_DataHoraSoftwareBasico(h.data(), i.data());
    Out name(TOLVO_LEN_NOME_RELATORIO);
    // a0 may be null when the fuzzer's text is empty.
    Tolvo_LeNomeRelatorioGerencial(a0, name.data());
    Out status(TOLVO_LEN_STATUS_BINARIO);
    Tolvo_LeStatusGeraBinario(&x, &y, &z, &w, status.data());
}

} // namespace

void run(uint8_t op, const std::vector<std::string> &a) {
    // An empty argument becomes a null pointer, so the null paths of each entry point are
    // exercised too.
    auto p = [&](size_t i) { return a[i].empty() ? nullptr : a[i].c_str(); };
    // The array keeps each file name alive while the call that gets its c_str pointer runs.
    std::array<std::string, 9> names; // the arguments that name files, kept inside the scratch folder
    auto f = [&](size_t i) {
        names[i] = target(a[i]);
        // target may return empty, which is passed on as null.
        return names[i].empty() ? nullptr : names[i].c_str();
    };
    // n joins op's top two bits (0 to 3) with a[8]'s first byte minus 64, which ranges from -64 to
    // 194: op 130 with a[8] "A" gives 2 + 1 = 3.
    const int32_t n = int32_t(op >> 6) + (a[8].empty() ? 0 : int32_t(uint8_t(a[8][0])) - 64);
    // op % 49 picks one of the 49 commands.
    switch (op % 49) {
    case 0:
        Tolvo_AbreCupomMFD(p(0), p(1), p(2));
        break;
    case 1:
        Tolvo_AbreCupom(p(0));
        break;
    case 2:
        Tolvo_VendeItem(p(0), p(1), p(2), p(3), p(4), n, p(5), p(6), p(7));
        break;
    case 3:
        Tolvo_CancelaItemGenerico(p(0));
        break;
    case 4:
        Tolvo_AcrescimoDescontoItemMFD(p(0), p(1), p(2), p(3));
        break;
    case 5:
        Tolvo_AcrescimoDescontoSubtotalMFD(p(0), p(1), p(2));
        break;
    case 6:
        Tolvo_CancelaAcrescimoDescontoSubtotalMFD(p(0));
        break;
    case 7:
        Tolvo_EfetuaFormaPagamento(p(0), p(1));
        break;
    case 8:
        Tolvo_TerminaFechamentoCupom(p(0));
        break;
    case 9:
        Tolvo_FechaCupomResumido(p(0), p(1));
        break;
    case 10:
        Tolvo_CancelaCupom();
        break;
    case 11:
        Tolvo_AbreRecebimentoNaoFiscalMFD(p(0), p(1), p(2));
        break;
    case 12:
        Tolvo_EfetuaRecebimentoNaoFiscalMFD(p(0), p(1));
        break;
    case 13:
        Tolvo_CancelaItemNaoFiscalMFD(p(0));
        break;
    case 14:
        Tolvo_AbreComprovanteNaoFiscalVinculado(p(0), p(1), p(2));
        break;
    case 15:
        Tolvo_UsaComprovanteNaoFiscalVinculado(p(0));
        break;
    case 16:
        Tolvo_SegundaViaNaoFiscalVinculadoMFD();
        break;
    case 17:
        Tolvo_EstornoNaoFiscalVinculadoMFD(p(0), p(1), p(2));
        break;
    case 18:
        Tolvo_AbreRelatorioGerencialMFD(p(0));
        break;
    case 19:
        Tolvo_RelatorioGerencial(p(0));
        break;
    case 20:
        Tolvo_FechaRelatorioGerencial();
        break;
    case 21:
        Tolvo_LeituraX();
        break;
    case 22:
        Tolvo_LeituraXSerial();
        break;
    case 23:
        Tolvo_ReducaoZ(p(0), p(1));
        break;
    case 24:
        Tolvo_LeituraMemoriaFiscalData(p(0), p(1), p(2));
        break;
    case 25:
        Tolvo_LeituraMemoriaFiscalReducao(p(0), p(1), p(2));
        break;
    case 26:
        Tolvo_LeituraMemoriaFiscalSerialData(p(0), p(1), p(2));
        break;
    case 27:
        Tolvo_LeituraMemoriaFiscalSerialReducao(p(0), p(1), p(2));
        break;
    case 28:
        Tolvo_ProgramaAliquota(p(0), n);
        break;
    case 29:
        Tolvo_ProgramaFormaPagamentoMFD(p(0), p(1));
        break;
    case 30:
        Tolvo_NomeiaTotalizadorNaoSujeitoIcms(n, p(0));
        break;
    case 31:
        Tolvo_NomeiaRelatorioGerencialMFD(p(0), p(1));
        break;
    case 32:
        Tolvo_NomeiaDepartamento(n, p(0));
        break;
    case 33:
        Tolvo_ProgramaHorarioVerao();
        break;
    case 34:
        // An odd n programs truncation, and an even n rounding.
        n % 2 ? Tolvo_ProgramaTruncamento() : Tolvo_ProgramaArredondamento();
        break;
    case 35:
        Tolvo_AutenticacaoMFD(p(0), p(1));
        break;
    case 36:
        Tolvo_ImprimeChequeMFD(p(0), p(1), p(2), p(3), p(4), p(5), p(6), p(7));
        break;
    case 37:
        // An odd n opens the drawer; an even n drives the cutter with n.
        n % 2 ? Tolvo_AcionaGaveta() : Tolvo_AcionaGuilhotinaMFD(n);
        break;
    case 38: {
        Out reply(TOLVO_LEN_EXECUTA_LEITURA);
        Tolvo_ExecutaLeitura(p(0), p(1), reply.data());
        break;
    }
    case 39:
        // An empty a[5] uses a fixed name; otherwise f(5) keeps the name inside the scratch
        // folder.
        Tolvo_DownloadMFD(a[5].empty() ? "fuzz-mfd.txt" : f(5), p(0), p(1), p(2), p(3));
        break;
    case 40:
        // The first argument is the name that case 39 passes by default.
        Tolvo_FormatoDadosMFD("fuzz-mfd.txt", a[5].empty() ? "fuzz-text.txt" : f(5), p(0), p(1), p(2), p(3),
                              p(4));
        break;
    case 41: // the clock moves on by hours or whole days, or back by hours
        // n = 70 has bit 64 set and gives 7 hours back; n = 5 gives 5 hours on; n = 4 gives one
        // day on. A negative n has bit 64 set and goes back.
        moveClock(n & 64  ? -3600 * int64_t(1 + (n & 15))
                  : n % 2 ? 3600 * int64_t(n & 31)
                          : 86400 * int64_t(1 + (n & 3)));
        break;
    case 42: { // the panel flips a switch in the memory
        static const char *const names[] = {"PoucoPapel", "FimPapel", "TampaAberta", "Desligada",
                                            "IntervencaoTecnica"};
        // n = 13 picks index 3, "Desligada", and bit 8 set turns it on; a negative n still wraps
        // to an index from 0 to 4.
        flipSwitch(names[unsigned(n) % 5], (n & 8) != 0);
        break;
    }
    case 43: // a restart, as after a power cut
        // Closing and then reopening the port stands for the power cut.
        Tolvo_FechaPortaSerial();
        Tolvo_AbrePortaSerial();
        break;
    case 44:
        queryAll(p(0));
        break;
    case 45:
        RFD_ConvertedaMFD(p(0));
        RFD_ConvertedaMFDData(p(0), p(1));
        break;
    case 46:
        // p(0) to p(4) are reused as the report's second set of texts.
        Tolvo_RelatorioSintegraMFD(n, f(0), p(1), p(2), p(3), p(4), p(5), p(6), p(7), p(0), p(1), p(2), p(3),
                                   p(4));
        // f(0) is computed again, replacing names[0] before this call.
        Tolvo_GeraRegistrosSpedMFD(f(0), f(1), p(2), p(3), p(4), p(5), p(6), p(7), p(0));
        break;
    case 47:
        Tolvo_LeMemoriasBinario(f(0), p(1), n);
        // a[4]'s first character is passed as a character, and 'C' when it is empty.
        Tolvo_GeraArquivoATO17Binario(f(0), f(1), p(2), p(3), a[4].empty() ? 'C' : a[4][0], p(5), p(6));
        break;
    case 48: // counters a few documents before their end, as on a printer after years of work
        // n & 7 keeps the distance from 0 to 7 documents, even for a negative n.
        nearTheWrap(n & 7);
        break;
    }
}

} // namespace fuzz
