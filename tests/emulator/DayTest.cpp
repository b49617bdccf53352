// The movement day: X reading, Z reduction, pending Z, programming with the day closed,
// fiscal memory readings and the serial capture.
#include "base/ExeDir.h"
#include "tests/emulator/Printer.h"

#include <fstream>
#include <sstream>

namespace emutest {
namespace {

using DayTest = PrinterTest;

int32_t indicators() {
    int32_t v = 0;
    // v starts at 0, so a failed read both fails the test and returns no bits set.
    EXPECT_EQ(Tolvo_LeIndicadores(&v), 1);
    return v;
}

int32_t flags() {
    std::string f(TOLVO_LEN_FLAGS_FISCAIS, ' ');
    EXPECT_EQ(Tolvo_FlagsFiscaisStr(f.data()), 1);
    // std::stoi parses the leading decimal digits of the filled buffer and throws if there are
    // none.
    return std::stoi(f);
}

std::string reductionDate(int n) {
    std::string reply(TOLVO_LEN_EXECUTA_LEITURA, ' ');
    // The reading is asked for by name, for example NomeData="DataReducao[1]" for the first Z.
    const std::string par = "NomeData=\"DataReducao[" + std::to_string(n) + "]\"";
    if (Tolvo_ExecutaLeitura("LeData", par.c_str(), reply.data()) != 1)
        return "";
    // Building the string from c_str keeps the reply only up to the first NUL the call wrote.
    return reply.c_str();
}

TEST_F(DayTest, ZClosesTheDayAndRecordsIt) {
    // Masking both bits shows the switch: only 32 before any sale, and only 64 once a coupon has
    // opened the day.
    EXPECT_EQ(indicators() & (32 | 64), 32); // fresh printer: day closed
    sellCoupon("2,00");
    EXPECT_EQ(indicators() & (32 | 64), 64);
    ASSERT_EQ(Tolvo_LeituraX(), 1);
    // The X reading is a printed document and takes COO 000002.
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), "000002");
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
    // The Z sets bits 8 and 128 together.
    EXPECT_EQ(flags() & (8 | 128), 8 | 128);
    EXPECT_EQ(Tolvo_AbreCupom(nullptr), 0); // no more coupons for this date
    EXPECT_EQ(errorCode(), 42);
    // Readings and reports after the Z do not open the day again.
    ASSERT_EQ(Tolvo_LeituraX(), 1);
    ASSERT_EQ(Tolvo_AbreRelatorioGerencialMFD("01"), 1);
    ASSERT_EQ(Tolvo_FechaRelatorioGerencial(), 1);
    // A second Z on the same date fails with a different error (41) from the refused coupon (42).
    EXPECT_EQ(Tolvo_ReducaoZ("", ""), 0);
    EXPECT_EQ(errorCode(), 41);
    EXPECT_EQ(Tolvo_ProgramaAliquota("12,00", 0), 1);

    std::string z(TOLVO_LEN_DADOS_ULTIMA_REDUCAO, ' ');
    ASSERT_EQ(Tolvo_DadosUltimaReducaoMFD(z.data()), 1);
    std::vector<std::string> fields;
    std::stringstream ss(z.c_str());
    for (std::string f; std::getline(ss, f, ',');)
        fields.push_back(f);
    ASSERT_EQ(fields.size(), 37u);
    EXPECT_EQ(fields[2], "0001");                // CRZ
    // The COOs run coupon 1, X 2, Z 3.
    EXPECT_EQ(fields[3], "000003");              // COO of the Z
    EXPECT_EQ(fields[15], "000000000000000200"); // GT
    EXPECT_EQ(fields[16].substr(0, 14), "00000000000200");
    // Field 35 starts with the first programmed rate, the same "1800" that Tolvo_RetornoAliquotas
    // lists first.
    EXPECT_EQ(fields[35].substr(0, 4), "1800");
    const std::string date = reductionDate(1);
    // The length is 15 for "DataReducao[1]=", plus 2 quotes, plus 10 for dd/mm/yyyy, making 27.
    ASSERT_EQ(date.size(), 27u) << date; // DataReducao[1]="dd/mm/yyyy"
    EXPECT_EQ(date.substr(0, 16), "DataReducao[1]=\"");
    // The reading's quoted date must equal the last field of the reduction data.
    EXPECT_EQ("\"" + fields[36] + "\"", date.substr(15));
    // Only one Z exists, so index 2 has no date and the helper returns "".
    EXPECT_EQ(reductionDate(2), "");
    // Partial totals start again; the GT goes on.
    EXPECT_EQ(query(Tolvo_TotalDiaTroco, TOLVO_LEN_TOTAL_DIA_TROCO), "00000000000000");
    EXPECT_EQ(query(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL), "000000000000000200");

