// The RFD dialog's rules that need no window: day suffixes, file jobs, interval kinds, the
// reduction run's plan and the binary copy's polling.
#include "dialogs/files/RfdRules.h"
#include "dialogs/files/RfdBinary.h"
#include "dialogs/files/RfdWorkers.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using rfd::Interval;

// Each expected suffix reads as a dot, the day's code, the month's code and the year's last digit,
// with the codes the CodigoNumero checks below give: 30 November 2024 is U, B and 4, and 9 January
// 2030 is 9, 1 and 0.
TEST(RfdRules, CodigoDia) {
    const struct {
        QDate day;
        const char *suffix;
    } cases[] = {
        {{2024, 11, 30}, ".UB4"}, {{2024, 12, 1}, ".1C4"},  {{2024, 12, 2}, ".2C4"}, {{2025, 10, 10}, ".AA5"},
        {{2024, 12, 3}, ".3C4"},  {{2029, 12, 31}, ".VC9"}, {{2030, 1, 9}, ".910"},  {{2024, 2, 29}, ".T24"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rfd::CodigoDia(c.day), c.suffix) << c.day.toString().toStdString();
    // Numbers up to 9 stay digits and from 10 on they run through the letters, so 10 is A, 12 is C
    // and 31, the highest day, is V.
    EXPECT_EQ(rfd::CodigoNumero(1), '1');
    EXPECT_EQ(rfd::CodigoNumero(9), '9');
    EXPECT_EQ(rfd::CodigoNumero(10), 'A');
    EXPECT_EQ(rfd::CodigoNumero(12), 'C');
    EXPECT_EQ(rfd::CodigoNumero(31), 'V');
}

// ReducaoZ shares the type code M with DtMovimentacao but is not by date, so the type code alone
// does not tell a date interval from a numbered one.
TEST(RfdRules, IntervalKinds) {
    const struct {
        Interval kind;
        char type;
        bool byDate;
    } cases[] = {
        {Interval::DtMovimentacao, 'M', true},
        {Interval::DtEmissao, 'D', true},
        {Interval::ReducaoZ, 'M', false},
        {Interval::COO, 'C', false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(rfd::typeCode(c.kind), c.type);
        EXPECT_EQ(rfd::byDate(c.kind), c.byDate);
    }
}

// Both texts pad day and month to two digits; ddmmyy keeps only the year's last two digits, and
// ymd keeps all four.
TEST(RfdRules, DateTexts) {
    EXPECT_EQ(rfd::ddmmyy(QDate(2024, 12, 3)), "031224");
    EXPECT_EQ(rfd::ddmmyy(QDate(2024, 2, 15)), "150224");
    EXPECT_EQ(rfd::ymd(QDate(2024, 11, 30)), "20241130");
}

// Each day from the first to the last, both included, gets its own job. Its start and end are that
// day's ymd text, its name is the serial plus the day's suffix, and its target is the folder
// followed by that name.
TEST(RfdRules, PerDayJobsRunFromFirstToLastDay) {
    const auto jobs = rfd::perDayJobs("C:\\RFD\\", "ABC123", QDate(2024, 11, 30), QDate(2024, 12, 2));
    ASSERT_EQ(jobs.size(), 3u);
    const char *names[] = {"ABC123.UB4", "ABC123.1C4", "ABC123.2C4"};
    const char *dates[] = {"20241130", "20241201", "20241202"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(jobs[i].name, names[i]);
        EXPECT_EQ(jobs[i].target, QString("C:\\RFD\\") + names[i]);
        EXPECT_EQ(jobs[i].start, dates[i]);
        EXPECT_EQ(jobs[i].end, dates[i]);
    }
    EXPECT_EQ(rfd::perDayJobs("", "S", QDate(2024, 12, 5), QDate(2024, 12, 5)).size(), 1u);
    // A first day after the last, or an invalid first day, gives no job at all rather than a
    // reversed run.
    EXPECT_TRUE(rfd::perDayJobs("", "S", QDate(2024, 12, 6), QDate(2024, 12, 5)).empty());
    EXPECT_TRUE(rfd::perDayJobs("", "S", QDate(), QDate(2024, 12, 5)).empty());
}

// With an empty serial the single file is named RFD.txt, and the start and end texts pass through
// untouched.
TEST(RfdRules, OneFileAndTheEmptySerial) {
    const auto job = rfd::oneFileJob("d\\", rfd::serialOrDefault(""), "12", "34");
    EXPECT_EQ(job.target, "d\\RFD.txt");
    EXPECT_EQ(job.name, "RFD.txt");
    EXPECT_EQ(job.start, "12");
    EXPECT_EQ(job.end, "34");
    EXPECT_EQ(rfd::serialOrDefault("XY9"), "XY9");
}

// From the bare caption each call adds one dot, up to three, and the fourth call drops them all,
// so the cycle has four states.
TEST(RfdRules, BusyCaptionCycles) {
    QString c = QString::fromUtf8("Em Andamento");
    const char *seen[] = {"Em Andamento.", "Em Andamento..", "Em Andamento...", "Em Andamento",
                          "Em Andamento."};
    for (const char *expected : seen) {
        c = rfd::nextBusyCaption(c);
        EXPECT_EQ(c, expected);
    }
    // Captions outside that cycle, such as another word or four dots, come back unchanged.
    EXPECT_EQ(rfd::nextBusyCaption("Parado"), "Parado");
    EXPECT_EQ(rfd::nextBusyCaption("Em Andamento...."), "Em Andamento....");
}

// From 90 a step of 10 lands exactly on the maximum of 100; only the next step, which would pass
// it, starts over, and it starts at 10 rather than at the minimum of 0.
TEST(RfdRules, ProgressStepStartsOverPastTheMaximum) {
    std::vector<int> seen;
    int p = 0;
    for (int i = 0; i < 12; ++i)
        seen.push_back(p = rfd::stepPosition(p, 10, 0, 100));
    EXPECT_EQ(seen, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 10, 20}));
    EXPECT_EQ(rfd::stepPosition(0, 10, 0, 0), 0) << "an empty range stays put";
}

