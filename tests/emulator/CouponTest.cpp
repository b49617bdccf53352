// A fiscal coupon from opening to closing, and what it leaves in counters and totals.
#include "tests/emulator/Printer.h"

namespace emutest {
namespace {

using CouponTest = PrinterTest;

// The cents of the partial totalizer text at 1-based characters [from, from + 14).
int64_t field(const std::string &totals, size_t from) {
    // Subtracting one turns the 1-based position into a substr index. Callers step 15 characters
    // per totalizer, 14 digits and a separator, so totalizer k starts at k * 15 + 1. A slice that
    // is not digits makes std::stoll throw, and so does a start past the end, which fails the test
    // instead of reading zero.
    return std::stoll(totals.substr(from - 1, 14));
}

TEST_F(CouponTest, WholeCouponMovesCountersAndTotals) {
    ASSERT_EQ(Tolvo_AbreCupomMFD("123.456.789-09", "Maria", "Rua A, 1"), 1);
    EXPECT_EQ(status().st1, 2);                                                           // coupon open
    // The sixth argument is the price's decimal count: 2 x 12,50 = 25,00 here, and the next item
    // reads "2,000" with 3 decimals, so 1,5 x 2,000 = 3,00, less 10% = 2,70.
    ASSERT_EQ(Tolvo_VendeItem("1", "Arroz", "01", "I", "2", 2, "12,50", "", ""), 1);      // 25,00
    ASSERT_EQ(Tolvo_VendeItem("2", "Refri", "FF", "F", "1,5", 3, "2,000", "%", "10"), 1); // 3,00 - 0,30
    ASSERT_EQ(Tolvo_VendeItem("3", "Pao", "II", "I", "1", 2, "4,00", "", ""), 1);
    // The 1,00 surcharge on item 1 raises it to 26,00.
    ASSERT_EQ(Tolvo_AcrescimoDescontoItemMFD("1", "A", "$", "1,00"), 1);
    ASSERT_EQ(Tolvo_CancelaItemGenerico("3"), 1);
    // Cancelling item 3 leaves the last-item counter at 0003, so a cancellation never lowers it.
    EXPECT_EQ(query(Tolvo_UltimoItemVendido, TOLVO_LEN_ULTIMO_ITEM), "0003");
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000002870"); // 26,00 + 2,70
    // 28,70 - 0,70 = 28,00.
    ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("D", "$", "0,70"), 1);
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000002800");
    ASSERT_EQ(Tolvo_EfetuaFormaPagamento("02", "10,00"), 1);
    // The payment method is found by its index ("02") or by its name with any letter case
    // ("dinheiro" against "Dinheiro"). 10,00 + 20,00 against 28,00 leaves 2,00 of change, the 200
    // read below.
    ASSERT_EQ(Tolvo_EfetuaFormaPagamento("dinheiro", "20,00"), 1);
    ASSERT_EQ(Tolvo_TerminaFechamentoCupom("Obrigado e volte sempre!"), 1);

    const Status st = status();
    EXPECT_EQ(st.ack, 6);
    EXPECT_EQ(st.st1, 0);
    EXPECT_EQ(st.st2, 0);
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), "000001");
    EXPECT_EQ(query(Tolvo_TotalDiaTroco, TOLVO_LEN_TOTAL_DIA_TROCO), "00000000000200");
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000000000");
    // GT: every item's gross (the cancelled one too) plus surcharges: 25 + 3 + 4 + 1
    EXPECT_EQ(query(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL), "000000000000003300");

    const std::string t = query(Tolvo_VerificaTotalizadoresParciaisMFD, TOLVO_LEN_TOTALIZADORES_PARCIAIS);
    // Totalizer k is read at k * 15 + 1, so F1 is at 16, discounts at 22, surcharges at 24 and
    // cancellations at 26.
    ASSERT_EQ(t.size(), 705u);
    // The subtotal discount of 0,70 falls on the two live items in proportion (26,00 and 2,70).
    const int64_t t01 = field(t, 1), f1 = field(t, 16 * 15 + 1), dt = field(t, 22 * 15 + 1),
                  at = field(t, 24 * 15 + 1), cant = field(t, 26 * 15 + 1);
    EXPECT_EQ(t01 + f1, 2800);
    // 0,70 x 26,00 / 28,70 = 0,634, so T01 takes 63 cents and F1 takes the 7 left. That gives 2537
    // + 263 = 2800.
    EXPECT_EQ(t01, 2600 - 63);
    EXPECT_EQ(dt, 30 + 70);
    EXPECT_EQ(at, 100);
    EXPECT_EQ(cant, 400);
    // Gross sale = taxed + discounts + cancellations, and the GT moved by exactly that.
    EXPECT_EQ(t01 + f1 + dt + cant, 3300);

    const std::string methods = query(Tolvo_VerificaFormasPagamento, TOLVO_LEN_FORMAS_PAGAMENTO);
    // Each entry holds the index, the name padded to 16 columns and a 14-digit amount, so the
    // search matches the whole record.
    EXPECT_NE(methods.find("01Dinheiro        00000000002000"), std::string::npos) << methods;
    EXPECT_NE(methods.find("02Cartao          000000000010001"), std::string::npos) << methods;
    const std::string when = query(Tolvo_DataHoraUltimoDocumentoMFD, TOLVO_LEN_DATA_HORA_ULTIMO_DOC);
    EXPECT_EQ(when.size(), 12u);
}

