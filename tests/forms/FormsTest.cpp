/*
 * Tests the regional conversions (decimal comma, the R$ currency format, day/month/year dates),
 * the Windows-1252 conversion of memo text, and the boxes shown by the general error handler and
 * the plain message helpers. BoxRecorder captures each box as a record, with its title, text, icon
 * and buttons, so the tests compare those fields instead of showing windows, and it supplies the
 * answers to yes/no questions from its answers list.
 */
#include "forms/AnsiText.h"
#include "forms/Application.h"
#include "forms/Regional.h"
#include "tests/support/BoxRecorder.h"

#include <gtest/gtest.h>

using namespace forms;

namespace {

TEST(RegionalTest, FloatsUseTheDecimalComma) {
    EXPECT_DOUBLE_EQ(StrToFloat("10,00"), 10.0);
    EXPECT_DOUBLE_EQ(StrToFloat(" 000000000015,00 "), 15.0);
    EXPECT_DOUBLE_EQ(StrToFloat("-0,5"), -0.5);
    EXPECT_DOUBLE_EQ(StrToFloat("7"), 7.0);
    // Each input must throw ConvertError with exactly this message. Refused inputs include blank
    // text, a dot as thousands or decimal separator, two commas, letters, and a currency prefix.
    // ADD_FAILURE marks an input that was accepted.
    for (const char *bad : {"", "   ", "1.000,00", "10.5", "1,2,3", "abc", "R$ 1,00"}) {
        try {
            StrToFloat(bad);
            ADD_FAILURE() << bad;
        } catch (const base::ConvertError &e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(bad) + "' is not a valid floating point value");
        }
    }
}

TEST(RegionalTest, MoneyAndDates) {
    EXPECT_EQ(FormatCurr(5), "R$ 5,00");
    EXPECT_EQ(FormatCurr(0), "R$ 0,00");
    // Traced: 1234567.891 rounds to ,89 and gets a dot every three digits, giving 1.234.567,89.
    EXPECT_EQ(FormatCurr(1234567.891), "R$ 1.234.567,89");
    EXPECT_EQ(FormatCurr(-5), "-R$ 5,00");
    // -0.001 rounds to zero and shows no minus sign.
    EXPECT_EQ(FormatCurr(-0.001), "R$ 0,00");
    EXPECT_EQ(FloatToStr(15), "15");
    EXPECT_EQ(FloatToStr(2.5), "2,5");
    EXPECT_EQ(DateToStr(QDate(2007, 7, 30)), "30/07/2007");
    EXPECT_EQ(StrToDate("30/07/2007"), QDate(2007, 7, 30));
    // A two-digit year 26 reads as 2026, and single-digit day and month are accepted.
    EXPECT_EQ(StrToDate("1/2/26"), QDate(2026, 2, 1));
    EXPECT_EQ(TimeToStr(QTime(9, 5, 0)), "09:05:00");
    // An impossible day, ISO order, empty text and a missing year all throw.
    for (const char *bad : {"31/02/2026", "2026-01-01", "", "1/2"})
        EXPECT_THROW(StrToDate(bad), base::ConvertError) << bad;
    EXPECT_THROW(StrToInt("1,5"), base::ConvertError);
    EXPECT_EQ(StrToInt(" 42"), 42);
}

TEST(AnsiTextTest, MemoLinesBecomeCrLfInCp1252) {
    EXPECT_EQ(memoToAnsi("Obrigado e volte\nsempre ção"), "Obrigado e volte\r\nsempre \xE7\xE3o");
    // A CRLF already present is not doubled, while a lone LF becomes CRLF and ç, ã become the
    // single bytes E7, E3.
    EXPECT_EQ(memoToAnsi("a\r\nb"), "a\r\nb");
    EXPECT_EQ(fromAnsi("Cupom n\xE3o aberto"), "Cupom não aberto");
    EXPECT_EQ(toAnsi("Acréscimo"), "Acr\xE9scimo");
}

TEST(ApplicationTest, GeneralErrorHandlerShowsTheTextAndGoesOn) {
    testsupport::BoxRecorder boxes;
    // The handler adds a final period to a text that lacks one and leaves "Disk full." as it is.
    // The box is titled DemoZel with the Stop icon.
    showException(base::ConvertError("'x' is not a valid integer value"));
    showException(std::runtime_error("Disk full."));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].title, "DemoZel");
    EXPECT_EQ(boxes.boxes[0].text, "'x' is not a valid integer value.");
    EXPECT_EQ(boxes.boxes[0].icon, BoxIcon::Stop);
    EXPECT_EQ(boxes.boxes[1].text, "Disk full.");
}

TEST(MessageBoxesTest, PlainErrorAndQuestionBoxes) {
    testsupport::BoxRecorder boxes;
    // The first askYesNo takes the queued false; the second, with the queue used up, answers true.
    boxes.answers = {false};
    showMessage("Oi");
    errorBox("Falhou");
    EXPECT_FALSE(askYesNo("Demo Zel", "Sair?"));
    EXPECT_TRUE(askYesNo("Demo Zel", "Sair?"));
    ASSERT_EQ(boxes.boxes.size(), 4u);
    EXPECT_EQ(boxes.boxes[0].title, "DemoZel");
    EXPECT_EQ(boxes.boxes[0].icon, BoxIcon::None);
    EXPECT_EQ(boxes.boxes[1].title, "Erro");
    EXPECT_EQ(boxes.boxes[1].icon, BoxIcon::Stop);
    EXPECT_EQ(boxes.boxes[2].buttons, BoxButtons::YesNo);
    EXPECT_EQ(boxes.boxes[2].icon, BoxIcon::None);
}

} // namespace
