// A slow printer's paper on the panel: a command's lines come out one at a time at the set pace,
// after the latency, in order and none lost; lines that come while others are still coming out
// wait behind them; with no speed set they are on the roll at once.
#include "base/Cp1252.h"
#include "emulator/memory/StoreFaults.h"
#include "panel/RollPacer.h"
#include "tests/panel/PanelFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace paneltest {
namespace {

using Pace = panel::RollPacer::Pace;

std::vector<memory::TapeLine> lines(int64_t from, int64_t to) {
    std::vector<memory::TapeLine> out;
    for (int64_t id = from; id <= to; ++id)
        out.push_back({id, int32_t(id / 10), "", false, "L" + std::to_string(id)});
    return out;
}

// A roll with no memory behind it, fed by a pacer on a clock the test moves.
class Pacer : public ::testing::Test {
protected:
    panel::RollModel roll{nullptr};
    panel::RollPacer pacer{roll};
    int64_t now = 1'000;

    void SetUp() override {
        pacer.setClock([this] { return now; });
    }

    QString text(int row) const { return roll.index(row).data().toString(); }
    // Moves the clock to each line as it falls due, one line per step; the texts in the order
    // they came out, and the clock times they came out at.
    std::vector<std::pair<QString, int64_t>> drain() {
        std::vector<std::pair<QString, int64_t>> out;
        for (int guard = 0; pacer.queued() > 0 && guard < 1000; ++guard) {
            EXPECT_TRUE(pacer.waiting());
            const int before = roll.rowCount();
            const int64_t in = pacer.nextDueIn();
            if (in > 0) {
                now += in - 1;
                pacer.reveal();
                EXPECT_EQ(roll.rowCount(), before) << "a line out before its time";
                now += 1;
            }
            pacer.reveal();
            EXPECT_EQ(roll.rowCount(), before + 1) << "one line per step";
            out.emplace_back(text(roll.rowCount() - 1), now);
        }
        EXPECT_FALSE(pacer.waiting()) << "no timer once the queue is empty";
        return out;
    }
};

TEST_F(Pacer, LinesComeOutOneAtATimeAfterTheLatency) {
    pacer.feed(3, lines(1, 3), {10, 250});
    EXPECT_EQ(roll.rowCount(), 3) << "the paper already out when the memory is first read";
    EXPECT_FALSE(pacer.waiting());

    const int64_t start = now;
    pacer.feed(7, lines(4, 7), {10, 250});
    EXPECT_EQ(roll.rowCount(), 3);
    EXPECT_EQ(pacer.last(), 7) << "the next poll reads after the lines queued";
    const auto out = drain();
    ASSERT_EQ(out.size(), 4u);
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].first, QString("L%1").arg(4 + i));
        EXPECT_EQ(out[i].second, start + 250 + int64_t(i + 1) * 100) << "latency, then 10 lines a second";
    }
    for (int r = 0; r < roll.rowCount(); ++r)
        EXPECT_EQ(text(r), QString("L%1").arg(r + 1));
}

TEST_F(Pacer, ABurstWhileAnotherIsComingOutWaitsBehindIt) {
    pacer.feed(0, {}, {20, 0});
    pacer.feed(5, lines(1, 5), {20, 0});
    now += 100; // two lines due
    pacer.reveal();
    EXPECT_EQ(roll.rowCount(), 2);
    const int64_t firstEnds = now + 150;
    pacer.feed(9, lines(6, 9), {20, 40});
    const auto out = drain();
    ASSERT_EQ(out.size(), 7u);
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(out[i].first, QString("L%1").arg(3 + i));
    EXPECT_EQ(out[2].second, firstEnds);
    EXPECT_EQ(out[3].second, firstEnds + 40 + 50) << "its latency counts from the last line before it";
    EXPECT_EQ(roll.rowCount(), 9);
}

TEST_F(Pacer, NoSpeedMeansAtOnce) {
    const Pace paces[] = {{0, 0}, {0, 500}, {-5, 0}};
    int64_t last = 0;
    for (const Pace &p : paces) {
        pacer.feed(last + 4, lines(last + 1, last + 4), p);
        last += 4;
        EXPECT_EQ(roll.rowCount(), last);
        EXPECT_FALSE(pacer.waiting());
        EXPECT_EQ(pacer.queued(), 0u);
    }
    EXPECT_EQ(text(int(last) - 1), QString("L%1").arg(last));
}

TEST_F(Pacer, SpeedTakenAwayLetsEverythingOutInOrder) {
    pacer.feed(0, {}, {5, 0});
    pacer.feed(6, lines(1, 6), {5, 0});
    pacer.feed(8, lines(7, 8), {0, 0});
    EXPECT_EQ(roll.rowCount(), 8);
    EXPECT_FALSE(pacer.waiting());
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(text(r), QString("L%1").arg(r + 1));
}

TEST_F(Pacer, ALateTickLetsOutEveryLineDue) {
    pacer.feed(0, {}, {100, 0});
    pacer.feed(10, lines(1, 10), {100, 0});
    now += 55; // five lines due
    pacer.reveal();
    EXPECT_EQ(roll.rowCount(), 5);
    now += 1'000;
    pacer.reveal();
    EXPECT_EQ(roll.rowCount(), 10);
    EXPECT_EQ(text(9), "L10");
    EXPECT_FALSE(pacer.waiting());
}