TEST_F(CouponTest, CompleteRunAndDialogDefaultsIssueARealCoupon) {
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Tolvo_VendeItem("001", "Impressora ZEL", "01", "I", "2", 2, "0,05", nullptr, nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("1234567890123", "Produto de Venda", "01", "I", "10", 2, "1,00", "$", ""), 1);
    ASSERT_EQ(Tolvo_FechaCupomResumido("-2", "OBRIGADA"), 1);
    EXPECT_EQ(query(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL), "000000000000001030");
    EXPECT_EQ(Tolvo_FechaCupomResumido("-2", "OBRIGADA"), 0); // nothing open any more
}

TEST_F(CouponTest, CancellingTheOpenCouponMovesItsSaleToCancellations) {
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "5,00", "", ""), 1);
    ASSERT_EQ(Tolvo_CancelaCupom(), 1);
    EXPECT_EQ(status().st1, 0);
    const std::string t = query(Tolvo_VerificaTotalizadoresParciaisMFD, TOLVO_LEN_TOTALIZADORES_PARCIAIS);
    // Cancelling the open coupon takes its 5,00 off T01 and moves it to cancellations, but the GT
    // keeps it as gross.
    EXPECT_EQ(field(t, 1), 0);
    EXPECT_EQ(field(t, 26 * 15 + 1), 500);
    EXPECT_EQ(query(Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL), "000000000000000500");
    EXPECT_EQ(Tolvo_CancelaCupom(), 0); // the cancelled coupon cannot be cancelled again
}

TEST_F(CouponTest, CancellingTheLastCouponIssuesACancellationAndReversesPayments) {
    sellCoupon("3,00");
    ASSERT_EQ(Tolvo_CancelaCupom(), 1);
    // The cancellation of the closed coupon is a document of its own and takes COO 000002.
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), "000002");
    const std::string t = query(Tolvo_VerificaTotalizadoresParciaisMFD, TOLVO_LEN_TOTALIZADORES_PARCIAIS);
    EXPECT_EQ(field(t, 1), 0);
    EXPECT_EQ(field(t, 26 * 15 + 1), 300);
    const std::string methods = query(Tolvo_VerificaFormasPagamento, TOLVO_LEN_FORMAS_PAGAMENTO);
    EXPECT_NE(methods.find("01Dinheiro        00000000000000"), std::string::npos);
    EXPECT_EQ(Tolvo_CancelaCupom(), 0);
    // st2 is compared as the two bits OR-ed together.
    EXPECT_EQ(status().st2, 4 | 1); // cancellation not allowed, command not executed
}

TEST_F(CouponTest, SubtotalAdjustmentCanBeCancelledBeforePayment) {
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "10,00", "", ""), 1);
    ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("A", "%", "10"), 1);
    // A 10% surcharge on 10,00 gives 11,00.
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000001100");
    EXPECT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("A", "$", "1,00"), 0);  // one surcharge only
    EXPECT_EQ(Tolvo_CancelaAcrescimoDescontoSubtotalMFD("D"), 0);        // there is no discount
    // A discount equal to the whole 11,00 subtotal is refused.
    EXPECT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("D", "$", "11,00"), 0); // nothing left to pay
    ASSERT_EQ(Tolvo_AcrescimoDescontoSubtotalMFD("D", "$", "1,00"), 1);
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000001000");
    ASSERT_EQ(Tolvo_CancelaAcrescimoDescontoSubtotalMFD("A"), 1);
    // Cancelling both adjustments brings the subtotal back to the item's 10,00, since +1,00 - 1,00
    // cancels out.
    ASSERT_EQ(Tolvo_CancelaAcrescimoDescontoSubtotalMFD("D"), 1);
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000001000");
    ASSERT_EQ(Tolvo_EfetuaFormaPagamento("Dinheiro", "5,00"), 1);
    EXPECT_EQ(Tolvo_TerminaFechamentoCupom(""), 0); // not fully paid
    // Once a payment has been made, the subtotal adjustments are fixed.
    EXPECT_EQ(Tolvo_CancelaAcrescimoDescontoSubtotalMFD("A"), 0);
    ASSERT_EQ(Tolvo_EfetuaFormaPagamento("Dinheiro", "5,00"), 1);
    EXPECT_EQ(Tolvo_EfetuaFormaPagamento("Dinheiro", "1,00"), 0); // already paid
    ASSERT_EQ(Tolvo_TerminaFechamentoCupom(""), 1);
}

TEST_F(CouponTest, TruncationChangesHowItemValuesRound) {
    // The setting is applied before programming truncation, which the test then expects to
    // succeed.
    settings("IntervencaoTecnica=1\n");
    ASSERT_EQ(Tolvo_ProgramaTruncamento(), 1);
    EXPECT_EQ(query(Tolvo_VerificaTruncamento, TOLVO_LEN_TRUNCAMENTO), "1");
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "F", "0,333", 2, "1,00", "", ""), 1); // 0,333 -> 0,33
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000000033");
    ASSERT_EQ(Tolvo_CancelaCupom(), 1);
    ASSERT_EQ(Tolvo_ProgramaArredondamento(), 1);
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    // Under rounding, 0,335 x 1,00 goes up to 0,34, where truncation would give 0,33.
    ASSERT_EQ(Tolvo_VendeItem("1", "A", "01", "F", "0,335", 2, "1,00", "", ""), 1); // 0,335 -> 0,34
    EXPECT_EQ(query(Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL), "00000000000034");
}

} // namespace
} // namespace emutest
