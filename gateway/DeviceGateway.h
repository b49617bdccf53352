#pragma once
// One operation per library function, named after it without the "Tolvo_" prefix, taking
// its parameters in the same order. Each prepares its out-buffers, calls the library once,
// appends its record to the call log and returns the library's result unchanged.
// Texts are cp1252; an empty text reaches the library as a null pointer. Out-texts come
// back as the whole buffer the library wrote into (its text, the zero, the rest of the
// spaces) unless an operation says otherwise.
#include <cstdint>
#include <string>

namespace DeviceGateway {

using Text = const std::string &;
using Out = std::string &;

// Core: port, direct commands, error text, status bytes, generic reading.
int32_t AbrePortaSerial();
int32_t FechaPortaSerial();
int32_t CancelaCupom();
int32_t SegundaViaNaoFiscalVinculadoMFD();
int32_t AcionaGaveta();
int32_t VerificaEstadoImpressora(int32_t &ack, int32_t &st1, int32_t &st2);
int32_t RetornoImpressora(int32_t &errorCode, Out message);       // operation: 2048
int32_t ExecutaLeitura(Text command, Text parameters, Out reply); // operation: 4096, cut, not logged

// Readings.
int32_t LeituraX();
int32_t LeituraXSerial();
int32_t ReducaoZ(Text date, Text time);
int32_t LeituraMemoriaFiscalData(Text initialDate, Text finalDate, Text detail);
int32_t LeituraMemoriaFiscalSerialData(Text initialDate, Text finalDate, Text detail);
int32_t LeituraMemoriaFiscalReducao(Text initialReduction, Text finalReduction, Text detail);
int32_t LeituraMemoriaFiscalSerialReducao(Text initialReduction, Text finalReduction, Text detail);

// Fiscal coupon.
int32_t AbreCupom(Text customer);
int32_t AbreCupomMFD(Text cnpjCpf, Text name, Text address);
int32_t VendeItem(Text code, Text description, Text taxRate, Text quantityType, Text quantity,
                  int32_t decimals, Text unitValue, Text discountType, Text discount);
int32_t CancelaItemGenerico(Text item);
int32_t AcrescimoDescontoItemMFD(Text item, Text kind, Text mode, Text value);
int32_t AcrescimoDescontoSubtotalMFD(Text kind, Text mode, Text value);
int32_t CancelaAcrescimoDescontoSubtotalMFD(Text kind);
int32_t EfetuaFormaPagamento(Text method, Text amount);
int32_t TerminaFechamentoCupom(Text message);
int32_t FechaCupomResumido(Text method, Text message);

// Non-fiscal and linked receipts.
int32_t AbreRecebimentoNaoFiscalMFD(Text cnpjCpf, Text name, Text address);
int32_t EfetuaRecebimentoNaoFiscalMFD(Text totalizer, Text amount);
int32_t CancelaItemNaoFiscalMFD(Text item);
int32_t AbreComprovanteNaoFiscalVinculado(Text method, Text amount, Text coo);
int32_t UsaComprovanteNaoFiscalVinculado(Text text);
int32_t EstornoNaoFiscalVinculadoMFD(Text cnpjCpf, Text name, Text address);

// Management reports.
int32_t AbreRelatorioGerencialMFD(Text index);
int32_t RelatorioGerencial(Text text);
int32_t FechaRelatorioGerencial();

// Totals of the day.
int32_t TotalDiaTroco(Out change); // caller: 14
// Cuts 406-615, 632-645, 617-630 and 647-660 of the 889-character answer, whatever the result.
int32_t VerificaTotalizadoresParciaisMFD(Out sales, Out surcharges, Out discounts, Out cancellations);

// Document printer.
int32_t AutenticacaoMFD(Text lines, Text text);
int32_t AcionaGuilhotinaMFD(int32_t cutType);

// RFD conversion (called from a worker thread).
int32_t RFD_ConvertedaMFD(int32_t crz);
int32_t RFD_ConvertedaMFDData(Text initialDate, Text finalDate);

// Queries.
int32_t CGC_IE(Out cnpj, Out ie);                        // caller: 18, 15
int32_t ClicheProprietario(Out cliche);                  // caller: 186
int32_t DadosUltimaReducaoMFD(Out data);                 // caller: 1279
int32_t DataHoraImpressora(Out date, Out time);          // operation: 10, 10
int32_t NumeroCaixa(Out number);                         // operation: 4
int32_t NumeroCupom(Out coo);                            // operation: 6
int32_t NumeroLoja(Out number);                          // caller: 4
int32_t NumeroSerie(Out serial);                         // operation: 21, trailing controls cut
int32_t RetornoAliquotas(Out rates);                     // caller: 79
int32_t SubTotal(Out subtotal);                          // operation: 14
int32_t VerificaFormasPagamento(Out methods);            // caller: 3016
int32_t VerificaTotalizadoresNaoFiscais(Out totalizers); // caller: 599
int32_t VerificaTruncamento(Out flag);                   // caller: 1
int32_t DataHoraUltimoDocumentoMFD(Out dateTime);        // operation: 12
int32_t GrandeTotal(Out grandTotal);                     // operation: 18
int32_t UltimoItemVendido(Out item);                     // operation: 4
int32_t LeNomeRelatorioGerencial(Text index, Out name);  // caller: 60
int32_t InscricaoMunicipalMFD(Out im);                   // caller: 20
int32_t LeCodigoNacionalIdentificacaoECF(Out cni);       // operation: 6
int32_t StatusEstendidoMFD(int32_t &status);
int32_t LeIndicadores(int32_t &indicators);
// Bits 0, 1, 2, 3, 5 and 7 of the fiscal flags; raises base::ConvertError on a non-number.
int32_t FlagsFiscaisStr(bool &bit0, bool &bit1, bool &bit2, bool &bit3, bool &bit5, bool &bit7);
// Six library calls, each logged and handed to CheckResult; returns the last result.
int32_t LeDadosECF(Out brand, Out model, Out firmware, Out serial, Out grandTotal, Out ownerSubstitutions,
                   Out softwareDate, Out softwareTime);
// The date of Z reduction crz through the generic reading.
int32_t DataReducao(int32_t crz, Out date);

// Programming.
int32_t ProgramaAliquota(Text rate, int32_t kind);
int32_t ProgramaFormaPagamentoMFD(Text name, Text allowsLinked);
int32_t ProgramaHorarioVerao();
int32_t NomeiaTotalizadorNaoSujeitoIcms(int32_t index, Text name);
int32_t NomeiaRelatorioGerencialMFD(Text index, Text name);
int32_t NomeiaDepartamento(int32_t index, Text name);
// 0 rounding, 1 truncation; any other mode: no call, no record, result 0.
int32_t ProgramaFormaTotalizacao(int32_t &mode);

} // namespace DeviceGateway
