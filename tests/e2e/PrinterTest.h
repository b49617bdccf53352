#pragma once
// The real virtual printer on a memory of its own, reached through the dialogs as the
// operator would: boxes recorded, the status panel written, the call log in the folder.
#include "forms/FormsResultUi.h"
#include "gateway/CallLog.h"
#include "gateway/DeviceGateway.h"
#include "gateway/Format.h"
#include "gateway/TolvoApi.h"
#include "tests/support/BoxRecorder.h"
#include "tests/support/TempDir.h"

#include <QLabel>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

namespace e2e {

class PrinterTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    testsupport::BoxRecorder boxes;
    QLabel statusPanel;
    forms::FormsResultUi resultUi{&statusPanel};
    gateway::TolvoApi previous = gateway::api();

    void SetUp() override {
        const char *libDir = std::getenv("TOLVO_LIB_DIR");
        ASSERT_NE(libDir, nullptr) << "TOLVO_LIB_DIR names the folder of libtolvo.so";
        dir.write("Tolvo.ini", "[Emulador]\nMemoria=" + dir.path() + "/ecf.sqlite\n");
        std::string error;
        ASSERT_TRUE(gateway::loadTolvo(std::string(libDir) + "/libtolvo.so", error)) << error;
        gateway::setResultUi(&resultUi);
        ASSERT_EQ(DeviceGateway::AbrePortaSerial(), 1);
    }
    void TearDown() override {
        DeviceGateway::FechaPortaSerial();
        gateway::setResultUi(nullptr);
        gateway::setApi(previous);
    }

    // Each new memory has a serial number of its own; the files are named by it.
    std::string serial() {
        std::string out;
        EXPECT_EQ(DeviceGateway::NumeroSerie(out), 1);
        out = gateway::untilZero(out);
        out.erase(out.find_last_not_of(' ') + 1);
        return out;
    }
    std::string coo() {
        std::string out;
        EXPECT_EQ(DeviceGateway::NumeroCupom(out), 1);
        return gateway::untilZero(out);
    }
    long long grandTotalCents() {
        std::string out;
        EXPECT_EQ(DeviceGateway::GrandeTotal(out), 1);
        return std::stoll(gateway::untilZero(out));
    }

    // The call log as "function=result" lines, in order, leaving out the status queries
    // that follow every checked command (counted apart).
    std::vector<std::string> loggedCalls(int *statusQueries = nullptr) {
        std::istringstream log(dir.read(gateway::logFileName(gateway::logNow())));
        std::vector<std::string> out;
        std::string line, name;
        int queries = 0;
        while (std::getline(log, line)) {
            if (auto at = line.find(" > Tolvo_"); at != std::string::npos) {
                name = line.substr(at + 3, line.find('(', at) - at - 3);
            } else if (auto r = line.find(" > Retorno da DLL: "); r != std::string::npos) {
                if (name == "Tolvo_VerificaEstadoImpressora")
                    ++queries;
                else
                    out.push_back(name + "=" + line.substr(r + 19, line.find(' ', r + 19) - r - 19));
            }
        }
        if (statusQueries)
            *statusQueries = queries;
        return out;
    }

    static QString success() { return QString::fromUtf8("Operação executada com Sucesso!"); }
};

} // namespace e2e
