/*
 * Drives the complete-coupon dialog, whose Iniciar button opens a coupon and sells the number of
 * items typed in. Each sale uses the same fixed arguments, and the run then closes the coupon with
 * a summary close. Every run adds seven lines to the dialog's memo. A scripted clock fixes the
 * start and end times of day and the elapsed ticks, so those lines can be compared exactly.
 * Through DialogFixture, the tests read the recorded library calls, the call log and the message
 * boxes, covering bad counts, a failed opening, an unwritable log and repeated runs.
 */
#include "base/Convert.h"
#include "dialogs/coupon/UAllCupom.h"
#include "forms/LogFailures.h"
#include "tests/dialogs/coupon/DialogCases.h"
#include "tests/support/BrokenLog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <deque>

namespace {

using namespace std::chrono;
using dialogtest::expectControls;

// A clock that answers from a script: times of day for the account, ticks for the duration.
struct ScriptedClock {
    // Times of day, read once at a run's start and once at its end for the start and end lines.
    std::deque<QTime> times;
    // Monotonic ticks, read once at a run's start and once at its end; only their difference gives
    // the duration.
    std::deque<steady_clock::time_point> ticks;
    // Each callable pops the front of its queue, so every run consumes the pair that script
    // queued. script must therefore be called once before each run.
    dialogs::RunClock clock() {
        return {[this] {
                    QTime t = times.front();
                    times.pop_front();
                    return t;
                },
                [this] {
                    auto t = ticks.front();
                    ticks.pop_front();
                    return t;
                }};
    }
    void script(QTime start, QTime end, milliseconds elapsed) {
        // Any fixed origin works, since only t0 + elapsed minus t0 is read. For example, 2900ms
        // gives a duration of 2 seconds.
        const steady_clock::time_point t0{hours(100)};
        times.insert(times.end(), {start, end});
        ticks.insert(ticks.end(), {t0, t0 + elapsed});
    }
};

class CompleteRun : public testsupport::DialogFixture {
protected:
    ScriptedClock scripted;
    TfrmAllCupom dialog{nullptr};
    void SetUp() override {
        DialogFixture::SetUp();
        // The scripted clock replaces the dialog's own clock before any run, so no real time
        // reaches the memo.
        dialog.clock = scripted.clock();
    }
    // The memo holds one line per entry. Splitting on '\n' gives a list that the tests count and
    // index, seven lines per run.
    QStringList memo() const { return dialog.mmLogOperacoes->toPlainText().split('\n'); }
    // By default a run starts at 10:00:00, ends at 10:00:02 and takes 2000ms, which gives
    // "Duração: 2 segundo(s)".
    void start(const char *items, QTime from = {10, 0, 0}, QTime to = {10, 0, 2},
               milliseconds took = 2000ms) {
        scripted.script(from, to, took);
        dialog.edtNumItem->setText(items);
        dialog.btnIniciar->click();
    }
};

// The argument summary that every sale sends, whatever the item count.
const char *const kSale = "\"001\",\"Impressora ZEL\",\"01\",\"I\",\"2\",2,\"0,05\",null,null";

TEST_F(CompleteRun, ControlsAsDesigned) {
    expectControls(dialog, {{"", "windowTitle", "Emissão Completa de Cupom Fiscal"},
                            {"Label1", "text", "Quantidade de Itens(Venda): "},
                            {"edtNumItem", "text", "1"},
                            {"edtNumItem", "maxLength", "32767"},
                            {"btnIniciar", "text", "Iniciar"},
                            {"btnSair", "text", "Sair"},
                            {"mmLogOperacoes", "plainText", ""}});
    EXPECT_TRUE(dialog.Label1->font().bold());
    EXPECT_TRUE(dialog.btnIniciar->font().bold());
    EXPECT_EQ(dialog.btnIniciar->palette().color(QPalette::ButtonText), QColor(0, 0, 128)) << "navy";
    EXPECT_TRUE(dialog.btnSair->font().bold());
    EXPECT_GT(dialog.edtNumItem->font().pointSizeF(), dialog.Label1->font().pointSizeF()) << "larger type";
    EXPECT_EQ(dialog.mmLogOperacoes->font().family(), "Arial");
    EXPECT_EQ(dialog.mmLogOperacoes->palette().color(QPalette::Text), QColor(128, 128, 128)) << "grey";
}

// Zero and negative counts sell nothing but still open and close the coupon. " 2" with a leading
// space is accepted as 2. The memo still has the same seven lines in every case, including the
// single VendeItem line.
TEST_F(CompleteRun, CallsAndSevenLinesForAnyItemCount) {
    const struct {
        const char *items;
        int sales;
    } cases[] = {{"3", 3}, {"1", 1}, {"0", 0}, {"-2", 0}, {" 2", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.items);
        lib.clear();
        dialog.mmLogOperacoes->clear();
        start(c.items);
        std::vector<std::string> expected{"Tolvo_AbreCupom"};
        expected.insert(expected.end(), c.sales, "Tolvo_VendeItem");
        expected.push_back("Tolvo_FechaCupomResumido");
        EXPECT_EQ(calls(), expected) << "no status queries: the results are not checked";
        // The opening passes a null customer, which the call log shows as an empty string.
        EXPECT_EQ(lib.calls.front().summary(), "null");
        for (const auto &call : lib.calls) {
            if (call.name == "Tolvo_VendeItem") {
                EXPECT_EQ(call.summary(), kSale);
            }
        }
        EXPECT_EQ(lib.calls.back().summary(), "\"-2\",\"OBRIGADA\"");
        EXPECT_EQ(memo(), (QStringList{QString::fromUtf8("Início Venda: 10:00:00"), "Abrindo Cupom Fiscal...",
                                       "Vendendo Itens Solicitados",
                                       "VendeItem('001','Impressora ZEL','01','I','2','2','0,05','','')",
                                       "Fechamento do Cupom....", "Fim: 10:00:02",
                                       QString::fromUtf8("Duração: 2 segundo(s)")}));
        EXPECT_TRUE(boxes.boxes.empty());
    }
}

TEST_F(CompleteRun, EveryCallReachesTheCallLog) {
    start("3");
    const std::string log = callLog();
    // Counts occurrences of a substring; the search restarts one byte past each hit.
    auto count = [&log](const std::string &what) {
        int n = 0;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("Tolvo_AbreCupom(\"\");"), 1) << log;
    EXPECT_EQ(count("Tolvo_VendeItem(\"001\",\"Impressora ZEL\""), 3) << log;
    EXPECT_EQ(count("Tolvo_FechaCupomResumido(\"-2\",\"OBRIGADA\");"), 1) << log;
    // Five returns: one for the opening, three for the sales and one for the close.
    EXPECT_EQ(count("Retorno da DLL:"), 5);
}

// A count that does not convert throws base::ConvertError out of the click handler. The handler is
// called directly so the exception reaches the test. By then the start line is written, and no
// library call has been made.
TEST_F(CompleteRun, ABadItemCountStopsAfterTheStartLine) {
    for (const char *bad : {"abc", "", "1,5", "2 x"}) {
        SCOPED_TRACE(bad);
        lib.clear();
        dialog.mmLogOperacoes->clear();
        // The end time is never read, because the run stops before the end line.
        scripted.script({9, 0, 0}, {}, 0ms);
        dialog.edtNumItem->setText(bad);
        try {
            dialog.btnIniciarClick();
            ADD_FAILURE() << "no conversion error";
        } catch (const base::ConvertError &e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' is not a valid integer value");
        }
        EXPECT_EQ(memo(), QStringList{QString::fromUtf8("Início Venda: 09:00:00")});
        EXPECT_TRUE(lib.calls.empty());
        // The leftover end time and tick are dropped so the next case's script starts at the front
        // of empty queues.
        scripted.times.clear();
        scripted.ticks.clear();
    }
}

// A failed opening makes the dialog query the printer's return code and text and show them in an
// "Erro" box. The run then goes on with both sales and the close.
TEST_F(CompleteRun, AFailedOpeningIsShownAndTheRunGoesOn) {
    lib.setResult("Tolvo_AbreCupom", 0);
    lib.setOutInt("Tolvo_RetornoImpressora", 0, 78);
    lib.setOutText("Tolvo_RetornoImpressora", 0, "Cupom Fiscal aberto");
    start("2");
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"Tolvo_AbreCupom", "Tolvo_RetornoImpressora", "Tolvo_VendeItem",
                                        "Tolvo_VendeItem", "Tolvo_FechaCupomResumido"}));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Erro");
    EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8("Erro Nº 78\r\nCupom Fiscal aberto"));
    EXPECT_EQ(callLog().find("RetornoImpressora"), std::string::npos) << "the direct query is not logged";
    EXPECT_EQ(memo().size(), 7);
}

