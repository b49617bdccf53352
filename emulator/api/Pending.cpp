// Entry points whose printer work is not there yet: each refuses honestly.
#include "emulator/api/Session.h"
#include "emulator/include/tolvo.h"

extern "C" {

TOLVO_API Tolvo_CancelaCupom(void) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_SegundaViaNaoFiscalVinculadoMFD(void) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_AcionaGaveta(void) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_ExecutaLeitura(const char *, const char *, char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_LeituraX(void) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_LeituraXSerial(void) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_ReducaoZ(const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_LeituraMemoriaFiscalData(const char *, const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_LeituraMemoriaFiscalSerialData(const char *, const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_LeituraMemoriaFiscalReducao(const char *, const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_LeituraMemoriaFiscalSerialReducao(const char *, const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_AbreCupom(const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_AbreCupomMFD(const char *, const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_VendeItem(const char *, const char *, const char *, const char *, const char *, int32_t,
                          const char *, const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_CancelaItemGenerico(const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_AcrescimoDescontoItemMFD(const char *, const char *, const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_AcrescimoDescontoSubtotalMFD(const char *, const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_CancelaAcrescimoDescontoSubtotalMFD(const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_EfetuaFormaPagamento(const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_TerminaFechamentoCupom(const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_FechaCupomResumido(const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_AbreRecebimentoNaoFiscalMFD(const char *, const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_EfetuaRecebimentoNaoFiscalMFD(const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_CancelaItemNaoFiscalMFD(const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_AbreComprovanteNaoFiscalVinculado(const char *, const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_UsaComprovanteNaoFiscalVinculado(const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_EstornoNaoFiscalVinculadoMFD(const char *, const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_AbreRelatorioGerencialMFD(const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_RelatorioGerencial(const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_FechaRelatorioGerencial(void) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_TotalDiaTroco(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_VerificaTotalizadoresParciaisMFD(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_AutenticacaoMFD(const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_AcionaGuilhotinaMFD(int32_t) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_ImprimeChequeMFD(const char *, const char *, const char *, const char *, const char *,
                                 const char *, const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API RFD_ConvertedaMFD(const char *) {
    return api::notYetAvailable();
}
TOLVO_API RFD_ConvertedaMFDData(const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_CGC_IE(char *, char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_ClicheProprietario(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_DadosUltimaReducaoMFD(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_DataHoraImpressora(char *, char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_NumeroCaixa(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_NumeroCupom(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_NumeroLoja(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_NumeroSerie(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_RetornoAliquotas(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_SubTotal(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_VerificaFormasPagamento(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_VerificaTotalizadoresNaoFiscais(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_VerificaTruncamento(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_DataHoraUltimoDocumentoMFD(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_GrandeTotal(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_UltimoItemVendido(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_LeNomeRelatorioGerencial(const char *, char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_InscricaoMunicipalMFD(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_LeCodigoNacionalIdentificacaoECF(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_StatusEstendidoMFD(int32_t *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_LeIndicadores(int32_t *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_FlagsFiscaisStr(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_MarcaModeloTipoImpressoraMFD(char *, char *, char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_VersaoFirmware(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_NumeroSubstituicoesProprietario(char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_DataHoraSoftwareBasico(char *, char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_ProgramaAliquota(const char *, int32_t) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_ProgramaFormaPagamentoMFD(const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_ProgramaHorarioVerao(void) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_NomeiaTotalizadorNaoSujeitoIcms(int32_t, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_NomeiaRelatorioGerencialMFD(const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_NomeiaDepartamento(int32_t, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_ProgramaArredondamento(void) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_ProgramaTruncamento(void) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_DownloadMFD(const char *, const char *, const char *, const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_FormatoDadosMFD(const char *, const char *, const char *, const char *, const char *,
                                const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_RelatorioSintegraMFD(int32_t, const char *, const char *, const char *, const char *,
                                     const char *, const char *, const char *, const char *, const char *,
                                     const char *, const char *, const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_GeraRegistrosSpedMFD(const char *, const char *, const char *, const char *, const char *,
                                     const char *, const char *, const char *, const char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_LeMemoriasBinario(const char *, const char *, int32_t) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_LeStatusGeraBinario(int32_t *, int32_t *, int32_t *, int32_t *, char *) {
    return api::notYetAvailable();
}
TOLVO_API Tolvo_GeraArquivoATO17Binario(const char *, const char *, const char *, const char *, char,
                                        const char *, const char *) {
    return api::notYetAvailable();
}

} // extern "C"
