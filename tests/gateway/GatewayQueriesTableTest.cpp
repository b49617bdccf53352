// The queries and programming table of EveryOperation.
#include "gateway/DeviceGateway.h"
#include "tests/gateway/OperationTable.h"

namespace DG = DeviceGateway;
using namespace optest;

namespace {

// A query with one out-text named strRetorno.
Op retorno(const char *name, std::function<int32_t(Outs &)> run, const char *function, size_t len,
           bool callerBuffer, const std::string &reply) {
    // Fills the Op fields in order: one out-text summarised as out[len] and recorded as
    // strRetorno, with the reply padded to len both in the recorded data and in the expected
    // output. For example, NumeroCaixa with len 4 and reply "001" expects filled("001", 4); no
    // integer replies are scripted.
    return {name,
            std::move(run),
            function,
            "out[" + std::to_string(len) + "]",
            std::string(function) + "(strRetorno);",
            callerBuffer,
            {reply},
            {},
            "strRetorno=" + filled(reply, len),
            {filled(reply, len)}};
}

// Names for the callerBuffers flag: kCaller rows start with empty outputs that the operation pads,
// and kOperation rows start with 5000 '#' that the operation's own buffer replaces.
const bool kCaller = true, kOperation = false;

// CGC_IE's 18-character reply already fills out[18], so it shows unpadded while strIE is padded to
// 15. NumeroSerie's own buffer is 21 wide, and trailing spaces and tabs are cut from the reply in
// data and output alike. LeNomeRelatorioGerencial with an empty index passes null and, with no
// reply, returns 60 spaces. ProgramaFormaPagamentoMFD receives its second argument as a quoted
// string but records it bare.
const Op kQueries[] = {
    {"CGC_IE",
     [](Outs &o) { return DG::CGC_IE(o[0], o[1]); },
     "Tolvo_CGC_IE",
     "out[18],out[15]",
     "Tolvo_CGC_IE(strCGC, strIE);",
     kCaller,
     {"12.345.678/0001-90", "123456789"},
     {},
     "strCGC=12.345.678/0001-90\nstrIE=" + filled("123456789", 15),
     {"12.345.678/0001-90", filled("123456789", 15)}},
    retorno(
        "ClicheProprietario", [](Outs &o) { return DG::ClicheProprietario(o[0]); },
        "Tolvo_ClicheProprietario", 186, kCaller, "LOJA EXEMPLO LTDA\nRUA DAS FLORES, 10"),
    retorno(
        "DadosUltimaReducaoMFD", [](Outs &o) { return DG::DadosUltimaReducaoMFD(o[0]); },
        "Tolvo_DadosUltimaReducaoMFD", 1279, kCaller, "00,0001,0002,0003,060524"),
    {"DataHoraImpressora",
     [](Outs &o) { return DG::DataHoraImpressora(o[0], o[1]); },
     "Tolvo_DataHoraImpressora",
     "out[10],out[10]",
     "Tolvo_DataHoraImpressora(strData, strHora);",
     kOperation,
     {"060524", "143000"},
     {},
     "strData=" + filled("060524", 10) + "\nstrHora=" + filled("143000", 10),
     {filled("060524", 10), filled("143000", 10)}},
    retorno(
        "NumeroCaixa", [](Outs &o) { return DG::NumeroCaixa(o[0]); }, "Tolvo_NumeroCaixa", 4, kOperation,
        "001"),
    retorno(
        "NumeroCupom", [](Outs &o) { return DG::NumeroCupom(o[0]); }, "Tolvo_NumeroCupom", 6, kOperation,
        "000123"),
    retorno(
        "NumeroLoja", [](Outs &o) { return DG::NumeroLoja(o[0]); }, "Tolvo_NumeroLoja", 4, kCaller, "0001"),
    {"NumeroSerie_TrailingBlanksCut",
     [](Outs &o) { return DG::NumeroSerie(o[0]); },
     "Tolvo_NumeroSerie",
     "out[21]",
     "Tolvo_NumeroSerie(strRetorno);",
     kOperation,
     {"TV0101000000012 \t  "},
     {},
     "strRetorno=TV0101000000012",
     {"TV0101000000012"}},
    retorno(
        "RetornoAliquotas", [](Outs &o) { return DG::RetornoAliquotas(o[0]); }, "Tolvo_RetornoAliquotas", 79,
        kCaller, "02T1800T1200"),
    retorno(
        "SubTotal", [](Outs &o) { return DG::SubTotal(o[0]); }, "Tolvo_SubTotal", 14, kOperation,
        "00000000001500"),
    retorno(
        "VerificaFormasPagamento", [](Outs &o) { return DG::VerificaFormasPagamento(o[0]); },
        "Tolvo_VerificaFormasPagamento", 3016, kCaller, "Dinheiro        0000000001000"),
    retorno(
        "VerificaTotalizadoresNaoFiscais", [](Outs &o) { return DG::VerificaTotalizadoresNaoFiscais(o[0]); },
        "Tolvo_VerificaTotalizadoresNaoFiscais", 599, kCaller, "Sangria,Suprimento"),
    retorno(
        "VerificaTruncamento", [](Outs &o) { return DG::VerificaTruncamento(o[0]); },
        "Tolvo_VerificaTruncamento", 1, kCaller, "1"),
    retorno(
        "DataHoraUltimoDocumentoMFD", [](Outs &o) { return DG::DataHoraUltimoDocumentoMFD(o[0]); },
        "Tolvo_DataHoraUltimoDocumentoMFD", 12, kOperation, "060524143000"),
    retorno(
        "GrandeTotal", [](Outs &o) { return DG::GrandeTotal(o[0]); }, "Tolvo_GrandeTotal", 18, kOperation,
        "1234567"),
    retorno(
        "UltimoItemVendido", [](Outs &o) { return DG::UltimoItemVendido(o[0]); }, "Tolvo_UltimoItemVendido",
        4, kOperation, "3"),
    {"LeNomeRelatorioGerencial",
     [](Outs &o) { return DG::LeNomeRelatorioGerencial("02", o[0]); },
     "Tolvo_LeNomeRelatorioGerencial",
     R"("02",out[60])",
     R"(Tolvo_LeNomeRelatorioGerencial("02",Nome);)",
     kCaller,
     {"Sangria"},
     {},
     "Nome=" + filled("Sangria", 60),
     {filled("Sangria", 60)}},
    {"LeNomeRelatorioGerencial_EmptyIndex",
     [](Outs &o) { return DG::LeNomeRelatorioGerencial("", o[0]); },
     "Tolvo_LeNomeRelatorioGerencial",
     "null,out[60]",
     R"(Tolvo_LeNomeRelatorioGerencial("",Nome);)",
     kCaller,
     {},
     {},
     "Nome=" + std::string(60, ' '),
     {std::string(60, ' ')}},
    {"InscricaoMunicipalMFD",
     [](Outs &o) { return DG::InscricaoMunicipalMFD(o[0]); },
     "Tolvo_InscricaoMunicipalMFD",
     "out[20]",
     "Tolvo_InscricaoMunicipalMFD(strIM);",
     kCaller,
     {"123456"},
     {},
     "strIM=" + filled("123456", 20),
     {filled("123456", 20)}},
    {"LeCodigoNacionalIdentificacaoECF",
     [](Outs &o) { return DG::LeCodigoNacionalIdentificacaoECF(o[0]); },
     "Tolvo_LeCodigoNacionalIdentificacaoECF",
     "out[6]",
     "Tolvo_LeCodigoNacionalIdentificacaoECF( CNI );",
     kOperation,
     {"0701"},
     {},
     "CNI=" + filled("0701", 6),
     {filled("0701", 6)}},
    {"StatusEstendidoMFD",
     [](Outs &o) {
         // Starting at -1 lets the comparison show the integer was written; the fake supplies 77
         // through the & pointer.
         int32_t status = -1;
         // r is returned as the row's result so the runner can compare it with the scripted 1, 0
         // and -27.
         const int32_t r = DG::StatusEstendidoMFD(status);
         // The integer is turned into decimal text so the table's string comparison of outs covers
         // it.
         o[0] = std::to_string(status);
         return r;
     },
     "Tolvo_StatusEstendidoMFD",
     "&",
     "Tolvo_StatusEstendidoMFD(iStatus);",
     kOperation,
     {},
     {77},
     "iStatus=77",
     {"77"}},
    {"LeIndicadores",
     [](Outs &o) {
         // Same pattern as StatusEstendidoMFD, with 1024 scripted as the integer reply.
         int32_t indicators = -1;
         const int32_t r = DG::LeIndicadores(indicators);
         o[0] = std::to_string(indicators);
         return r;
     },
     "Tolvo_LeIndicadores",
     "&",
     "Tolvo_LeIndicadores(Indicadores);",
     kOperation,
     {},
     {1024},
     "Indicadores=1024",
     {"1024"}},

    // Programming.
    {"ProgramaAliquota_Icms", [](Outs &) { return DG::ProgramaAliquota("18,00", 0); },
     "Tolvo_ProgramaAliquota", R"("18,00",0)", R"(Tolvo_ProgramaAliquota("18,00",0);)"},
    {"ProgramaAliquota_Issqn", [](Outs &) { return DG::ProgramaAliquota("05,00", 1); },
     "Tolvo_ProgramaAliquota", R"("05,00",1)", R"(Tolvo_ProgramaAliquota("05,00",1);)"},
    {"ProgramaFormaPagamentoMFD_LinkedBare",
     [](Outs &) { return DG::ProgramaFormaPagamentoMFD("Cartao", "1"); }, "Tolvo_ProgramaFormaPagamentoMFD",
     R"("Cartao","1")", R"(Tolvo_ProgramaFormaPagamentoMFD("Cartao",1);)"},
    {"ProgramaFormaPagamentoMFD_Empty", [](Outs &) { return DG::ProgramaFormaPagamentoMFD("", ""); },
     "Tolvo_ProgramaFormaPagamentoMFD", "null,null", R"(Tolvo_ProgramaFormaPagamentoMFD("",);)"},
    {"ProgramaHorarioVerao", [](Outs &) { return DG::ProgramaHorarioVerao(); }, "Tolvo_ProgramaHorarioVerao",
     "", "Tolvo_ProgramaHorarioVerao();"},
    {"NomeiaTotalizadorNaoSujeitoIcms",
     [](Outs &) { return DG::NomeiaTotalizadorNaoSujeitoIcms(3, "Conta de luz"); },
     "Tolvo_NomeiaTotalizadorNaoSujeitoIcms", R"(3,"Conta de luz")",
     R"(Tolvo_NomeiaTotalizadorNaoSujeitoIcms(3,"Conta de luz");)"},
    {"NomeiaRelatorioGerencialMFD", [](Outs &) { return DG::NomeiaRelatorioGerencialMFD("04", "Sangria"); },
     "Tolvo_NomeiaRelatorioGerencialMFD", R"("04","Sangria")",
     R"(Tolvo_NomeiaRelatorioGerencialMFD("04","Sangria");)"},
    {"NomeiaDepartamento_EmptyName", [](Outs &) { return DG::NomeiaDepartamento(1, ""); },
     "Tolvo_NomeiaDepartamento", "1,null", R"(Tolvo_NomeiaDepartamento(1,"");)"},
    {"ProgramaFormaTotalizacao_Rounding",
     [](Outs &) {
         // Mode 0 selects Tolvo_ProgramaArredondamento, called with no arguments and recorded
         // under that library name.
         int32_t mode = 0;
         return DG::ProgramaFormaTotalizacao(mode);
     },
     "Tolvo_ProgramaArredondamento", "", "Tolvo_ProgramaArredondamento();"},
    {"ProgramaFormaTotalizacao_Truncation",
     [](Outs &) {
         // Mode 1 selects Tolvo_ProgramaTruncamento; the composite tests show that other modes
         // call nothing.
         int32_t mode = 1;
         return DG::ProgramaFormaTotalizacao(mode);
     },
     "Tolvo_ProgramaTruncamento", "", "Tolvo_ProgramaTruncamento();"},
};

// Adds kQueries to the same suite kDocuments feeds, under the Queries prefix.
INSTANTIATE_TEST_SUITE_P(Queries, EveryOperation, ::testing::ValuesIn(kQueries), opName);

} // namespace
