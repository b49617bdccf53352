// Readings, the fiscal coupon, non-fiscal and linked receipts, management reports, totals of
// the day, the document printer and the RFD conversion.
#include "gateway/DeviceGateway.h"
#include "gateway/Operation.h"

using namespace gateway;
using namespace gateway::op;

namespace DeviceGateway {

// Readings.
int32_t LeituraX() {
    // No arguments; forward makes the one library call, writes its record and returns the result
    // unchanged.
    return forward(TOLVO_FN(LeituraX));
}
int32_t LeituraXSerial() {
    return forward(TOLVO_FN(LeituraXSerial));
}
int32_t ReducaoZ(Text date, Text time) {
    // Texts go in the library's parameter order, date before time. Swapping them would still
    // compile, since both are Text.
    return forward(TOLVO_FN(ReducaoZ), date, time);
}
int32_t LeituraMemoriaFiscalData(Text initialDate, Text finalDate, Text detail) {
    // Same argument shape as LeituraMemoriaFiscalSerialData; only the library function differs.
    return forward(TOLVO_FN(LeituraMemoriaFiscalData), initialDate, finalDate, detail);
}
int32_t LeituraMemoriaFiscalSerialData(Text initialDate, Text finalDate, Text detail) {
    return forward(TOLVO_FN(LeituraMemoriaFiscalSerialData), initialDate, finalDate, detail);
}
int32_t LeituraMemoriaFiscalReducao(Text initialReduction, Text finalReduction, Text detail) {
    // The reduction range goes as text, like the dates of the date-based readings.
    return forward(TOLVO_FN(LeituraMemoriaFiscalReducao), initialReduction, finalReduction, detail);
}
int32_t LeituraMemoriaFiscalSerialReducao(Text initialReduction, Text finalReduction, Text detail) {
    return forward(TOLVO_FN(LeituraMemoriaFiscalSerialReducao), initialReduction, finalReduction, detail);
}

// Fiscal coupon.
int32_t AbreCupom(Text customer) {
    return forward(TOLVO_FN(AbreCupom), customer);
}
int32_t AbreCupomMFD(Text cnpjCpf, Text name, Text address) {
    return forward(TOLVO_FN(AbreCupomMFD), cnpjCpf, name, address);
}
int32_t VendeItem(Text code, Text description, Text taxRate, Text quantityType, Text quantity,
                  int32_t decimals, Text unitValue, Text discountType, Text discount) {
    // Of the nine arguments only decimals is an integer, and it sits between quantity and
    // unitValue as in the library. The eight texts can be swapped with no compile error, so their
    // order must follow the library's.
    return forward(TOLVO_FN(VendeItem), code, description, taxRate, quantityType, quantity, decimals,
                   unitValue, discountType, discount);
}
int32_t CancelaItemGenerico(Text item) {
    // The item number goes as text.
    return forward(TOLVO_FN(CancelaItemGenerico), item);
}
int32_t AcrescimoDescontoItemMFD(Text item, Text kind, Text mode, Text value) {
    return forward(TOLVO_FN(AcrescimoDescontoItemMFD), item, kind, mode, value);
}
int32_t AcrescimoDescontoSubtotalMFD(Text kind, Text mode, Text value) {
    return forward(TOLVO_FN(AcrescimoDescontoSubtotalMFD), kind, mode, value);
}
int32_t CancelaAcrescimoDescontoSubtotalMFD(Text kind) {
    return forward(TOLVO_FN(CancelaAcrescimoDescontoSubtotalMFD), kind);
}
int32_t EfetuaFormaPagamento(Text method, Text amount) {
    // Payment method first, then the amount as text.
    return forward(TOLVO_FN(EfetuaFormaPagamento), method, amount);
}
int32_t TerminaFechamentoCupom(Text message) {
    return forward(TOLVO_FN(TerminaFechamentoCupom), message);
}
int32_t FechaCupomResumido(Text method, Text message) {
    return forward(TOLVO_FN(FechaCupomResumido), method, message);
}

// Non-fiscal and linked receipts.
int32_t AbreRecebimentoNaoFiscalMFD(Text cnpjCpf, Text name, Text address) {
    // The same three customer texts as AbreCupomMFD, in the same order.
    return forward(TOLVO_FN(AbreRecebimentoNaoFiscalMFD), cnpjCpf, name, address);
}
int32_t EfetuaRecebimentoNaoFiscalMFD(Text totalizer, Text amount) {
    return forward(TOLVO_FN(EfetuaRecebimentoNaoFiscalMFD), totalizer, amount);
}
int32_t CancelaItemNaoFiscalMFD(Text item) {
    return forward(TOLVO_FN(CancelaItemNaoFiscalMFD), item);
}
int32_t AbreComprovanteNaoFiscalVinculado(Text method, Text amount, Text coo) {
    // The COO comes third, after the method and amount.
    return forward(TOLVO_FN(AbreComprovanteNaoFiscalVinculado), method, amount, coo);
}
int32_t UsaComprovanteNaoFiscalVinculado(Text text) {
    return forward(TOLVO_FN(UsaComprovanteNaoFiscalVinculado), text);
}
int32_t EstornoNaoFiscalVinculadoMFD(Text cnpjCpf, Text name, Text address) {
    // Also takes cnpjCpf, name and address, in the order of the opening operations.
    return forward(TOLVO_FN(EstornoNaoFiscalVinculadoMFD), cnpjCpf, name, address);
}

// Management reports.
int32_t AbreRelatorioGerencialMFD(Text index) {
    // The report index goes as text; NomeiaDepartamento, by contrast, takes its index as an
    // integer.
    return forward(TOLVO_FN(AbreRelatorioGerencialMFD), index);
}
int32_t RelatorioGerencial(Text text) {
    return forward(TOLVO_FN(RelatorioGerencial), text);
}
int32_t FechaRelatorioGerencial() {
    // No arguments.
    return forward(TOLVO_FN(FechaRelatorioGerencial));
}

// Totals of the day.
int32_t TotalDiaTroco(Out change) {
    // fetch gets the library entry, a fixed call text and the out-buffer spec from caller. The
    // header marks this buffer "caller: 14"; strTroco is its name in the record.
    return fetch(api().Tolvo_TotalDiaTroco, "Tolvo_TotalDiaTroco(strTroco);",
                 caller(change, TOLVO_LEN_TOTAL_DIA_TROCO, "strTroco"));
}

int32_t VerificaTotalizadoresParciaisMFD(Out sales, Out surcharges, Out discounts, Out cancellations) {
    // A local buffer: the caller gets only the four slices, while the record gets the whole
    // answer.
    std::string buf;
    const int32_t r =
        api().Tolvo_VerificaTotalizadoresParciaisMFD(prepare(buf, TOLVO_LEN_TOTALIZADORES_PARCIAIS));
    // Zero-based offsets of characters 406-615, 632-645, 617-630 and 647-660: the surcharges
    // come after the discounts in the answer. Cut whatever the result.
    sales = buf.substr(405, 210);
    surcharges = buf.substr(631, 14);
    discounts = buf.substr(616, 14);
    cancellations = buf.substr(646, 14);
    LogCall("Tolvo_VerificaTotalizadoresParciaisMFD(strTotalizadores);",
            dataText({{"strTotalizadores", buf}}), r);
    return r;
}

// Document printer.
int32_t AutenticacaoMFD(Text lines, Text text) {
    return forward(TOLVO_FN(AutenticacaoMFD), lines, text);
}

// The cut type goes by value but is recorded as data, under a fixed call text.
int32_t AcionaGuilhotinaMFD(int32_t cutType) {
    // The integer goes by value, and its record is written here with a fixed call text and one
    // data item.
    const int32_t r = api().Tolvo_AcionaGuilhotinaMFD(cutType);
    LogCall("Tolvo_AcionaGuilhotinaMFD(iTipoCorte);", dataText({{"iTipoCorte", N(cutType)}}), r);
    return r;
}

// RFD conversion: the library takes the reduction counter as decimal text.
int32_t RFD_ConvertedaMFD(int32_t crz) {
    // N turns crz into decimal text, so 12 goes as "12". The library entry and its log name are
    // given explicitly, since this function has no Tolvo_ prefix.
    return forward(api().RFD_ConvertedaMFD, "RFD_ConvertedaMFD", N(crz));
}
int32_t RFD_ConvertedaMFDData(Text initialDate, Text finalDate) {
    // Both dates go as text, as given, under the explicit name RFD_ConvertedaMFDData.
    return forward(api().RFD_ConvertedaMFDData, "RFD_ConvertedaMFDData", initialDate, finalDate);
}

} // namespace DeviceGateway
