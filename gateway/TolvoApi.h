/*
 * Lists the library's entry points once and builds from that list the table of function pointers
 * that every operation calls through. The list is an X-macro: TolvoApi expands it into one member
 * per entry, and loadTolvo expands it again to look each one up by name, so a single added line
 * gives both a member and a required symbol. The table is a single global reached through api(),
 * filled by loadTolvo or replaced wholesale by setApi.
 */
#pragma once
// The device library's function table, bound by name at start-up.
#include "emulator/include/tolvo.h"

#include <string>

// Every entry point of the library, in the order of tolvo.h.
#define TOLVO_FUNCTIONS(X)                                                                                   \
    X(Tolvo_AbrePortaSerial)                                                                                 \
    X(Tolvo_FechaPortaSerial)                                                                                \
    X(Tolvo_CancelaCupom)                                                                                    \
    X(Tolvo_SegundaViaNaoFiscalVinculadoMFD)                                                                 \
    X(Tolvo_AcionaGaveta)                                                                                    \
    X(Tolvo_VerificaEstadoImpressora)                                                                        \
    X(Tolvo_RetornoImpressora)                                                                               \
    X(Tolvo_ExecutaLeitura)                                                                                  \
    X(Tolvo_LeituraX)                                                                                        \
    X(Tolvo_LeituraXSerial)                                                                                  \
    X(Tolvo_ReducaoZ)                                                                                        \
    X(Tolvo_LeituraMemoriaFiscalData)                                                                        \
    X(Tolvo_LeituraMemoriaFiscalSerialData)                                                                  \
    X(Tolvo_LeituraMemoriaFiscalReducao)                                                                     \
    X(Tolvo_LeituraMemoriaFiscalSerialReducao)                                                               \
    X(Tolvo_AbreCupom)                                                                                       \
    X(Tolvo_AbreCupomMFD)                                                                                    \
    X(Tolvo_VendeItem)                                                                                       \
    X(Tolvo_CancelaItemGenerico)                                                                             \
    X(Tolvo_AcrescimoDescontoItemMFD)                                                                        \
    X(Tolvo_AcrescimoDescontoSubtotalMFD)                                                                    \
    X(Tolvo_CancelaAcrescimoDescontoSubtotalMFD)                                                             \
    X(Tolvo_EfetuaFormaPagamento)                                                                            \
    X(Tolvo_TerminaFechamentoCupom)                                                                          \
    X(Tolvo_FechaCupomResumido)                                                                              \
    X(Tolvo_AbreRecebimentoNaoFiscalMFD)                                                                     \
    X(Tolvo_EfetuaRecebimentoNaoFiscalMFD)                                                                   \
    X(Tolvo_CancelaItemNaoFiscalMFD)                                                                         \
    X(Tolvo_AbreComprovanteNaoFiscalVinculado)                                                               \
    X(Tolvo_UsaComprovanteNaoFiscalVinculado)                                                                \
    X(Tolvo_EstornoNaoFiscalVinculadoMFD)                                                                    \
    X(Tolvo_AbreRelatorioGerencialMFD)                                                                       \
    X(Tolvo_RelatorioGerencial)                                                                              \
    X(Tolvo_FechaRelatorioGerencial)                                                                         \
    X(Tolvo_TotalDiaTroco)                                                                                   \
    X(Tolvo_VerificaTotalizadoresParciaisMFD)                                                                \
    X(Tolvo_AutenticacaoMFD)                                                                                 \
    X(Tolvo_AcionaGuilhotinaMFD)                                                                             \
    X(Tolvo_ImprimeChequeMFD)                                                                                \
    X(RFD_ConvertedaMFD)                                                                                     \
    X(RFD_ConvertedaMFDData)                                                                                 \
    X(Tolvo_CGC_IE)                                                                                          \
    X(Tolvo_ClicheProprietario)                                                                              \
    X(Tolvo_DadosUltimaReducaoMFD)                                                                           \
    X(Tolvo_DataHoraImpressora)                                                                              \
    X(Tolvo_NumeroCaixa)                                                                                     \
    X(Tolvo_NumeroCupom)                                                                                     \
    X(Tolvo_NumeroLoja)                                                                                      \
    X(Tolvo_NumeroSerie)                                                                                     \
    X(Tolvo_RetornoAliquotas)                                                                                \
    X(Tolvo_SubTotal)                                                                                        \
    X(Tolvo_VerificaFormasPagamento)                                                                         \
    X(Tolvo_VerificaTotalizadoresNaoFiscais)                                                                 \
    X(Tolvo_VerificaTruncamento)                                                                             \
    X(Tolvo_DataHoraUltimoDocumentoMFD)                                                                      \
    X(Tolvo_GrandeTotal)                                                                                     \
    X(Tolvo_UltimoItemVendido)                                                                               \
    X(Tolvo_LeNomeRelatorioGerencial)                                                                        \
    X(Tolvo_InscricaoMunicipalMFD)                                                                           \
    X(Tolvo_LeCodigoNacionalIdentificacaoECF)                                                                \
    X(Tolvo_StatusEstendidoMFD)                                                                              \
    X(Tolvo_LeIndicadores)                                                                                   \
    X(Tolvo_FlagsFiscaisStr)                                                                                 \
    X(Tolvo_MarcaModeloTipoImpressoraMFD)                                                                    \
    X(Tolvo_VersaoFirmware)                                                                                  \
    X(Tolvo_NumeroSubstituicoesProprietario)                                                                 \
    X(Tolvo_DataHoraSoftwareBasico)                                                                          \
    X(Tolvo_ProgramaAliquota)                                                                                \
    X(Tolvo_ProgramaFormaPagamentoMFD)                                                                       \
    X(Tolvo_ProgramaHorarioVerao)                                                                            \
    X(Tolvo_NomeiaTotalizadorNaoSujeitoIcms)                                                                 \
    X(Tolvo_NomeiaRelatorioGerencialMFD)                                                                     \
    X(Tolvo_NomeiaDepartamento)                                                                              \
    X(Tolvo_ProgramaArredondamento)                                                                          \
    X(Tolvo_ProgramaTruncamento)                                                                             \
    X(Tolvo_DownloadMFD)                                                                                     \
    X(Tolvo_FormatoDadosMFD)                                                                                 \
    X(Tolvo_RelatorioSintegraMFD)                                                                            \
    X(Tolvo_GeraRegistrosSpedMFD)                                                                            \
    X(Tolvo_LeMemoriasBinario)                                                                               \
    X(Tolvo_LeStatusGeraBinario)                                                                             \
    X(Tolvo_GeraArquivoATO17Binario)

