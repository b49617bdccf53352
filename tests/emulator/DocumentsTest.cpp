// Non-fiscal receipts, linked receipts, management reports and the document printer.
#include "tests/emulator/Printer.h"

namespace emutest {
namespace {

using DocumentsTest = PrinterTest;

// Starts at -1 so an untouched value shows. These tests read 33 with a receipt open, 2 in a linked
// receipt, 4 in a report, 64 in a reversal and 0 with nothing open.
int32_t extended() {
    int32_t v = -1;
    EXPECT_EQ(Tolvo_StatusEstendidoMFD(&v), 1);
    return v;
}

// 50,00 + 7,00, less the cancelled 7,00, less a 5,00 discount leaves 45,00. That is paid exactly,
// booked under Suprimento and recorded as 7,00 of cancellations.
TEST_F(DocumentsTest, NonFiscalReceiptAccumulatesByTotalizer) {
    ASSERT_EQ(Tolvo_AbreRecebimentoNaoFiscalMFD("", "", ""), 1);
    EXPECT_EQ(extended(), 1 | 32);
    ASSERT_EQ(Tolvo_EfetuaRecebimentoNaoFiscalMFD("02", "50,00"), 1);
    ASSERT_EQ(Tolvo_EfetuaRecebimentoNaoFiscalMFD("01", "7,00"), 1);
    ASSERT_EQ(Tolvo_CancelaItemNaoFiscalMFD("2"), 1);
    // A refused line leaves the receipt open for the rest.
    EXPECT_EQ(Tolvo_EfetuaRecebimentoNaoFiscalMFD("09", "1,00"), 0); // not programmed
    ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("D", "$", "5,00"), 1);
    ASSERT_EQ(Tolvo_EfetuaFormaPagamento("01", "45,00"), 1);
    ASSERT_EQ(Tolvo_TerminaFechamentoCupom(""), 1);
    EXPECT_EQ(extended(), 0);

    const std::string t = query(Tolvo_VerificaTotalizadoresParciaisMFD, TOLVO_LEN_TOTALIZADORES_PARCIAIS);
    EXPECT_EQ(t.substr(405, 28), "0000000000000000000000004500"); // Sangria 0, Suprimento 45,00
    EXPECT_EQ(t.substr(616, 14), "00000000000500");               // discounts
    EXPECT_EQ(t.substr(631, 14), "00000000000000");               // surcharges
    EXPECT_EQ(t.substr(646, 14), "00000000000700");               // cancellations
    // A non-fiscal receipt leaves the grand total at zero.
    EXPECT_EQ(query(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL), "000000000000000000");
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), "000001");
}

// Card pays 20,00 and cash 10,00; only the card payment allows linked receipts, and only up to its
// own amount.
TEST_F(DocumentsTest, LinkedReceiptNeedsAPaymentThatAllowsIt) {
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "30,00", "", ""), 1);
    ASSERT_EQ(Tolvo_EfetuaFormaPagamento("Cartao", "20,00"), 1);
    ASSERT_EQ(Tolvo_EfetuaFormaPagamento("Dinheiro", "10,00"), 1);
    ASSERT_EQ(Tolvo_TerminaFechamentoCupom(""), 1);

    struct Case {
        const char *method, *amount, *coo;
        int32_t result;
    } refused[] = {
        {"Dinheiro", "10,00", "1", 0}, // the method does not allow linked receipts
        {"Cartao", "25,00", "1", 0},   // more than that payment
        {"Cartao", "5,00", "9", 0},    // no such coupon
        {"Cheque", "5,00", "1", 0},    // not programmed
        {"Cartao", "abc", "1", -2},
    };
    // A parameter that cannot be read gives -2; a well-formed refusal gives 0.
    for (const auto &c : refused)
        EXPECT_EQ(Tolvo_AbreComprovanteNaoFiscalVinculado(c.method, c.amount, c.coo), c.result) << c.method;

    // COO "000001" is accepted just as "1".
    ASSERT_EQ(Tolvo_AbreComprovanteNaoFiscalVinculado("Cartao", "20,00", "000001"), 1);
    EXPECT_EQ(extended(), 2);
    ASSERT_EQ(Tolvo_UsaComprovanteNaoFiscalVinculado("Autorizacao 1234\r\nParcela 1/1"), 1);
    ASSERT_EQ(Tolvo_TerminaFechamentoCupom(""), 1);
    // The full 20,00 of the card payment is already linked.
    EXPECT_EQ(Tolvo_AbreComprovanteNaoFiscalVinculado("Cartao", "0,01", "1"), 0); // all linked now
    ASSERT_EQ(Tolvo_SegundaViaNaoFiscalVinculadoMFD(), 1);
    // A reversal is accepted right after the second copy.
    ASSERT_EQ(Tolvo_EstornoNaoFiscalVinculadoMFD("", "", ""), 1);
    EXPECT_EQ(extended(), 64);
    ASSERT_EQ(Tolvo_FechaRelatorioGerencial(), 1);
    EXPECT_EQ(Tolvo_EstornoNaoFiscalVinculadoMFD("", "", ""), 0); // already reversed
    // The reversal gave the amount back to the payment.
    EXPECT_EQ(Tolvo_AbreComprovanteNaoFiscalVinculado("Cartao", "", ""), 1);
    ASSERT_EQ(Tolvo_TerminaFechamentoCupom(""), 1);
    // Coupon 1, linked receipt 2, copy 3, reversal 4, new linked receipt 5.
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), "000005");
}

TEST_F(DocumentsTest, ManagementReportOfANamedReport) {
    // An unnamed report is refused with 0; an unreadable number gives -2.
    EXPECT_EQ(Tolvo_AbreRelatorioGerencialMFD("02"), 0); // not named
    EXPECT_EQ(Tolvo_AbreRelatorioGerencialMFD("x"), -2);
    ASSERT_EQ(Tolvo_AbreRelatorioGerencialMFD("01"), 1);
    EXPECT_EQ(extended(), 4);
    ASSERT_EQ(Tolvo_RelatorioGerencial("Linha 1\r\nLinha 2"), 1);
    // Nothing else opens while the report is open.
    EXPECT_EQ(Tolvo_AbreCupom(nullptr), 0); // a document is open
    ASSERT_EQ(Tolvo_FechaRelatorioGerencial(), 1);
    // Refused once the report is closed.
    EXPECT_EQ(Tolvo_RelatorioGerencial("more"), 0);
    std::string name(TOLVO_LEN_NOME_RELATORIO, ' ');
    ASSERT_EQ(Tolvo_LeNomeRelatorioGerencial("01", name.data()), 1); // numbered as on paper
    EXPECT_STREQ(name.c_str(), "Geral");
}

TEST_F(DocumentsTest, DocumentPrinterCommandsCheckTheirParameters) {
    // With "05" the text may be 45 characters but not 46; with "50" a text of 100 is accepted.
    EXPECT_EQ(Tolvo_AutenticacaoMFD("05", std::string(45, 'x').c_str()), 1);
    EXPECT_EQ(Tolvo_AutenticacaoMFD("05", std::string(46, 'x').c_str()), -2);
    EXPECT_EQ(Tolvo_AutenticacaoMFD("50", std::string(100, 'x').c_str()), 1);
    EXPECT_EQ(Tolvo_AcionaGuilhotinaMFD(0), 1);
    EXPECT_EQ(Tolvo_AcionaGuilhotinaMFD(1), 1);
    EXPECT_EQ(Tolvo_AcionaGuilhotinaMFD(7), -2);
    EXPECT_EQ(Tolvo_AcionaGaveta(), 1);
}

} // namespace
} // namespace emutest