TEST_F(Pacer, LinesThePollDidNotBringComeOutAsARunFirst) {
    pacer.feed(3, lines(1, 3), {10, 0});
    pacer.feed(20, lines(15, 20), {10, 0}); // 4..14 are read when scrolled to
    pacer.reveal();
    EXPECT_EQ(roll.rowCount(), 14);
    const auto out = drain();
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out.front().first, "L15");
    EXPECT_EQ(out.back().first, "L20");
}

TEST_F(Pacer, RestartDropsWhatWasStillToComeOut) {
    pacer.feed(2, lines(1, 2), {10, 0});
    pacer.feed(9, lines(3, 9), {10, 0});
    now += 100;
    pacer.reveal();
    ASSERT_EQ(roll.rowCount(), 3);
    pacer.restart(nullptr);
    EXPECT_EQ(roll.rowCount(), 0);
    EXPECT_EQ(pacer.queued(), 0u);
    EXPECT_FALSE(pacer.waiting());
    EXPECT_EQ(pacer.last(), 0);
    now += 10'000;
    pacer.reveal();
    EXPECT_EQ(roll.rowCount(), 0);
    pacer.feed(4, lines(1, 4), {10, 0});
    EXPECT_EQ(roll.rowCount(), 4) << "a new memory's paper already out is shown at once";
}

// The pace the panel follows is the library's: the memory's mechanics, key by key over the ini's.
TEST_F(PanelTest, PacerFollowsTheMemoryOverTheIni) {
    struct Case {
        const char *ini;
        int64_t lps, latency; // set in the memory, -1: not
        Pace expect;
    };
    const Case cases[] = {
        {"", -1, -1, {0, 0}},
        {"LinhasPorSegundo=40\nLatencia=300\n", -1, -1, {40, 300}},
        {"LinhasPorSegundo=40\nLatencia=300\n", 8, -1, {8, 300}},
        {"LinhasPorSegundo=40\n", 0, 20, {0, 20}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ini);
        settings(c.ini);
        auto other = otherStore();
        ASSERT_TRUE(other->disarmAll());
        ASSERT_TRUE(c.lps < 0 || other->setMechanic(memory::kLinesPerSecond, c.lps));
        ASSERT_TRUE(c.latency < 0 || other->setMechanic(memory::kLatency, c.latency));
        const Pace p = panel::RollPacer::paceOf(*watch->store(), watch->ini());
        EXPECT_EQ(p.linesPerSecond, c.expect.linesPerSecond);
        EXPECT_EQ(p.latencyMs, c.expect.latencyMs);
    }
}

// A coupon printed on a slow printer (speed set in the memory, as `tolvo falha velocidade` does)
// reaches the panel's paper line by line, each as the tape has it.
TEST_F(PanelTest, SlowPrinterPaperComesOutLineByLine) {
    int64_t now = 0;
    watch->pacer().setClock([&] { return now; });
    ASSERT_TRUE(otherStore()->setMechanic(memory::kLinesPerSecond, 1000));
    const int before = roll().rowCount();
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_EQ(Tolvo_VendeItem("7", "ITEM", "01", "I", "1", 2, "1,00", "", ""), 1);
    ASSERT_TRUE(watch->poll());
    const int64_t last = tapeLast();
    ASSERT_GT(last, before + 1);
    EXPECT_EQ(roll().rowCount(), before) << "nothing out before the first line is printed";
    EXPECT_EQ(watch->pacer().last(), last);
    EXPECT_FALSE(watch->poll()) << "nothing new: the lines queued are not read again";
    for (int64_t shown = before; shown < last; ++shown) {
        ++now;
        watch->pacer().reveal();
        ASSERT_EQ(roll().rowCount(), shown + 1);
    }
    EXPECT_FALSE(watch->pacer().waiting());
    std::vector<memory::TapeLine> tape;
    ASSERT_TRUE(otherStore()->tapeAfter(before, int32_t(last - before), tape));
    ASSERT_EQ(int64_t(tape.size()), last - before);
    for (const auto &l : tape)
        EXPECT_EQ(roll().index(int(l.id - 1)).data().toString().toStdString(), base::cp1252ToUtf8(l.text));
    EXPECT_EQ(roll().fetches(), 0) << "the lines came with the poll";
}

// On the real timer too: the lines all come out, in order, with the event loop running.
TEST_F(PanelTest, SlowPrinterPaperComesOutOnTheTimer) {
    settings("LinhasPorSegundo=200\n");
    const int before = roll().rowCount();
    int inserted = 0;
    QObject guard;
    QObject::connect(&roll(), &QAbstractItemModel::rowsInserted, &guard, [&] { ++inserted; });
    ASSERT_EQ(Tolvo_AbreCupom(nullptr), 1);
    ASSERT_TRUE(watch->poll());
    const int64_t last = tapeLast();
    EXPECT_TRUE(watch->pacer().waiting());
    // A generous bound so a stalled machine cannot hang the test; not a measure of the pace.
    const QDeadlineTimer deadline(30'000);
    while (roll().rowCount() < last && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_EQ(roll().rowCount(), last);
    EXPECT_GE(inserted, 1);
    EXPECT_FALSE(watch->pacer().waiting());
    std::vector<memory::TapeLine> tape;
    ASSERT_TRUE(otherStore()->tapeAfter(before, int32_t(last - before), tape));
    for (const auto &l : tape)
        EXPECT_EQ(roll().index(int(l.id - 1)).data().toString().toStdString(), base::cp1252ToUtf8(l.text));
}

} // namespace
} // namespace paneltest