    clockShift += 86400; // the next day
    settings("");
    sellCoupon();
    // After the Z (3), the X (4) and the report (5), the next day's coupon is 6.
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), "000006");
}

TEST_F(DayTest, DayLeftOpenPastMidnightMakesTheZPending) {
    sellCoupon();
    clockShift += 86400;
    settings("");
    // An unreduced day past midnight sets indicator 128 and flag 32. Fiscal documents and
    // programming are then refused with error 40 until the Z, while readings still run.
    EXPECT_EQ(indicators() & 128, 128);
    EXPECT_EQ(flags() & 32, 32);
    EXPECT_EQ(Tolvo_AbreCupom(nullptr), 0);
    EXPECT_EQ(errorCode(), 40);
    EXPECT_EQ(Tolvo_AbreRecebimentoNaoFiscalMFD("", "", ""), 0);
    EXPECT_EQ(Tolvo_ProgramaAliquota("0700", 0), 0);
    EXPECT_EQ(Tolvo_LeituraX(), 1); // readings still work
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
    EXPECT_EQ(indicators() & 128, 0);
    sellCoupon(); // a new day for today's date
}

// Its items were sold in the day still open: a coupon (or receipt) open at midnight may be
// totalled, paid and closed into that day, but takes nothing new until the Z.
TEST_F(DayTest, PendingZRefusesNewItemsButLetsTheOpenDocumentClose) {
    // Both passes share one printer: the coupon pass makes Z 1 and the receipt pass Z 2, hence the
    // index chosen at the check below.
    for (bool receipt : {false, true}) {
        SCOPED_TRACE(receipt ? "receipt" : "coupon");
        if (receipt) {
            ASSERT_EQ(Tolvo_AbreRecebimentoNaoFiscalMFD("", "", ""), 1);
            ASSERT_EQ(Tolvo_EfetuaRecebimentoNaoFiscalMFD("01", "2,00"), 1);
        } else {
            ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
            ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "2,00", "", ""), 1);
        }
        // The date is read before the clock moves, because the Z must carry the day the document
        // was opened in.
        std::string date(TOLVO_LEN_DATA, ' '), time(TOLVO_LEN_HORA, ' ');
        ASSERT_EQ(Tolvo_DataHoraImpressora(date.data(), time.data()), 1);
        clockShift += 86400;
        settings("");
        EXPECT_EQ(receipt ? Tolvo_EfetuaRecebimentoNaoFiscalMFD("01", "1,00")
                          : Tolvo_VendeItem("2", "B", "01", "I", "1", 2, "1,00", "", ""),
                  0);
        EXPECT_EQ(errorCode(), 40);
        EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000000200");
        // A discount and the closing still go through on the open document: 2,00 - 0,50 = 1,50,
        // the amount looked for in the Z.
        ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("D", "$", "0,50"), 1);
        ASSERT_EQ(Tolvo_FechaCupomResumido("Dinheiro", ""), 1);
        EXPECT_EQ(Tolvo_AbreCupom(nullptr), 0); // nothing new until the Z
        EXPECT_EQ(errorCode(), 40);
        ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
        EXPECT_EQ(reductionDate(receipt ? 2 : 1), "DataReducao[" + std::to_string(receipt ? 2 : 1) + "]=\"" +
                                                      std::string(date.c_str()) + "\"");
        std::string last(TOLVO_LEN_DADOS_ULTIMA_REDUCAO, ' ');
        ASSERT_EQ(Tolvo_DadosUltimaReducaoMFD(last.data()), 1);
        if (!receipt) { // the coupon's sale is in the Z of its day
            EXPECT_NE(last.find("00000000000150"), std::string::npos) << last;
        }
    }
}