namespace gateway {

// A default-constructed table has every entry null, and calling an entry that was never bound
// calls a null pointer, which is why ShowLibraryError checks Tolvo_RetornoImpressora before using
// it. Two entries start with RFD_ rather than Tolvo_, so TOLVO_FN, which prefixes Tolvo_, cannot
// name them; they are reached as api().RFD_ConvertedaMFD and api().RFD_ConvertedaMFDData.
struct TolvoApi {
// decltype(&::name) takes the pointer type straight from the declaration in tolvo.h, so each entry
// must be declared there at global scope. A signature change in that header changes the member
// type with no edit here, and loadTolvo's reinterpret_cast follows it too. The member keeps the
// library's own name, which is the name TOLVO_FN pastes together.
#define TOLVO_API_MEMBER(name) decltype(&::name) name = nullptr;
    // Every name in TOLVO_FUNCTIONS becomes a member here, in list order. Because loadTolvo fails
    // on any missing symbol, adding a name also makes every library that lacks that symbol
    // unloadable.
    TOLVO_FUNCTIONS(TOLVO_API_MEMBER)
#undef TOLVO_API_MEMBER
};

// The table every operation calls through. Tests replace it with a fake.
TolvoApi &api();
// Copies the whole table, so any entry a fake leaves null is null for every operation called after
// this.
void setApi(const TolvoApi &table);

// Loads the library at path and binds every entry point. On failure returns false and
// sets error to a text naming the library or the missing entry point.
bool loadTolvo(const std::string &path, std::string &error);

} // namespace gateway
