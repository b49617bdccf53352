// The printer's clock only moves forward: with the clock set back, nothing is printed dated
// before the last document or the open day, until the clock is set right.
#include "tests/emulator/Printer.h"

namespace emutest {
namespace {

using ClockTest = PrinterTest;

std::string lastReductionDate() {
    std::string data(TOLVO_LEN_DADOS_ULTIMA_REDUCAO, ' ');
    Tolvo_DadosUltimaReducaoMFD(data.data());
    const std::string text = data.c_str();
    return text.substr(text.rfind(',') + 1); // the movement date, last of the fields
}

TEST_F(ClockTest, ClockMovedBackIsRefusedUntilSetRight) {
    sellCoupon();
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    const int64_t today = clockShift;
    clockShift = today - 2 * 86400; // two days back with the day open
    settings("");
    // Whatever would go on paper is refused with its own error, naming the last document.
    EXPECT_EQ(Tolvo_VendeItem("1", "A", "01", "I", "1", 2, "1,00", "", ""), 0);
    EXPECT_EQ(errorCode(), 79);
    EXPECT_NE(errorTextUtf8().find("Último documento: "), std::string::npos) << errorTextUtf8();
    EXPECT_LT(errorText().size(), 100u);
    ASSERT_EQ(Tolvo_CancelaCupom(), 0);
    EXPECT_EQ(errorCode(), 79);
    EXPECT_EQ(Tolvo_ReducaoZ("", ""), 0) << "the Z of a day is never dated before it";
    EXPECT_EQ(Tolvo_LeituraX(), 0);
    EXPECT_EQ(Tolvo_AutenticacaoMFD("00", "X"), 0);
    // Queries still answer.
    EXPECT_EQ(query(Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM), "000002");

    clockShift = today;
    settings("");
    ASSERT_EQ(Tolvo_CancelaCupom(), 1) << errorTextUtf8();
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
    std::string date(TOLVO_LEN_DATA, ' '), time(TOLVO_LEN_HORA, ' ');
    ASSERT_EQ(Tolvo_DataHoraImpressora(date.data(), time.data()), 1);
    EXPECT_EQ(lastReductionDate(), date.c_str());

    // With the day closed, an hour back is still before the Z.
    clockShift = today - 3600;
    settings("");
    EXPECT_EQ(Tolvo_LeituraX(), 0);
    EXPECT_EQ(errorCode(), 79);
}

// Leaving daylight saving time turns the clock back an hour: not before what was printed.
TEST_F(ClockTest, LeavingDaylightSavingTimeWaitsAnHour) {
    ASSERT_EQ(Tolvo_ProgramaHorarioVerao(), 1); // the clock an hour ahead
    ASSERT_EQ(Tolvo_LeituraX(), 1);
    EXPECT_EQ(Tolvo_ProgramaHorarioVerao(), 0);
    EXPECT_EQ(errorCode(), 79);
    clockShift += 3601;
    settings("");
    EXPECT_EQ(Tolvo_ProgramaHorarioVerao(), 1) << errorTextUtf8();
    EXPECT_EQ(Tolvo_LeituraX(), 1);
}

// The hour back is measured from the last line on paper, whatever printed it: a cut or an
// authentication after the Z holds it back as a document would.
TEST_F(ClockTest, LeavingDaylightSavingTimeWaitsAnHourAfterTheLastLine) {
    ASSERT_EQ(Tolvo_ProgramaHorarioVerao(), 1);
    ASSERT_EQ(Tolvo_ReducaoZ("", ""), 1);
    struct Step {
        const char *what;
        std::function<int32_t()> print;
    } steps[] = {{"a cut", [] { return Tolvo_AcionaGuilhotinaMFD(1); }},
                 {"an authentication", [] { return Tolvo_AutenticacaoMFD("00", "X"); }}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        clockShift += 1800;
        settings("");
        ASSERT_EQ(step.print(), 1) << errorTextUtf8();
        const int64_t printed = clockShift;
        clockShift = printed + 3540; // over an hour after the Z, 59 minutes after the line
        settings("");
        EXPECT_EQ(Tolvo_ProgramaHorarioVerao(), 0);
        EXPECT_EQ(errorCode(), 79);
        clockShift = printed;
    }
    clockShift += 3601;
    settings("");
    EXPECT_EQ(Tolvo_ProgramaHorarioVerao(), 1) << errorTextUtf8();
}

} // namespace
} // namespace emutest
