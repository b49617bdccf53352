#pragma once
// Shared by the operation tests: a log clock that stands still, the exact records the
// gateway writes, and a recording stand-in for the operator's error box and status panel.
#include "gateway/CallLog.h"
#include "gateway/ResultCheck.h"
#include "tests/support/FakeTolvo.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace optest {

inline const std::string kSep = "----------------\r\n";
inline const std::string kStamp = "09:08:07:006 > ";

// One record of LogCall at the fixed stamp.
inline std::string record(const std::string &call, int32_t result, const std::string &data = "") {
    std::string r = kStamp + call + "\r\n" + kStamp + "Retorno da DLL: " + std::to_string(result) +
                    (result == 1 ? " (SUCESSO)" : " (ERRO)") + "\r\n";
    if (result == 1)
        r += (data.empty() ? "" : data + "\r\n") + kSep;
    return r;
}

// The status query CheckResult makes, answered 6, 0, 0.
inline std::string statusRecord() {
    return record("Tolvo_VerificaEstadoImpressora(nACK, nST1, nST2);", 1, "nACK=6\nnST1=0\nnST2=0");
}

// The error query's record when the library writes nothing into the 2048 spaces.
inline std::string silentErrorQueryRecord() {
    return kStamp + "Tolvo_RetornoImpressora(iCode, strMsg);\r\niCode=0\r\nstrMsg=" + std::string(2048, ' ') +
           "\r\n" + kSep;
}

// A buffer of len spaces after the library wrote text and its zero into it.
inline std::string filled(const std::string &text, size_t len) {
    if (text.size() >= len)
        return text.substr(0, len);
    return text + '\0' + std::string(len - text.size() - 1, ' ');
}

struct RecordingUi : gateway::ResultUi {
    std::vector<std::string> errors, statuses;
    void showError(const std::string &text) override { errors.push_back(text); }
    void setStatusText(const std::string &text) override { statuses.push_back(text); }
};

// A fresh working folder, the fake library, a standing clock and a recording operator.
class OperationTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    fake::FakeTolvo lib;
    RecordingUi ui;

    void SetUp() override {
        gateway::setLogClock([] { return gateway::LocalTime{2025, 3, 4, 9, 8, 7, 6}; });
        gateway::setResultUi(&ui);
    }
    void TearDown() override {
        gateway::setResultUi(nullptr);
        gateway::setLogClock({});
    }
    std::string log() const { return dir.read("logDLL-20250304.txt"); }
    // Only what the gateway wrote since the file was created (without the first separator).
    std::string records() const {
        const std::string all = log();
        return all.rfind(kSep, 0) == 0 ? all.substr(kSep.size()) : all;
    }
};

} // namespace optest
