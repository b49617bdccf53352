// Queries and programming, with the four composites: LeDadosECF, DataReducao,
// ProgramaFormaTotalizacao and FlagsFiscaisStr.
#include "base/Convert.h"
#include "gateway/DeviceGateway.h"
#include "gateway/Operation.h"
#include "gateway/ResultCheck.h"

using namespace gateway;
using namespace gateway::op;

namespace DeviceGateway {

// Queries.
int32_t CGC_IE(Out cnpj, Out ie) {
    // Both outputs use caller(), so the buffers go to the library as the caller left them instead
    // of being refilled with spaces here; after the call each becomes a name=buffer item in the
    // record, cnpj first, then ie.
    return fetch(api().Tolvo_CGC_IE, "Tolvo_CGC_IE(strCGC, strIE);", caller(cnpj, TOLVO_LEN_CGC, "strCGC"),
                 caller(ie, TOLVO_LEN_IE, "strIE"));
}
int32_t ClicheProprietario(Out cliche) {
    return fetch(api().Tolvo_ClicheProprietario, "Tolvo_ClicheProprietario(strRetorno);",
                 caller(cliche, TOLVO_LEN_CLICHE, "strRetorno"));
}
int32_t DadosUltimaReducaoMFD(Out data) {
    return fetch(api().Tolvo_DadosUltimaReducaoMFD, "Tolvo_DadosUltimaReducaoMFD(strRetorno);",
                 caller(data, TOLVO_LEN_DADOS_ULTIMA_REDUCAO, "strRetorno"));
}
// Both outputs use operation(), so date and time are prepared to their lengths here and the caller
// may pass empty strings; the record lists strData, then strHora.
int32_t DataHoraImpressora(Out date, Out time) {
    return fetch(api().Tolvo_DataHoraImpressora, "Tolvo_DataHoraImpressora(strData, strHora);",
                 operation(date, TOLVO_LEN_DATA, "strData"), operation(time, TOLVO_LEN_HORA, "strHora"));
}
int32_t NumeroCaixa(Out number) {
    return fetch(api().Tolvo_NumeroCaixa, "Tolvo_NumeroCaixa(strRetorno);",
                 operation(number, TOLVO_LEN_NUMERO_CAIXA, "strRetorno"));
}
int32_t NumeroCupom(Out coo) {
    return fetch(api().Tolvo_NumeroCupom, "Tolvo_NumeroCupom(strRetorno);",
                 operation(coo, TOLVO_LEN_NUMERO_CUPOM, "strRetorno"));
}
int32_t NumeroLoja(Out number) {
    return fetch(api().Tolvo_NumeroLoja, "Tolvo_NumeroLoja(strRetorno);",
                 caller(number, TOLVO_LEN_NUMERO_LOJA, "strRetorno"));
}

// The serial number comes back, and is recorded, without its trailing blanks and zeros.
int32_t NumeroSerie(Out serial) {
    // Called directly instead of through fetch so the buffer can be cut before it is recorded; the
    // cut runs whatever the result, so a failed call still returns and logs the cut buffer.
    const int32_t r = api().Tolvo_NumeroSerie(prepare(serial, TOLVO_LEN_NUMERO_SERIE));
    serial = cutTrailingControls(serial);
    LogCall("Tolvo_NumeroSerie(strRetorno);", dataText({{"strRetorno", serial}}), r);
    return r;
}

int32_t RetornoAliquotas(Out rates) {
    return fetch(api().Tolvo_RetornoAliquotas, "Tolvo_RetornoAliquotas(strRetorno);",
                 caller(rates, TOLVO_LEN_ALIQUOTAS, "strRetorno"));
}
int32_t SubTotal(Out subtotal) {
    return fetch(api().Tolvo_SubTotal, "Tolvo_SubTotal(strRetorno);",
                 operation(subtotal, TOLVO_LEN_SUBTOTAL, "strRetorno"));
}
int32_t VerificaFormasPagamento(Out methods) {
    return fetch(api().Tolvo_VerificaFormasPagamento, "Tolvo_VerificaFormasPagamento(strRetorno);",
                 caller(methods, TOLVO_LEN_FORMAS_PAGAMENTO, "strRetorno"));
}
int32_t VerificaTotalizadoresNaoFiscais(Out totalizers) {
    return fetch(api().Tolvo_VerificaTotalizadoresNaoFiscais,
                 "Tolvo_VerificaTotalizadoresNaoFiscais(strRetorno);",
                 caller(totalizers, TOLVO_LEN_TOTALIZADORES_NAO_FISCAIS, "strRetorno"));
}
int32_t VerificaTruncamento(Out flag) {
    return fetch(api().Tolvo_VerificaTruncamento, "Tolvo_VerificaTruncamento(strRetorno);",
                 caller(flag, TOLVO_LEN_TRUNCAMENTO, "strRetorno"));
}
int32_t DataHoraUltimoDocumentoMFD(Out dateTime) {
    return fetch(api().Tolvo_DataHoraUltimoDocumentoMFD, "Tolvo_DataHoraUltimoDocumentoMFD(strRetorno);",
                 operation(dateTime, TOLVO_LEN_DATA_HORA_ULTIMO_DOC, "strRetorno"));
}
int32_t GrandeTotal(Out grandTotal) {
    return fetch(api().Tolvo_GrandeTotal, "Tolvo_GrandeTotal(strRetorno);",
                 operation(grandTotal, TOLVO_LEN_GRANDE_TOTAL, "strRetorno"));
}
int32_t UltimoItemVendido(Out item) {
    return fetch(api().Tolvo_UltimoItemVendido, "Tolvo_UltimoItemVendido(strRetorno);",
                 operation(item, TOLVO_LEN_ULTIMO_ITEM, "strRetorno"));
}
// index is an input: it reaches the library as a C string and appears quoted in the call text, but
// adds no data item, so the record holds only Nome.
int32_t LeNomeRelatorioGerencial(Text index, Out name) {
    return fetch(api().Tolvo_LeNomeRelatorioGerencial,
                 callText("Tolvo_LeNomeRelatorioGerencial", {Q(index), "Nome"}), index,
                 caller(name, TOLVO_LEN_NOME_RELATORIO, "Nome"));
}
int32_t InscricaoMunicipalMFD(Out im) {
    return fetch(api().Tolvo_InscricaoMunicipalMFD, "Tolvo_InscricaoMunicipalMFD(strIM);",
                 caller(im, TOLVO_LEN_INSCRICAO_MUNICIPAL, "strIM"));
}
int32_t LeCodigoNacionalIdentificacaoECF(Out cni) {
    return fetch(api().Tolvo_LeCodigoNacionalIdentificacaoECF,
                 "Tolvo_LeCodigoNacionalIdentificacaoECF( CNI );", operation(cni, TOLVO_LEN_CNI, "CNI"));
}
// OutInt hands the library a pointer to status and records its value as a number after the call,
// so the record shows whatever the library left there, failure included.
int32_t StatusEstendidoMFD(int32_t &status) {
    return fetch(api().Tolvo_StatusEstendidoMFD, "Tolvo_StatusEstendidoMFD(iStatus);",
                 OutInt{status, "iStatus"});
}
int32_t LeIndicadores(int32_t &indicators) {
    return fetch(api().Tolvo_LeIndicadores, "Tolvo_LeIndicadores(Indicadores);",
                 OutInt{indicators, "Indicadores"});
}

int32_t FlagsFiscaisStr(bool &bit0, bool &bit1, bool &bit2, bool &bit3, bool &bit5, bool &bit7) {
    std::string buf;
    const int32_t r = api().Tolvo_FlagsFiscaisStr(prepare(buf, TOLVO_LEN_FLAGS_FISCAIS));
    // A reply that is not a number raises here, before anything is recorded.
    const int32_t flags = r == 1 ? base::strToInt(untilZero(buf)) : 0;
    // Bits 4 and 6 are not exposed. Example: a reply of "41" gives 41 = 32 + 8 + 1, so bit0, bit3
    // and bit5 are true and the rest false. When the result is not 1, flags is 0 and all six come
    // back false.
    bit0 = flags & 1;
    bit1 = flags & 2;
    bit2 = flags & 4;
    bit3 = flags & 8;
    bit5 = flags & 32;
    bit7 = flags & 128;
    // The record shows the raw buffer, not the decoded number, and is written only after the bits
    // are set.
    LogCall("Tolvo_FlagsFiscaisStr(strFlag);", dataText({{"strFlag", buf}}), r);
    return r;
}

namespace {
// LeDadosECF's serial buffer is one shorter than NumeroSerie's.
constexpr size_t kSerialLen = 20;

// Each of LeDadosECF's queries is recorded and checked on its own.
int32_t checked(int32_t result) {
    // The error box and status refresh happen inside CheckResult; the value passes through
    // unchanged so the last query's result can be returned.
    CheckResult(result);
    return result;
}
} // namespace

// Runs six library queries in a row; a failure does not stop the ones after it, and only the last
// query's result is returned, so earlier failures reach the operator only through CheckResult's
// error box.
int32_t LeDadosECF(Out brand, Out model, Out firmware, Out serial, Out grandTotal, Out ownerSubstitutions,
                   Out softwareDate, Out softwareTime) {
    // type receives the printer type from the first query and is recorded, but is not handed back
    // to the caller.
    std::string type;
    // Every buffer is prepared here, before any query, so the caller() entries below find them
    // already at length; serial uses kSerialLen rather than TOLVO_LEN_NUMERO_SERIE.
    prepare(brand, TOLVO_LEN_MARCA);
    prepare(model, TOLVO_LEN_MODELO);
    prepare(firmware, TOLVO_LEN_VERSAO_FIRMWARE);
    prepare(serial, kSerialLen);
    prepare(grandTotal, TOLVO_LEN_GRANDE_TOTAL);
    prepare(ownerSubstitutions, TOLVO_LEN_SUBSTITUICOES_PROPRIETARIO);
    prepare(softwareDate, TOLVO_LEN_DATA_SB);
    prepare(softwareTime, TOLVO_LEN_HORA_SB);
    prepare(type, TOLVO_LEN_TIPO);

    checked(fetch(api().Tolvo_MarcaModeloTipoImpressoraMFD,
                  "Tolvo_MarcaModeloTipoImpressoraMFD(strMarca, strModelo, strTipo);",
                  caller(brand, TOLVO_LEN_MARCA, "strMarca"), caller(model, TOLVO_LEN_MODELO, "strModelo"),
                  caller(type, TOLVO_LEN_TIPO, "strTipo")));
    checked(fetch(api().Tolvo_VersaoFirmware, "Tolvo_VersaoFirmware(strVersao);",
                  caller(firmware, TOLVO_LEN_VERSAO_FIRMWARE, "strVersao")));
    // Not cut, unlike NumeroSerie.
    checked(fetch(api().Tolvo_NumeroSerie, "Tolvo_NumeroSerie(strNumSerie);",
                  caller(serial, kSerialLen, "strNumSerie")));
    checked(fetch(api().Tolvo_GrandeTotal, "Tolvo_GrandeTotal(strGrandeTotal);",
                  caller(grandTotal, TOLVO_LEN_GRANDE_TOTAL, "strGrandeTotal")));
    checked(fetch(api().Tolvo_NumeroSubstituicoesProprietario,
                  "Tolvo_NumeroSubstituicoesProprietario(strNumProprietarios);",
                  caller(ownerSubstitutions, TOLVO_LEN_SUBSTITUICOES_PROPRIETARIO, "strNumProprietarios")));
    return checked(fetch(api().Tolvo_DataHoraSoftwareBasico,
                         "Tolvo_DataHoraSoftwareBasico(strDataSB, strHoraSB);",
                         caller(softwareDate, TOLVO_LEN_DATA_SB, "strDataSB"),
                         caller(softwareTime, TOLVO_LEN_HORA_SB, "strHoraSB")));
}

int32_t DataReducao(int32_t crz, Out date) {
    std::string reply;
    // The reading is asked for by name, with the reduction counter in brackets: crz 12 gives the
    // parameter NomeData="DataReducao[12]".
    const int32_t r = ExecutaLeitura("LeData", "NomeData=\"DataReducao[" + N(crz) + "]\"", reply);
    // The date starts two characters after the first "=" (skipping it and the quote after
    // it), or at the second character when there is no "=".
    const size_t eq = reply.find('=');
    const size_t from = eq == std::string::npos ? 1 : eq + 2;
    // substr takes up to 10 characters from there, fewer if the reply is shorter. Example: for the
    // reply A="0123456789", '=' is at 1, so from is 3 and date is 0123456789. When from reaches or
    // passes the end, an empty reply included, date is empty.
    date = from < reply.size() ? reply.substr(from, 10) : std::string();
    // The record carries crz and the extracted date, not the raw reply.
    LogCall("Tolvo_DataReducao(CRZ, strData);", dataText({{"CRZ", N(crz)}, {"strData", date}}), r);
    return r;
}

// Programming.
int32_t ProgramaAliquota(Text rate, int32_t kind) {
    // forward passes rate and kind on unchanged and writes them into the call text, rate quoted
    // and kind as a number; the record has no data part.
    return forward(TOLVO_FN(ProgramaAliquota), rate, kind);
}
int32_t ProgramaFormaPagamentoMFD(Text name, Text allowsLinked) {
    // Bare makes allowsLinked appear unquoted in the call text; the library still receives it as a
    // C string, like name.
    return forward(TOLVO_FN(ProgramaFormaPagamentoMFD), name, Bare{allowsLinked});
}
int32_t ProgramaHorarioVerao() {
    return forward(TOLVO_FN(ProgramaHorarioVerao));
}
int32_t NomeiaTotalizadorNaoSujeitoIcms(int32_t index, Text name) {
    return forward(TOLVO_FN(NomeiaTotalizadorNaoSujeitoIcms), index, name);
}
int32_t NomeiaRelatorioGerencialMFD(Text index, Text name) {
    return forward(TOLVO_FN(NomeiaRelatorioGerencialMFD), index, name);
}
int32_t NomeiaDepartamento(int32_t index, Text name) {
    return forward(TOLVO_FN(NomeiaDepartamento), index, name);
}

// mode is read but never changed. 0 programs rounding and 1 truncation; any other value returns 0
// without touching the library, and a caller that hands that 0 to CheckResult gets whatever
// RetornoImpressora reports at that moment, since CheckResult treats 0 as a device error.
int32_t ProgramaFormaTotalizacao(int32_t &mode) {
    switch (mode) {
    case 0:
        return forward(TOLVO_FN(ProgramaArredondamento));
    case 1:
        return forward(TOLVO_FN(ProgramaTruncamento));
    default:
        return 0; // no call, no record
    }
}

} // namespace DeviceGateway