TEST_F(DayTest, ProgrammingOnlyWithTheDayClosed) {
    ASSERT_EQ(Tolvo_ProgramaAliquota("7,00", 1), 1);
    ASSERT_EQ(Tolvo_ProgramaFormaPagamentoMFD("Cheque", "0"), 1);
    // Names are compared without letter case, so "cheque" clashes with "Cheque".
    EXPECT_EQ(Tolvo_ProgramaFormaPagamentoMFD("cheque", "1"), 0); // already there
    EXPECT_EQ(Tolvo_ProgramaFormaPagamentoMFD("Vale", "2"), -2);
    ASSERT_EQ(Tolvo_NomeiaTotalizadorNaoSujeitoIcms(3, "Recarga"), 1);
    // Index 3 is accepted and 31 is out of range. Recarga lands in the third 20-column slot, after
    // Sangria and Suprimento.
    EXPECT_EQ(Tolvo_NomeiaTotalizadorNaoSujeitoIcms(31, "Demais"), -2);
    ASSERT_EQ(Tolvo_NomeiaRelatorioGerencialMFD("02", "Vendas"), 1);
    ASSERT_EQ(Tolvo_NomeiaDepartamento(1, "Padaria"), 1);
    const std::string nf = query(Tolvo_VerificaTotalizadoresNaoFiscais, TOLVO_LEN_TOTALIZADORES_NAO_FISCAIS);
    ASSERT_EQ(nf.size(), 599u);
    EXPECT_EQ(nf.substr(0, 60), "Sangria            ,Suprimento         ,Recarga            ,");
    // The rate programmed with flag 1 becomes index 02, the one the service item below uses.
    EXPECT_EQ(query(Tolvo_RetornoAliquotas, TOLVO_LEN_ALIQUOTAS).substr(0, 9), "1800,0700");

    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("1", "Servico", "02", "I", "1", 2, "10,00", "", ""), 1); // the ISSQN rate
    ASSERT_EQ(Tolvo_FechaCupomResumido("Cheque", ""), 1);
    // After the sale the day is open, so rate and summer-time programming fail until closeDay().
    EXPECT_EQ(Tolvo_ProgramaAliquota("7,00", 0), 0);
    EXPECT_EQ(Tolvo_ProgramaHorarioVerao(), 0);
    closeDay();
    ASSERT_EQ(Tolvo_ProgramaHorarioVerao(), 1);
    EXPECT_EQ(flags() & 4, 4);
    // Each call toggles flag 4: the first sets it and the second clears it.
    ASSERT_EQ(Tolvo_ProgramaHorarioVerao(), 1);
    EXPECT_EQ(flags() & 4, 0);
}

TEST_F(DayTest, SerialReadingsGoToTheCaptureWithEmphasis) {
    sellCoupon();
    ASSERT_EQ(Tolvo_LeituraXSerial(), 1);
    std::string x = capture();
    // The capture keeps ESC E for emphasis and carries no CR.
    EXPECT_NE(x.find("\x1b"
                     "E"),
              std::string::npos);
    EXPECT_NE(x.find("LEITURA X"), std::string::npos);
    EXPECT_EQ(x.find('\r'), std::string::npos);
    // Serial readings print nothing, so no COO is used.
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), "000001"); // nothing printed
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);

    ASSERT_EQ(Tolvo_LeituraMemoriaFiscalSerialReducao("1", "1", "c"), 1);
    const std::string mf = capture();
    EXPECT_NE(mf.find("COMPLETA"), std::string::npos);
    EXPECT_NE(mf.find("CRZ:0001"), std::string::npos);
    // A start reduction past the only one recorded, or an unknown type letter, returns -2.
    EXPECT_EQ(Tolvo_LeituraMemoriaFiscalSerialReducao("2", "1", "s"), -2);
    EXPECT_EQ(Tolvo_LeituraMemoriaFiscalSerialData("01/01/2000", "31/12/2099", "x"), -2);
    // A ddmmyy date is accepted, and "False" gives the simplified reading.
    ASSERT_EQ(Tolvo_LeituraMemoriaFiscalSerialData("010100", "31/12/2099", "False"), 1);
    EXPECT_NE(capture().find("SIMPLIFICADA"), std::string::npos);
    ASSERT_EQ(Tolvo_LeituraMemoriaFiscalData("01/01/2000", "31/12/2099", "True"), 1);
    // COOs run coupon 1 and Z 2, then the printed reading takes 3.
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), "000003"); // the printed one has a COO
}

TEST_F(DayTest, ZAcceptsTheDateAndTimeFormatsOnly) {
    // Day 32 and hour 25 are refused, while the digits-only date and time forms are accepted.
    EXPECT_EQ(Tolvo_ReducaoZ("32/01/24", ""), -2);
    EXPECT_EQ(Tolvo_ReducaoZ("", "25:00:00"), -2);
    EXPECT_EQ(Tolvo_ReducaoZ("010124", "120000"), 1);
}

} // namespace
} // namespace emutest