// The reduction run: which reductions are converted, what the bar is told, what it answers.
TEST(RfdRules, ReductionRun) {
    const struct {
        const char *name;
        int32_t first, last;
        std::map<int32_t, int32_t> results; // by reduction; 1 otherwise
        std::vector<int32_t> converted;
        int maximum; // -1: the bar is not touched
        int32_t answer;
    } cases[] = {
        {"10 to 12", 10, 12, {}, {10, 11, 12}, 4, 1},
        {"7 to 7", 7, 7, {}, {7}, 2, 1},
        {"a 0 stops it", 10, 12, {{11, 0}}, {10, 11}, 4, 0},
        {"a negative goes on", 10, 12, {{11, -2}}, {10, 11, 12}, 4, 1},
        {"the last result decides", 10, 12, {{12, -5}}, {10, 11, 12}, 4, -5},
        {"first greater than last", 12, 10, {}, {}, -1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> converted;
        // The fake bar records the maximum it is given, takes that call as setting the position to
        // 1, and counts each step after it. For 10 to 12 the maximum is 4, and three steps bring
        // the position to 4.
        int maximum = -1, position = 0;
        rfd::ProgressSink bar{[&](int m) {
                                  maximum = m;
                                  position = 1;
                              },
                              [&] { ++position; }};
        const int32_t answer = rfd::convertReductions(
            c.first, c.last,
            [&](int32_t n) {
                converted.push_back(n);
                auto it = c.results.find(n);
                return it == c.results.end() ? 1 : it->second;
            },
            bar);
        EXPECT_EQ(converted, c.converted);
        EXPECT_EQ(maximum, c.maximum);
        EXPECT_EQ(answer, c.answer);
        // A run stopped by 0 leaves the bar short, and with no run the maximum stays at -1, so the
        // full-bar check covers only the other cases.
        if (c.maximum > 0 && c.answer != 0) {
            EXPECT_EQ(position, maximum) << "the bar ends full";
        }
    }
}

// The copy's polling: a stage shows when its code changes; only 256 at the end succeeds.
TEST(RfdRules, BinaryCopyPolling) {
    using S = rfd::BinaryStatus;
    const struct {
        const char *name;
        std::vector<S> polls;
        std::vector<bool> stageChanged;
        bool succeeded;
    } cases[] = {
        {"first poll done", {{256, 0, 10, 10, "ok"}}, {true}, true},
        {"stages, then done",
         {{1, 0, 5, 1, "a"}, {1, 0, 5, 4, "a"}, {2, 0, 9, 0, "b"}, {256, 0, 9, 9, "c"}},
         {true, false, true, true},
         true},
        {"failure codes end it", {{1, 0, 5, 1, "a"}, {768, 0, 5, 1, "x"}}, {true, true}, false},
        {"512", {{512, 0, 0, 0, "x"}}, {true}, false},
        {"1024", {{1024, 0, 0, 0, "x"}}, {true}, false},
        {"end flag with another code", {{1, 0, 5, 1, "a"}, {3, 1, 5, 5, "b"}}, {true, true}, false},
        {"end flag with 256", {{256, 1, 5, 5, "b"}}, {true}, true},
        {"a code of -1 first is no change", {{-1, 0, 0, 0, ""}, {256, 0, 0, 0, ""}}, {false, true}, true},
        {"a refused poll ends it", {{1, 0, 5, 1, "a"}, {0, 0, 0, 0, "", 0}}, {true}, false},
        {"refused at once", {{0, 0, 0, 0, "", -5}}, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        size_t next = 0;
        std::vector<bool> changed;
        // refused starts at 99 so the last check proves followCopy wrote the final poll's answer
        // into it, even in "refused at once", where no stage is reported.
        int32_t refused = 99;
        const bool ok = rfd::followCopy(
            [&] {
                EXPECT_LT(next, c.polls.size()) << "polled past the end";
                // Past the listed polls the fake answers 256 with the end flag set, so a
                // followCopy that polls too often still stops, and the count check shows the
                // overrun.
                return next < c.polls.size() ? c.polls[next++] : S{256, 1, 0, 0, ""};
            },
            [&](const S &, bool stageChanged) { changed.push_back(stageChanged); }, refused);
        EXPECT_EQ(next, c.polls.size());
        // A stage counts as changed whenever the code differs from the one before, and on the
        // first poll unless that code is -1. In "stages, then done" the codes 1, 1, 2, 256 give
        // true, false, true, true. A refused poll reports nothing.
        EXPECT_EQ(changed, c.stageChanged);
        EXPECT_EQ(ok, c.succeeded);
        EXPECT_EQ(refused, c.polls.back().answer);
    }
}

} // namespace
