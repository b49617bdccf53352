/*
 * Tests how CheckResult and ShowLibraryError turn a library result into the operator's error box,
 * the status panel and the log, using the fake library. Each test installs a recording UI and
 * removes it afterwards. CheckResult should return true only for result 1. It should ask
 * Tolvo_RetornoImpressora first only when the result is 0, and then query the printer status,
 * whose answer fills the panel. ShowLibraryError should make only the error query, with a
 * 2048-byte buffer, and log nothing.
 */
#include "gateway/ResultCheck.h"
#include "base/Cp1252.h"
#include "gateway/CallLog.h"
#include "tests/support/FakeTolvo.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace gateway;

namespace {

struct RecordingUi : ResultUi {
    std::vector<std::string> errors;
    // "old" marks a panel the call never touched, so a test can see that it was left alone.
    std::string status = "old";
    // Converted from Windows-1252 so that the expected messages can be written as UTF-8 literals
    // with their accents.
    void showError(const std::string &text) override { errors.push_back(base::cp1252ToUtf8(text)); }
    void setStatusText(const std::string &text) override { status = text; }
};

class ResultCheckTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    fake::FakeTolvo lib;
    RecordingUi ui;
    void SetUp() override { setResultUi(&ui); }
    // Unset so that no later test reports into this fixture's recorder once it is destroyed.
    void TearDown() override { setResultUi(nullptr); }
};

TEST_F(ResultCheckTest, CheckResultByResult) {
    struct Case {
        int32_t result;
        int32_t errorQueryResult; // result of Tolvo_RetornoImpressora
        const char *message;      // "" for no box
        std::vector<std::string> calls;
    };
    const std::vector<std::string> status{"Tolvo_VerificaEstadoImpressora"};
    const std::vector<std::string> query{"Tolvo_RetornoImpressora", "Tolvo_VerificaEstadoImpressora"};
    // Only 0 triggers the error query. The codes -2, -4, -5 and -27 have fixed texts, and any
    // other value, such as -3, 2 or 99, is unidentified.
    const Case cases[] = {
        {1, 1, "", status},
        {0, 1, "Erro nº: 7 - Papel acabou", query},
        {0, 0, "Erro na comunicação.", query},
        {-2, 1, "Erro Nº -2 - Parâmetro inválido", status},
        {-4, 1, "Erro Nº -4 - Arquivo ini não encontrado ou parâmetro inválido para o nome da porta", status},
        {-5, 1, "Erro Nº -5 - Erro ao abrir a porta de comunicação", status},
        {-27, 1, "Erro Nº -27 - Status da impressora diferente de 6,0,0,0 (Ack, St1, St2 e St3)", status},
        {-3, 1, "Erro não identificado", status},
        {2, 1, "Erro não identificado", status},
        {99, 1, "Erro não identificado", status},
    };
    // Set once for all cases, because every case still expects code 7 and ST1 64 after
    // lib.clear().
    lib.setOutText("Tolvo_RetornoImpressora", 0, "Papel acabou");
    lib.setOutInt("Tolvo_RetornoImpressora", 0, 7);
    lib.setOutInt("Tolvo_VerificaEstadoImpressora", 1, 64);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.result);
        lib.clear();
        ui.errors.clear();
        ui.status = "old";
        // The query's own result matters only when the result is 0: a failed query gives "Erro na
        // comunicação." instead of code and text.
        lib.setResult("Tolvo_RetornoImpressora", c.errorQueryResult);
        EXPECT_EQ(CheckResult(c.result), c.result == 1);
        EXPECT_EQ(ui.errors, std::string(c.message).empty() ? std::vector<std::string>{}
                                                            : std::vector<std::string>{c.message});
        EXPECT_EQ(lib.names(), c.calls);
        // The panel is expected to be set on success too, from the status answer 6, 64, 0.
        EXPECT_EQ(ui.status, "ACK: 6 ST1: 64 ST2: 0");
    }
}

TEST_F(ResultCheckTest, FailingStatusQueryKeepsThePanelAndSaysNothingMore) {
    lib.setResult("Tolvo_RetornoImpressora", 0);
    lib.setResult("Tolvo_VerificaEstadoImpressora", 0);
    EXPECT_FALSE(CheckResult(0));
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Erro na comunicação."});
    EXPECT_EQ(ui.status, "old");
}

TEST_F(ResultCheckTest, FailureWithResultZeroLogsTheErrorQueryBetweenCallAndStatus) {
    lib.setResult("Tolvo_RetornoImpressora", 1);
    EXPECT_FALSE(CheckResult(0));
    // No fixed clock is installed here, so the file name is taken from the current time.
    const std::string log = dir.read(logFileName(logNow()));
    const auto query = log.find("Tolvo_RetornoImpressora(iCode, strMsg);");
    const auto status = log.find("Tolvo_VerificaEstadoImpressora(nACK, nST1, nST2);");
    ASSERT_NE(query, std::string::npos);
    ASSERT_NE(status, std::string::npos);
    EXPECT_LT(query, status);
}

TEST_F(ResultCheckTest, ShowLibraryErrorMakesNoCallOnSuccess) {
    EXPECT_TRUE(ShowLibraryError(1));
    EXPECT_TRUE(lib.calls.empty());
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ResultCheckTest, ShowLibraryErrorShowsThePrintersCodeNotTheResult) {
    lib.setOutText("Tolvo_RetornoImpressora", 0, "Porta fechada");
    lib.setOutInt("Tolvo_RetornoImpressora", 0, 3);
    EXPECT_FALSE(ShowLibraryError(-5));
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Erro Nº 3\r\nPorta fechada"});
    EXPECT_EQ(lib.names(), std::vector<std::string>{"Tolvo_RetornoImpressora"});
    EXPECT_EQ(lib.calls[0].args[1].bufLen, 2048u) << "the buffer holds the library's full error length";
    EXPECT_EQ(ui.status, "old");
    EXPECT_EQ(dir.read(logFileName(logNow())), "") << "the direct query is not logged";
}

TEST_F(ResultCheckTest, ShowLibraryErrorWithALibraryThatWritesNothing) {
    lib.setOutInt("Tolvo_RetornoImpressora", 0, 0);
    EXPECT_FALSE(ShowLibraryError(0));
    // Code 0 and no text written: the box shows the untouched buffer of 2048 spaces.
    EXPECT_EQ(ui.errors[0], "Erro Nº 0\r\n" + std::string(2048, ' '));
}

} // namespace
