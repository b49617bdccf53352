/*
 * Checks the payment dialog TfrmPagamento and the helper subtotalWithComma against the fake
 * library. Showing the dialog queries Tolvo_SubTotal, puts the amount with a comma into
 * edtValorCupom and sets the global ValorASerPago. Each accepted payment lowers that global and
 * redisplays the remainder as currency. Failed payments, amounts that are not numbers and
 * unreadable subtotals must each leave the display and the global as they were.
 */
#include "base/Convert.h"
#include "dialogs/coupon/UPagamento.h"
#include "tests/support/DialogFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

TEST(SubtotalReading, CommaBeforeTheLastTwoDigitsAfterTrimming) {
    // The text is trimmed and a comma goes before its last two characters: " 1234 " trims to
    // "1234" and becomes "12,34"; an all-blank buffer trims to nothing and leaves a lone comma.
    const struct {
        const char *returned, *amount;
    } cases[] = {
        {"00000000001500", "000000000015,00"},
        {"  00000000001500", "000000000015,00"},
        {"00000000001500   ", "000000000015,00"},
        {" 1234 ", "12,34"},
        {"00000000000007", "000000000000,07"},
        {"              ", ","}, // the untouched buffer: no amount, the conversion refuses it
    };
    for (const auto &c : cases)
        EXPECT_EQ(subtotalWithComma(c.returned), c.amount) << "'" << c.returned << "'";
}

class PaymentTest : public testsupport::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // ValorASerPago is global state written on show and on payment; zeroing it stops one
        // test's value reaching the next.
        ValorASerPago = 0;
    }
    // Goes through the button's click, so the handler and its boxes run as an operator's click
    // would run them.
    void pay(TfrmPagamento &d, const char *amount) {
        d.edtCodMeio->setText("Dinheiro");
        d.edtValor->setText(amount);
        d.btnConectar->click();
    }
};

TEST_F(PaymentTest, ShowingReadsTheSubtotalAndPaymentsLowerIt) {
    lib.setOutText("Tolvo_SubTotal", 0, "00000000001500");
    TfrmPagamento d(nullptr);
    d.show();
    // One show makes exactly the subtotal query and the status query; the subtotal's out parameter
    // is a 14-character buffer, as its summary shows.
    EXPECT_EQ(calls(), (std::vector<std::string>{"Tolvo_SubTotal", "Tolvo_VerificaEstadoImpressora"}));
    EXPECT_EQ(lib.last("Tolvo_SubTotal")->summary(), "out[14]");
    EXPECT_EQ(d.edtValorCupom->text(), "000000000015,00");
    EXPECT_EQ(ValorASerPago, 15);
    EXPECT_TRUE(boxes.boxes.empty()) << "no box on showing";

    const struct {
        const char *paid, *shown;
        double remaining;
    } steps[] = {{"10,00", "R$ 5,00", 5}, {"5,00", "R$ 0,00", 0}, {" 2,50 ", "-R$ 2,50", -2.5}};
    for (const auto &s : steps) {
        boxes.clear();
        pay(d, s.paid);
        EXPECT_EQ(d.edtValorCupom->text(), s.shown) << s.paid;
        EXPECT_DOUBLE_EQ(ValorASerPago, s.remaining);
        EXPECT_EQ(boxes.texts(), std::vector<QString>{QString::fromUtf8("Operação executada com Sucesso!")});
        EXPECT_EQ(lib.last("Tolvo_EfetuaFormaPagamento")->args[1].text, s.paid) << "passed as typed";
    }
}

// The amount due is an edit like the others: its text starts at the left.
TEST_F(PaymentTest, TheAmountDueIsLeftAligned) {
    lib.setOutText("Tolvo_SubTotal", 0, "00000000001500");
    TfrmPagamento d(nullptr);
    d.show();
    // The vertical bits are masked out so only the horizontal alignment is compared.
    for (QLineEdit *e : {d.edtValorCupom, d.edtCodMeio, d.edtValor})
        EXPECT_EQ(e->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << e->objectName().toStdString();
}

// The first dialog lowers the global to 5; a new instance must restore 15 from a fresh subtotal
// query rather than carry on from 5.
TEST_F(PaymentTest, EveryShowingStartsFromThePrintersSubtotal) {
    lib.setOutText("Tolvo_SubTotal", 0, "00000000001500");
    {
        TfrmPagamento d(nullptr);
        d.show();
        pay(d, "10,00");
        EXPECT_EQ(ValorASerPago, 5);
    }
    lib.setOutText("Tolvo_SubTotal", 0, "00000000001500");
    TfrmPagamento again(nullptr);
    again.show();
    EXPECT_EQ(again.edtValorCupom->text(), "000000000015,00");
    EXPECT_EQ(ValorASerPago, 15);
}

TEST_F(PaymentTest, AFailedPaymentChangesNothing) {
    lib.setOutText("Tolvo_SubTotal", 0, "00000000001500");
    TfrmPagamento d(nullptr);
    d.show();
    // A result of -27 makes the payment fail: the display, the global and the typed amount stay,
    // and only an error box titled Erro appears.
    lib.setResult("Tolvo_EfetuaFormaPagamento", -27);
    pay(d, "10,00");
    EXPECT_EQ(d.edtValorCupom->text(), "000000000015,00");
    EXPECT_EQ(ValorASerPago, 15);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Erro");
    EXPECT_EQ(d.edtValor->text(), "10,00");
}

// The library call is made first with the raw text and the conversion comes after, so "dez reais"
// throws once the call is counted, before any update or success box.
TEST_F(PaymentTest, AnAcceptedPaymentThatIsNotANumberRaisesAfterTheCall) {
    lib.setOutText("Tolvo_SubTotal", 0, "00000000001500");
    TfrmPagamento d(nullptr);
    d.show();
    d.edtCodMeio->setText("Dinheiro");
    d.edtValor->setText("dez reais");
    EXPECT_THROW(d.btnConectarClick(), base::ConvertError);
    EXPECT_EQ(lib.count("Tolvo_EfetuaFormaPagamento"), 1);
    EXPECT_EQ(d.edtValorCupom->text(), "000000000015,00");
    EXPECT_EQ(ValorASerPago, 15);
    EXPECT_TRUE(boxes.boxes.empty()) << "no success box";
}

TEST_F(PaymentTest, ASubtotalThatIsNotAnAmountIsReportedAndTheDialogOpensAnyway) {
    // Preset to 42 to show that the failed conversion never writes the global.
    ValorASerPago = 42;
    lib.setResult("Tolvo_SubTotal", 0);
    lib.setResult("Tolvo_RetornoImpressora", 0); // the error query fails too
    TfrmPagamento d(nullptr);
    // With the subtotal call returning 0 and the error query also failing, the communication box
    // comes first; converting the lone comma then throws, and the general handler reports it with
    // a Stop icon.
    d.show(); // the library leaves the 14 blanks; the general error handler reports the conversion
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(boxes.texts(), (std::vector<QString>{QString::fromUtf8("Erro na comunicação."),
                                                   "',' is not a valid floating point value."}));
    EXPECT_EQ(boxes.boxes[1].icon, forms::BoxIcon::Stop);
    EXPECT_EQ(d.edtValorCupom->text(), QString(14, ' ')) << "what the library returned";
    EXPECT_EQ(ValorASerPago, 42);
}

} // namespace
