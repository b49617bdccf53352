// The console's first steps against the real virtual printer.
#include "app/UDemoZel.h"
#include "gateway/CallLog.h"
#include "gateway/TolvoApi.h"
#include "tests/support/BoxRecorder.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QLabel>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Looks for the library in TOLVO_LIB_DIR, falling back to the current directory.
std::string libraryPath() {
    const char *dir = std::getenv("TOLVO_LIB_DIR");
    return std::string(dir ? dir : ".") + "/libtolvo.so";
}

TEST(LibraryLoadTest, NamesWhatIsMissing) {
    std::string error;
    // A missing file must produce an error that names the path tried.
    EXPECT_FALSE(gateway::loadTolvo("/nonexistent/libtolvo.so", error));
    EXPECT_NE(error.find("/nonexistent/libtolvo.so"), std::string::npos) << error;
    // libm loads but lacks the printer's functions, so the error must name the first missing entry
    // point.
    EXPECT_FALSE(gateway::loadTolvo("libm.so.6", error)) << "a library without the printer's entry points";
    EXPECT_NE(error.find("Tolvo_AbrePortaSerial"), std::string::npos) << error;
}

TEST(ConnectEndToEndTest, ConnectLogsTheCallAndShowsTheStatusBytes) {
    testsupport::TempDir dir;
    // The ini points the memory into the temporary folder, so the test works on its own memory
    // file.
    dir.write("Tolvo.ini", "[Emulador]\nMemoria=" + dir.path() + "/ecf.sqlite\n");
    std::string error;
    ASSERT_TRUE(gateway::loadTolvo(libraryPath(), error)) << error;
    testsupport::BoxRecorder boxes;
    TfrmDemoZel window;
    window.menuItem("Conectar1")->trigger();
    EXPECT_EQ(boxes.texts(), std::vector<QString>{"Operação executada com Sucesso!"});
    // The status panel shows the three bytes of the status query that follows the call.
    EXPECT_EQ(window.panelPrinter->text(), "ACK: 6 ST1: 0 ST2: 0");
    // The call log is read from the temporary folder under the name made for the current time.
    const std::string log = dir.read(gateway::logFileName(gateway::logNow()));
    EXPECT_EQ(log.substr(0, 18), "----------------\r\n");
    EXPECT_NE(log.find(" > Tolvo_AbrePortaSerial();\r\n"), std::string::npos) << log;
    // The status bytes follow the return line inside the same record, before its closing
    // separator.
    EXPECT_NE(log.find(" > Retorno da DLL: 1 (SUCESSO)\r\nnACK=6\nnST1=0\nnST2=0\r\n----------------\r\n"),
              std::string::npos)
        << log;

    // Disconnecting twice: the second is the library's business, reported like any result.
    boxes.clear();
    // The second disconnect must still bring a box; only the first box's text is checked.
    window.menuItem("Desconectar1")->trigger();
    window.menuItem("Desconectar1")->trigger();
    EXPECT_EQ(boxes.boxes.front().text, "Operação executada com Sucesso!");
}

} // namespace