// A log that cannot be written does not stop the run after its opening: the coupon is sold
// and closed, and the operator is told once about the log.
TEST_F(CompleteRun, AnUnwritableLogLeavesNoCouponOpen) {
    {
        // BrokenLog puts a folder where today's log file should be, for the length of this block
        // only. The failure is reported afterwards by the explicit reportLogFailure call.
        testsupport::BrokenLog broken(testsupport::LogBreak::FolderInTheWay,
                                      gateway::logFileName(gateway::logNow()), "");
        start("2");
    }
    EXPECT_EQ(calls(), (std::vector<std::string>{"Tolvo_AbreCupom", "Tolvo_VendeItem", "Tolvo_VendeItem",
                                                 "Tolvo_FechaCupomResumido"}));
    EXPECT_EQ(memo().size(), 7);
    forms::reportLogFailure();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.contains("existe uma pasta com esse nome"))
        << boxes.boxes[0].text.toStdString();
}

// The end line comes from the time of day, while the duration comes from the ticks, cut down to
// whole seconds. For example, 3661500ms gives 3661.
TEST_F(CompleteRun, DurationInWholeSecondsTruncated) {
    const struct {
        QTime from, to;
        milliseconds took;
        const char *end, *duration;
    } cases[] = {
        {{10, 0, 0}, {10, 0, 2}, 2900ms, "Fim: 10:00:02", "Duração: 2 segundo(s)"},
        {{10, 0, 0}, {10, 0, 0}, 999ms, "Fim: 10:00:00", "Duração: 0 segundo(s)"},
        {{10, 0, 0}, {10, 0, 3}, 3000ms, "Fim: 10:00:03", "Duração: 3 segundo(s)"},
        // Across midnight the times of day wrap; the elapsed time does not.
        {{23, 59, 58}, {0, 0, 1}, 3400ms, "Fim: 00:00:01", "Duração: 3 segundo(s)"},
        {{12, 0, 0}, {13, 1, 1}, 3661500ms, "Fim: 13:01:01", "Duração: 3661 segundo(s)"},
    };
    for (const auto &c : cases) {
        dialog.mmLogOperacoes->clear();
        start("1", c.from, c.to, c.took);
        const QStringList lines = memo();
        ASSERT_EQ(lines.size(), 7);
        EXPECT_EQ(lines[5], c.end);
        EXPECT_EQ(lines[6], QString::fromUtf8(c.duration));
    }
}

TEST_F(CompleteRun, RunsAddUpInTheMemoAndANewOpeningStartsEmpty) {
    start("1");
    start("2", {10, 1, 0}, {10, 1, 1}, 1000ms);
    const QStringList lines = memo();
    // Two runs give 7 + 7 = 14 lines, so index 7 is the second run's start line. The memo is not
    // cleared between runs.
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[7], QString::fromUtf8("Início Venda: 10:01:00"));
    EXPECT_EQ(lib.count("Tolvo_VendeItem"), 3);
    // A new dialog starts with an empty memo and the default count of "1", whatever an earlier
    // dialog did.
    TfrmAllCupom next(nullptr);
    EXPECT_EQ(next.mmLogOperacoes->toPlainText(), "");
    EXPECT_EQ(next.edtNumItem->text(), "1");
}

// Sair closes the dialog without calling the library.
TEST_F(CompleteRun, ExitOnlyCloses) {
    dialog.show();
    dialog.btnSair->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(lib.calls.empty());
}

} // namespace
