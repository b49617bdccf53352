#pragma once
// Everything a dialog test needs: a fake library, a temporary working directory (the call
// log lands there), recorded boxes and shell requests, and a status panel the result checks
// write into.
#include "forms/FormsResultUi.h"
#include "gateway/CallLog.h"
#include "tests/support/BoxRecorder.h"
#include "tests/support/FakeTolvo.h"
#include "tests/support/TempDir.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace testsupport {

class DialogFixture : public ::testing::Test {
protected:
    TempDir dir;
    fake::FakeTolvo lib;
    BoxRecorder boxes;
    ShellRecorder shellRequests;
    QLabel statusPanel;
    forms::FormsResultUi resultUi{&statusPanel};

    void SetUp() override { gateway::setResultUi(&resultUi); }
    void TearDown() override { gateway::setResultUi(nullptr); }

    // Today's call log.
    std::string callLog() const { return dir.read(gateway::logFileName(gateway::logNow())); }
    // The library calls made so far, by name.
    std::vector<std::string> calls() const { return lib.names(); }
};

} // namespace testsupport
