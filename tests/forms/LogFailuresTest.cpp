// When the operator is told that the call log could not be written.
#include "forms/LogFailures.h"
#include "gateway/CallLog.h"
#include "tests/support/BoxRecorder.h"
#include "tests/support/BrokenLog.h"
#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

// An event whose handling runs the given code, as a click's handler runs.
class Handler : public QObject {
public:
    std::function<void()> run;
    bool event(QEvent *) override {
        run();
        return true;
    }
};

void deliver(Handler &h) {
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(&h, &e);
}

const QString kLogMessage = QString::fromUtf8("Não foi possível gravar o log de chamadas");

// The failure is told once, when the handling of the event that met it ends: not in the
// events its own boxes handle meanwhile, and not a second time for the records that follow.
TEST(LogFailureTest, ToldOnceWhenTheEventEnds) {
    testsupport::TempDir dir;
    testsupport::BoxRecorder boxes;
    testsupport::BrokenLog broken(testsupport::LogBreak::FolderInTheWay,
                                  gateway::logFileName(gateway::logNow()), "");
    Handler inner, outer;
    inner.run = [] {};
    outer.run = [&] {
        const size_t told = boxes.boxes.size();
        gateway::LogCall("Tolvo_LeituraX();", "", 1);
        deliver(inner); // as a box's own event loop would
        EXPECT_EQ(boxes.boxes.size(), told) << "not inside the handler";
        gateway::LogCall("Tolvo_VerificaEstadoImpressora(nACK, nST1, nST2);", "", 1);
    };
    deliver(outer);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(kLogMessage));
    EXPECT_EQ(boxes.boxes[0].icon, forms::BoxIcon::Warning);
    deliver(outer);
    EXPECT_EQ(boxes.boxes.size(), 2u) << "the next action that fails is told again";
}

// A failure met on a worker thread while a run holds the messages waits for the run's end.
TEST(LogFailureTest, HeldWhileARunGoesOn) {
    testsupport::TempDir dir;
    testsupport::BoxRecorder boxes;
    testsupport::BrokenLog broken(testsupport::LogBreak::FolderInTheWay,
                                  gateway::logFileName(gateway::logNow()), "");
    Handler tick;
    tick.run = [] {};
    {
        forms::LogFailureHold hold;
        std::thread([] { gateway::LogCall("RFD_ConvertedaMFD(1);", "", 1); }).join();
        deliver(tick); // the run's own event processing
        EXPECT_TRUE(boxes.boxes.empty());
    }
    forms::reportLogFailure();
    EXPECT_EQ(boxes.boxes.size(), 1u);
    forms::reportLogFailure();
    EXPECT_EQ(boxes.boxes.size(), 1u) << "told once";
}

} // namespace
