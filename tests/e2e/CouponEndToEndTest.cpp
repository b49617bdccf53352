/*
 * Runs coupons on the printer entirely through the console's dialogs. It checks what changed
 * across the run: the coupon number (COO) rising by one, the grand total rising by the amount
 * sold, the message boxes, the status bar, and the logged library calls with their results. coo()
 * and grandTotalCents() each query the printer, so their calls open and close every expected call
 * list. loggedCalls also counts the status queries that follow checked commands, separately from
 * the list.
 */
#include "dialogs/coupon/UAbreCupom.h"
#include "dialogs/coupon/UAllCupom.h"
#include "dialogs/coupon/UEncerrarDoc.h"
#include "dialogs/coupon/UPagamento.h"
#include "dialogs/coupon/UVendeItem.h"
#include "tests/e2e/PrinterTest.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using CouponEndToEnd = e2e::PrinterTest;

TEST_F(CouponEndToEnd, CouponOpenedSoldPaidAndClosedThroughTheDialogs) {
    // Read before any dialog, so these queries are the first calls in the log.
    const std::string cooBefore = coo();
    const long long gtBefore = grandTotalCents();

    TfrmAbreCupom open(nullptr);
    open.edtNome->setText(QString::fromUtf8("João"));
    open.btnOK->click();

    TfrmVendeItem sell(nullptr);
    // With the fields left at their defaults the sale is 10 x 1,00.
    sell.btnVenderItem->click(); // 10 x 1,00 at rate 01
    sell.edtQuantidade->setText("2");
    sell.edtR->setText("2,50");
    sell.btnVenderItem->click(); // 2 x 2,50

    TfrmPagamento pay(nullptr);
    pay.show();
    // 10 x 1,00 + 2 x 2,50 = 15,00, shown in the fixed-width format until the first payment.
    EXPECT_EQ(pay.edtValorCupom->text(), "000000000015,00");
    EXPECT_EQ(ValorASerPago, 15);
    pay.edtCodMeio->setText("Dinheiro");
    pay.edtValor->setText("10,00");
    pay.btnConectar->click();
    // After paying 10,00, the field shows the 5,00 still due.
    EXPECT_EQ(pay.edtValorCupom->text(), "R$ 5,00");
    pay.edtValor->setText("5,00");
    pay.btnConectar->click();
    EXPECT_EQ(pay.edtValorCupom->text(), "R$ 0,00");

    TfrmEncerrarDoc close(nullptr);
    close.mmTexto->setPlainText("Obrigado e volte sempre!\nAte logo");
    close.btnConectar->click();

    // Closing adds no box, so five success boxes remain.
    EXPECT_EQ(boxes.texts(), std::vector<QString>(5, success())) << "open, two sales, two payments";
    EXPECT_EQ(statusPanel.text(), "ACK: 6 ST1: 0 ST2: 0");
    EXPECT_EQ(std::stoi(coo()), std::stoi(cooBefore) + 1);
    // A 15,00 coupon raises the grand total by 1500 cents.
    EXPECT_EQ(grandTotalCents() - gtBefore, 1500);

    int statusQueries = 0;
    const std::vector<std::string> calls = loggedCalls(&statusQueries);
    // Each entry is the function name and its result; 1 is success.
    const std::vector<std::string> expected = {
        "Tolvo_AbrePortaSerial=1",
        "Tolvo_NumeroCupom=1",
        "Tolvo_GrandeTotal=1",
        "Tolvo_AbreCupomMFD=1",
        "Tolvo_VendeItem=1",
        "Tolvo_VendeItem=1",
        "Tolvo_SubTotal=1",
        "Tolvo_EfetuaFormaPagamento=1",
        "Tolvo_EfetuaFormaPagamento=1",
        "Tolvo_TerminaFechamentoCupom=1",
        "Tolvo_NumeroCupom=1",
        "Tolvo_GrandeTotal=1",
    };
    EXPECT_EQ(calls, expected);
    // Seven checked commands: the opening, two sales, the subtotal, two payments and the closing.
    EXPECT_EQ(statusQueries, 7) << "one after each checked command";
}

TEST_F(CouponEndToEnd, CompleteRunOfThreeItems) {
    const std::string cooBefore = coo();
    const long long gtBefore = grandTotalCents();

    TfrmAllCupom run(nullptr);
    run.edtNumItem->setText("3");
    run.btnIniciar->click();

    const QStringList memo = run.mmLogOperacoes->toPlainText().split('\n');
    // Seven lines, running from the start line to the duration line.
    ASSERT_EQ(memo.size(), 7);
    EXPECT_TRUE(memo[0].startsWith(QString::fromUtf8("Início Venda: ")));
    EXPECT_TRUE(memo[6].startsWith(QString::fromUtf8("Duração: ")));
    EXPECT_TRUE(boxes.boxes.empty()) << "the opening succeeded: nothing to show";
    EXPECT_EQ(std::stoi(coo()), std::stoi(cooBefore) + 1);
    // Each of the three items is 2 x 0,05, or 10 cents.
    EXPECT_EQ(grandTotalCents() - gtBefore, 30) << "three times 2 x 0,05";

    int statusQueries = 0;
    const std::vector<std::string> expected = {
        "Tolvo_AbrePortaSerial=1", "Tolvo_NumeroCupom=1", "Tolvo_GrandeTotal=1", "Tolvo_AbreCupom=1",
        "Tolvo_VendeItem=1",       "Tolvo_VendeItem=1",   "Tolvo_VendeItem=1",   "Tolvo_FechaCupomResumido=1",
        "Tolvo_NumeroCupom=1",     "Tolvo_GrandeTotal=1",
    };
    EXPECT_EQ(loggedCalls(&statusQueries), expected);
    // The run checks only its opening, so no status query is counted.
    EXPECT_EQ(statusQueries, 0) << "the run checks only its opening, without the status query";
}

TEST_F(CouponEndToEnd, ASaleWithNoCouponOpenIsRefusedWithThePrintersReason) {
    TfrmVendeItem sell(nullptr);
    // No coupon has been opened, so the printer refuses the sale.
    sell.btnVenderItem->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Erro");
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QString::fromUtf8("Erro nº: ")))
        << boxes.boxes[0].text.toStdString();
    // The message must carry more than the prefix, which shows the printer's own reason text is
    // included.
    EXPECT_GT(boxes.boxes[0].text.size(), 14) << "with the printer's own text";
    EXPECT_TRUE(statusPanel.text().startsWith("ACK: ")) << "the status bytes of the refusal";
    // The refusal leaves nonzero status bytes, unlike the success string.
    EXPECT_NE(statusPanel.text(), "ACK: 6 ST1: 0 ST2: 0");
}

} // namespace
