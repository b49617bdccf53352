// Every simple operation against the fake library; the readings and documents table.
#include "gateway/DeviceGateway.h"
#include "tests/gateway/OperationTable.h"

namespace DG = DeviceGateway;
using namespace optest;

namespace {

// Each table row runs three times, with the library returning 1, 0 and -27. Every run must make
// exactly one library call, pass the library's result back unchanged and leave in outs what the
// fake wrote, whatever that result.
TEST_P(EveryOperation, CallsTheLibraryOnceAndRecordsTheCall) {
    const Op &op = GetParam();
    // Text and integer replies are scripted by out position once, before the loop, so all three
    // runs see the same data.
    for (size_t i = 0; i < op.replies.size(); ++i)
        lib.setOutText(op.function, int(i), op.replies[i]);
    for (size_t i = 0; i < op.ints.size(); ++i)
        lib.setOutInt(op.function, int(i), op.ints[i]);

    std::string expected;
    // A negative result is run besides 1 and 0 to show it is passed through as well.
    for (int32_t result : {1, 0, -27}) {
        SCOPED_TRACE("result " + std::to_string(result));
        lib.setResult(op.function, result);
        // Caller buffers arrive empty (the operation pads them); the operation's own replace
        // whatever the variable held.
        Outs outs(op.outs.size(), op.callerBuffers ? std::string() : std::string(5000, '#'));
        // For operation buffers the 5000 '#' exceed every buffer size in the tables (the largest
        // is 3016), so any leftover '#' would fail the comparison below.
        EXPECT_EQ(op.run(outs), result);
        // ASSERT stops the run when the call list is wrong, since calls[0] below would not exist
        // if no call was made.
        ASSERT_EQ(lib.names(), std::vector<std::string>{op.function});
        // summary() shows quoted strings, null for an empty string argument, bare integers, & for
        // an integer out pointer and out[n] for an n-character out buffer.
        EXPECT_EQ(lib.calls[0].summary(), op.args);
        EXPECT_EQ(outs, op.outs) << "what the library wrote comes back whatever the result";
        // The replies are scripted only once, before the loop, so clear() must leave them in place
        // for the next run while emptying the call list.
        lib.clear();
        // The expected log is the three records in run order; record is given op.data for every
        // result.
        expected += record(op.call, result, op.data);
    }
    EXPECT_EQ(records(), expected) << "data only after the successful call";
}

// Characters 406-615 sales, 617-630 discounts, 632-645 surcharges, 647-660 cancellations,
// with a marker on each skipped character and dots around.
std::string partialTotals() {
    // An 889-character buffer, the size the operation passes as out[889]; put takes 1-based
    // inclusive positions as in the comment above.
    std::string s(889, '.');
    const auto put = [&](size_t from, size_t to, char c) {
        // Converts to a 0-based start: put(406, 615, 'S') replaces the 210 characters from index
        // 405 with 210 'S'.
        s.replace(from - 1, to - from + 1, to - from + 1, c);
    };
    put(406, 615, 'S');
    // The '|' markers sit on the skipped characters 616, 631 and 646, so a field cut one place off
    // would pick up a '|' or a '.'.
    put(616, 616, '|');
    put(617, 630, 'D');
    put(631, 631, '|');
    put(632, 645, 'A');
    put(646, 646, '|');
    put(647, 660, 'C');
    return s;
}

// Each row gives the name, runner, library function, argument summary and record text. The longer
// rows add callerBuffers, text replies, integer replies, recorded data and expected outs, and the
// shorter rows leave the rest to Op's defaults. The rows show that an empty string argument
// reaches the library as null while the record keeps "". Embedded quotes stay unescaped, and
// RFD_ConvertedaMFD passes its int as decimal text. VerificaTotalizadoresParciaisMFD returns
// sales, surcharges, discounts and cancellations from the letters partialTotals places.
const Op kDocuments[] = {
    // Readings.
    {"LeituraX", [](Outs &) { return DG::LeituraX(); }, "Tolvo_LeituraX", "", "Tolvo_LeituraX();"},
    {"LeituraXSerial", [](Outs &) { return DG::LeituraXSerial(); }, "Tolvo_LeituraXSerial", "",
     "Tolvo_LeituraXSerial();"},
    {"ReducaoZ", [](Outs &) { return DG::ReducaoZ("06/05/24", "23:59:00"); }, "Tolvo_ReducaoZ",
     R"("06/05/24","23:59:00")", R"(Tolvo_ReducaoZ("06/05/24","23:59:00");)"},
    {"ReducaoZ_Empty", [](Outs &) { return DG::ReducaoZ("", ""); }, "Tolvo_ReducaoZ", "null,null",
     R"(Tolvo_ReducaoZ("","");)"},
    {"LeituraMemoriaFiscalData",
     [](Outs &) { return DG::LeituraMemoriaFiscalData("01/05/24", "31/05/24", "s"); },
     "Tolvo_LeituraMemoriaFiscalData", R"("01/05/24","31/05/24","s")",
     R"(Tolvo_LeituraMemoriaFiscalData("01/05/24","31/05/24","s");)"},
    {"LeituraMemoriaFiscalSerialData",
     [](Outs &) { return DG::LeituraMemoriaFiscalSerialData("01/05/24", "31/05/24", "c"); },
     "Tolvo_LeituraMemoriaFiscalSerialData", R"("01/05/24","31/05/24","c")",
     R"(Tolvo_LeituraMemoriaFiscalSerialData("01/05/24","31/05/24","c");)"},
    {"LeituraMemoriaFiscalReducao", [](Outs &) { return DG::LeituraMemoriaFiscalReducao("1", "12", "s"); },
     "Tolvo_LeituraMemoriaFiscalReducao", R"("1","12","s")",
     R"(Tolvo_LeituraMemoriaFiscalReducao("1","12","s");)"},
    {"LeituraMemoriaFiscalSerialReducao",
     [](Outs &) { return DG::LeituraMemoriaFiscalSerialReducao("1", "", "c"); },
     "Tolvo_LeituraMemoriaFiscalSerialReducao", R"("1",null,"c")",
     R"(Tolvo_LeituraMemoriaFiscalSerialReducao("1","","c");)"},

    // Fiscal coupon.
    {"AbreCupom_Empty", [](Outs &) { return DG::AbreCupom(""); }, "Tolvo_AbreCupom", "null",
     R"(Tolvo_AbreCupom("");)"},
    {"AbreCupom", [](Outs &) { return DG::AbreCupom("123.456.789-09"); }, "Tolvo_AbreCupom",
     R"("123.456.789-09")", R"(Tolvo_AbreCupom("123.456.789-09");)"},
    {"AbreCupomMFD_QuoteUnescaped",
     [](Outs &) { return DG::AbreCupomMFD("12.345.678/0001-90", "Bar \"do Ze\"", ""); }, "Tolvo_AbreCupomMFD",
     R"("12.345.678/0001-90","Bar "do Ze"",null)",
     R"(Tolvo_AbreCupomMFD("12.345.678/0001-90","Bar "do Ze"","");)"},
    {"VendeItem_NoDiscount",
     [](Outs &) { return DG::VendeItem("7891234", "Caneta azul", "FF", "I", "2", 2, "1,50", "", ""); },
     "Tolvo_VendeItem", R"("7891234","Caneta azul","FF","I","2",2,"1,50",null,null)",
     R"(Tolvo_VendeItem("7891234","Caneta azul","FF","I","2",2,"1,50","","");)"},
    {"VendeItem",
     [](Outs &) { return DG::VendeItem("1", "Queijo", "01", "F", "0,250", 3, "39,900", "$", "0,50"); },
     "Tolvo_VendeItem", R"("1","Queijo","01","F","0,250",3,"39,900","$","0,50")",
     R"(Tolvo_VendeItem("1","Queijo","01","F","0,250",3,"39,900","$","0,50");)"},
    {"CancelaItemGenerico", [](Outs &) { return DG::CancelaItemGenerico("3"); }, "Tolvo_CancelaItemGenerico",
     R"("3")", R"(Tolvo_CancelaItemGenerico("3");)"},
    {"AcrescimoDescontoItemMFD", [](Outs &) { return DG::AcrescimoDescontoItemMFD("1", "D", "%", "10,00"); },
     "Tolvo_AcrescimoDescontoItemMFD", R"("1","D","%","10,00")",
     R"(Tolvo_AcrescimoDescontoItemMFD("1","D","%","10,00");)"},
    {"AcrescimoDescontoSubtotalMFD",
     [](Outs &) { return DG::AcrescimoDescontoSubtotalMFD("A", "$", "0,50"); },
     "Tolvo_AcrescimoDescontoSubtotalMFD", R"("A","$","0,50")",
     R"(Tolvo_AcrescimoDescontoSubtotalMFD("A","$","0,50");)"},
    {"CancelaAcrescimoDescontoSubtotalMFD",
     [](Outs &) { return DG::CancelaAcrescimoDescontoSubtotalMFD("D"); },
     "Tolvo_CancelaAcrescimoDescontoSubtotalMFD", R"("D")",
     R"(Tolvo_CancelaAcrescimoDescontoSubtotalMFD("D");)"},
    {"EfetuaFormaPagamento", [](Outs &) { return DG::EfetuaFormaPagamento("Dinheiro", "10,00"); },
     "Tolvo_EfetuaFormaPagamento", R"("Dinheiro","10,00")",
     R"(Tolvo_EfetuaFormaPagamento("Dinheiro","10,00");)"},
    {"TerminaFechamentoCupom", [](Outs &) { return DG::TerminaFechamentoCupom("Volte sempre!"); },
     "Tolvo_TerminaFechamentoCupom", R"("Volte sempre!")",
     R"(Tolvo_TerminaFechamentoCupom("Volte sempre!");)"},
    {"FechaCupomResumido", [](Outs &) { return DG::FechaCupomResumido("-2", "OBRIGADA"); },
     "Tolvo_FechaCupomResumido", R"("-2","OBRIGADA")", R"(Tolvo_FechaCupomResumido("-2","OBRIGADA");)"},

    // Non-fiscal and linked receipts.
    {"AbreRecebimentoNaoFiscalMFD", [](Outs &) { return DG::AbreRecebimentoNaoFiscalMFD("", "", ""); },
     "Tolvo_AbreRecebimentoNaoFiscalMFD", "null,null,null",
     R"(Tolvo_AbreRecebimentoNaoFiscalMFD("","","");)"},
    {"EfetuaRecebimentoNaoFiscalMFD", [](Outs &) { return DG::EfetuaRecebimentoNaoFiscalMFD("01", "5,00"); },
     "Tolvo_EfetuaRecebimentoNaoFiscalMFD", R"("01","5,00")",
     R"(Tolvo_EfetuaRecebimentoNaoFiscalMFD("01","5,00");)"},
    {"CancelaItemNaoFiscalMFD", [](Outs &) { return DG::CancelaItemNaoFiscalMFD("1"); },
     "Tolvo_CancelaItemNaoFiscalMFD", R"("1")", R"(Tolvo_CancelaItemNaoFiscalMFD("1");)"},
    {"AbreComprovanteNaoFiscalVinculado",
     [](Outs &) { return DG::AbreComprovanteNaoFiscalVinculado("Cartao", "10,00", ""); },
     "Tolvo_AbreComprovanteNaoFiscalVinculado", R"("Cartao","10,00",null)",
     R"(Tolvo_AbreComprovanteNaoFiscalVinculado("Cartao","10,00","");)"},
    {"UsaComprovanteNaoFiscalVinculado",
     [](Outs &) { return DG::UsaComprovanteNaoFiscalVinculado("Via do cliente"); },
     "Tolvo_UsaComprovanteNaoFiscalVinculado", R"("Via do cliente")",
     R"(Tolvo_UsaComprovanteNaoFiscalVinculado("Via do cliente");)"},
    {"EstornoNaoFiscalVinculadoMFD",
     [](Outs &) { return DG::EstornoNaoFiscalVinculadoMFD("123.456.789-09", "Fulano", "Rua A, 1"); },
     "Tolvo_EstornoNaoFiscalVinculadoMFD", R"("123.456.789-09","Fulano","Rua A, 1")",
     R"(Tolvo_EstornoNaoFiscalVinculadoMFD("123.456.789-09","Fulano","Rua A, 1");)"},

    // Management reports.
    {"AbreRelatorioGerencialMFD", [](Outs &) { return DG::AbreRelatorioGerencialMFD("01"); },
     "Tolvo_AbreRelatorioGerencialMFD", R"("01")", R"(Tolvo_AbreRelatorioGerencialMFD("01");)"},
    {"RelatorioGerencial_Empty", [](Outs &) { return DG::RelatorioGerencial(""); },
     "Tolvo_RelatorioGerencial", "null", R"(Tolvo_RelatorioGerencial("");)"},
    {"FechaRelatorioGerencial", [](Outs &) { return DG::FechaRelatorioGerencial(); },
     "Tolvo_FechaRelatorioGerencial", "", "Tolvo_FechaRelatorioGerencial();"},

    // Totals of the day.
    {"TotalDiaTroco",
     [](Outs &o) { return DG::TotalDiaTroco(o[0]); },
     "Tolvo_TotalDiaTroco",
     "out[14]",
     "Tolvo_TotalDiaTroco(strTroco);",
     true,
     {"12,50"},
     {},
     "strTroco=" + filled("12,50", 14),
     {filled("12,50", 14)}},
    {"VerificaTotalizadoresParciaisMFD",
     [](Outs &o) { return DG::VerificaTotalizadoresParciaisMFD(o[0], o[1], o[2], o[3]); },
     "Tolvo_VerificaTotalizadoresParciaisMFD",
     "out[889]",
     "Tolvo_VerificaTotalizadoresParciaisMFD(strTotalizadores);",
     false,
     {partialTotals()},
     {},
     "strTotalizadores=" + partialTotals(),
     {std::string(210, 'S'), std::string(14, 'A'), std::string(14, 'D'), std::string(14, 'C')}},

    // Document printer.
    {"AutenticacaoMFD", [](Outs &) { return DG::AutenticacaoMFD("05", "Autenticado"); },
     "Tolvo_AutenticacaoMFD", R"("05","Autenticado")", R"(Tolvo_AutenticacaoMFD("05","Autenticado");)"},
    {"AcionaGuilhotinaMFD_Partial",
     [](Outs &) { return DG::AcionaGuilhotinaMFD(1); },
     "Tolvo_AcionaGuilhotinaMFD",
     "1",
     "Tolvo_AcionaGuilhotinaMFD(iTipoCorte);",
     false,
     {},
     {},
     "iTipoCorte=1"},
    {"AcionaGuilhotinaMFD_Total",
     [](Outs &) { return DG::AcionaGuilhotinaMFD(0); },
     "Tolvo_AcionaGuilhotinaMFD",
     "0",
     "Tolvo_AcionaGuilhotinaMFD(iTipoCorte);",
     false,
     {},
     {},
     "iTipoCorte=0"},

    // RFD conversion.
    {"RFD_ConvertedaMFD_Zero", [](Outs &) { return DG::RFD_ConvertedaMFD(0); }, "RFD_ConvertedaMFD", R"("0")",
     R"(RFD_ConvertedaMFD("0");)"},
    {"RFD_ConvertedaMFD", [](Outs &) { return DG::RFD_ConvertedaMFD(1234); }, "RFD_ConvertedaMFD",
     R"("1234")", R"(RFD_ConvertedaMFD("1234");)"},
    {"RFD_ConvertedaMFDData", [](Outs &) { return DG::RFD_ConvertedaMFDData("010524", "310524"); },
     "RFD_ConvertedaMFDData", R"("010524","310524")", R"(RFD_ConvertedaMFDData("010524","310524");)"},
};

// kDocuments and the queries table feed the same EveryOperation test, told apart by the Documents
// and Queries prefixes.
INSTANTIATE_TEST_SUITE_P(Documents, EveryOperation, ::testing::ValuesIn(kDocuments), opName);

} // namespace
