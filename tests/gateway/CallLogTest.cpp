/*
 * Tests the gateway's call log, with FakeTolvo standing in for the library, FixedClock pinning the
 * timestamps and TempDir as the working folder. Each call writes a record to logDLL-YYYYMMDD.txt
 * in the current folder: a timestamped call line and a "Retorno da DLL" line. Out values follow
 * only on success. Separator lines mark the first record of a day and close each successful
 * record. When the log cannot be written, the failure goes to the handler set with
 * setLogFailureHandler, and the library's answer still reaches the caller. ExecutaLeitura writes
 * no record.
 */
#include "gateway/CallLog.h"
#include "gateway/DeviceGateway.h"
#include "gateway/Format.h"
#include "tests/support/BrokenLog.h"
#include "tests/support/FakeTolvo.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace gateway;

namespace {

// The log's clock stands still at t until a test moves it.
struct FixedClock {
    // Year, month, day, hour, minute, second, millisecond: this gives the file name 20261214 and
    // the stamp 10:20:30:456.
    LocalTime t{2026, 12, 14, 10, 20, 30, 456};
    FixedClock() {
        // The lambda reads t through this, so a test that assigns clock.t moves every later stamp.
        // The destructor restores the default clock so that later tests are not pinned.
        setLogClock([this] { return t; });
    }
    ~FixedClock() { setLogClock({}); }
};

class CallLogTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    FixedClock clock;
    fake::FakeTolvo lib;
    std::string log() const { return dir.read("logDLL-20261214.txt"); }
};

// The expected text shows a separator before the day's first record and after each successful one.
// The three out values are joined by bare LF, with CRLF only at the end, so they form one record
// line.
TEST_F(CallLogTest, FirstRecordOfTheDayStartsWithSeparatorAndStatusDataIsOneLine) {
    int32_t ack = 0, st1 = 0, st2 = 0;
    ASSERT_EQ(DeviceGateway::AbrePortaSerial(), 1);
    ASSERT_EQ(DeviceGateway::VerificaEstadoImpressora(ack, st1, st2), 1);
    EXPECT_EQ(log(), "----------------\r\n"
                     "10:20:30:456 > Tolvo_AbrePortaSerial();\r\n"
                     "10:20:30:456 > Retorno da DLL: 1 (SUCESSO)\r\n"
                     "----------------\r\n"
                     "10:20:30:456 > Tolvo_VerificaEstadoImpressora(nACK, nST1, nST2);\r\n"
                     "10:20:30:456 > Retorno da DLL: 1 (SUCESSO)\r\n"
                     "nACK=6\nnST1=0\nnST2=0\r\n"
                     "----------------\r\n");
}

// Every result other than 1 (0, -2, 7) is written as ERRO with no closing separator and no data
// lines. Still, the value the library filled (ack = 6) comes back to the caller.
TEST_F(CallLogTest, FailedCallLeavesTwoLinesAndNoDataEvenWhenBuffersWereFilled) {
    lib.setResult("Tolvo_VerificaEstadoImpressora", 0);
    int32_t ack = 0, st1 = 0, st2 = 0;
    for (int32_t result : {0, -2, 7}) {
        lib.setResult("Tolvo_AcionaGaveta", result);
        EXPECT_EQ(DeviceGateway::AcionaGaveta(), result);
    }
    EXPECT_EQ(DeviceGateway::VerificaEstadoImpressora(ack, st1, st2), 0);
    EXPECT_EQ(ack, 6) << "the library's values still come back to the caller";
    EXPECT_EQ(log(), "----------------\r\n"
                     "10:20:30:456 > Tolvo_AcionaGaveta();\r\n"
                     "10:20:30:456 > Retorno da DLL: 0 (ERRO)\r\n"
                     "10:20:30:456 > Tolvo_AcionaGaveta();\r\n"
                     "10:20:30:456 > Retorno da DLL: -2 (ERRO)\r\n"
                     "10:20:30:456 > Tolvo_AcionaGaveta();\r\n"
                     "10:20:30:456 > Retorno da DLL: 7 (ERRO)\r\n"
                     "10:20:30:456 > Tolvo_VerificaEstadoImpressora(nACK, nST1, nST2);\r\n"
                     "10:20:30:456 > Retorno da DLL: 0 (ERRO)\r\n");
}

// This query is written whatever the library returns, as its code and whole message buffer with no
// "Retorno da DLL" line.
TEST_F(CallLogTest, ErrorQueryRecordCarriesTheWholeBufferWithItsZero) {
    lib.setOutText("Tolvo_RetornoImpressora", 0, "Cupom aberto");
    lib.setOutInt("Tolvo_RetornoImpressora", 0, 12);
    lib.setResult("Tolvo_RetornoImpressora", 0); // written whatever the library returned
    int32_t code = 0;
    std::string msg = "old content";
    EXPECT_EQ(DeviceGateway::RetornoImpressora(code, msg), 0);
    EXPECT_EQ(lib.last("Tolvo_RetornoImpressora")->args[1].bufLen, 2048u);
    EXPECT_EQ(code, 12);
    // "strMsg=" is 7 characters, "Cupom aberto" plus its zero is 13, and the rest of the 2048-byte
    // buffer is 2035 spaces: 7 + 13 + 2035 = 2055.
    const std::string strMsg = "strMsg=Cupom aberto" + std::string(1, '\0') + std::string(2048 - 13, ' ');
    ASSERT_EQ(strMsg.size(), 2055u);
    EXPECT_EQ(log(), "10:20:30:456 > Tolvo_RetornoImpressora(iCode, strMsg);\r\n"
                     "iCode=12\r\n" +
                         strMsg + "\r\n----------------\r\n");
}

TEST_F(CallLogTest, QuotesInArgumentsAreWrittenUnescaped) {
    // Q quotes its text, N writes the number, B writes it bare; the arguments are joined by commas
    // with no spaces and inner quotes are not escaped.
    LogCall(callText("Tolvo_AbreCupom", {Q("a\"b"), Q(""), N(-3), B("1")}), "", 1);
    EXPECT_NE(log().find("> Tolvo_AbreCupom(\"a\"b\",\"\",-3,1);\r\n"), std::string::npos) << log();
}

TEST_F(CallLogTest, RecordsAfterMidnightGoToTheNextDaysFile) {
    LogCall("Tolvo_LeituraX();", "", 1);
    // After midnight the next record goes to the new day's file, which opens with its own
    // separator, and the earlier file gets nothing more.
    clock.t = {2026, 12, 15, 0, 0, 1, 0};
    LogCall("Tolvo_LeituraX();", "", 0);
    EXPECT_EQ(dir.read("logDLL-20261215.txt"), "----------------\r\n"
                                               "00:00:01:000 > Tolvo_LeituraX();\r\n"
                                               "00:00:01:000 > Retorno da DLL: 0 (ERRO)\r\n");
    EXPECT_EQ(log().find("00:00:01"), std::string::npos);
}

TEST_F(CallLogTest, ChangingTheWorkingDirectoryMovesLaterRecords) {
    LogCall("Tolvo_LeituraX();", "", 1);
    std::filesystem::create_directory("sub");
    std::filesystem::current_path("sub");
    // The log's path is resolved against the current folder at each record, not fixed when the
    // first record is written.
    LogCall("Tolvo_ReducaoZ(\"\",\"\");", "", 1);
    EXPECT_NE(dir.read("sub/logDLL-20261214.txt").find("Tolvo_ReducaoZ"), std::string::npos);
    EXPECT_EQ(log().find("Tolvo_ReducaoZ"), std::string::npos);
}

// A log that cannot be written never stops the operation: the library's answer comes back
// and the failure is told once per record. The log is left as it was: no torn record, and
// no file made by the attempt.
TEST_F(CallLogTest, UnwritableLogKeepsTheAnswerAndTheLogWhole) {
    using testsupport::LogBreak;
    std::vector<LogFailure> failures;
    struct Listening {
        explicit Listening(std::vector<LogFailure> &out) {
            // Collects every reported failure; the destructor clears the handler so that later
            // tests report to no one.
            setLogFailureHandler([&out](const LogFailure &f) { out.push_back(f); });
        }
        ~Listening() { setLogFailureHandler({}); }
    } listening(failures);
    const std::string earlier = "----------------\r\n10:00:00:000 > Tolvo_LeituraX();\r\n";
    // Every break kind is crossed with an existing log or none and a successful or failed result.
    for (LogBreak kind : {LogBreak::FolderInTheWay, LogBreak::ReadOnlyFolder, LogBreak::ReadOnlyFile,
                          LogBreak::FullDevice, LogBreak::ShortWrite}) {
        for (const std::string &before : {earlier, std::string()}) {
            for (int32_t result : {1, 0}) {
                SCOPED_TRACE(std::string(testsupport::describe(kind)) +
                             (before.empty() ? ", no log yet" : "") + ", result " + std::to_string(result));
                // The log is removed on each pass so that every combination starts from the state
                // set up by BrokenLog alone.
                std::filesystem::remove_all("logDLL-20261214.txt");
                failures.clear();
                lib.setResult("Tolvo_AcionaGaveta", result);
                // The -99 start value shows up if the call never returned an answer.
                int32_t answer = -99;
                int error = 0;
                bool plain = true;
                {
                    testsupport::BrokenLog broken(kind, "logDLL-20261214.txt", before);
                    // Break kinds that cannot be set up where the test runs are skipped.
                    if (!broken.possible())
                        continue;
                    answer = DeviceGateway::AcionaGaveta();
                    error = broken.error();
                    // Only when the break leaves a plain file can its content and existence be
                    // compared afterwards.
                    plain = broken.plainFile();
                }
                EXPECT_EQ(answer, result);
                ASSERT_EQ(failures.size(), 1u);
                // The failure names the absolute path of the log in the working folder, along with
                // the error the break caused.
                EXPECT_EQ(failures[0].path, dir.path() + "/logDLL-20261214.txt");
                EXPECT_EQ(failures[0].error, error);
                if (plain) {
                    EXPECT_EQ(log(), before) << "the log as it was: no torn record";
                    EXPECT_EQ(std::filesystem::exists("logDLL-20261214.txt"), !before.empty())
                        << "a log the record would have made is not left behind";
                }

                // Once the log can be written again, the next record goes in whole.
                if (plain) {
                    DeviceGateway::AcionaGaveta();
                    // The record opens with a separator only when there was no log yet, because it
                    // is then the day's first record, and closes with one only on success.
                    const std::string record =
                        std::string(before.empty() ? "----------------\r\n" : "") +
                        "10:20:30:456 > Tolvo_AcionaGaveta();\r\n"
                        "10:20:30:456 > Retorno da DLL: " +
                        std::to_string(result) +
                        (result == 1 ? " (SUCESSO)\r\n----------------\r\n" : " (ERRO)\r\n");
                    EXPECT_EQ(log(), before + record);
                    // The second record reports no new failure.
                    EXPECT_EQ(failures.size(), 1u);
                }
            }
        }
    }
}

// A failure with no one listening is dropped: the operation goes on all the same.
TEST_F(CallLogTest, UnwritableLogWithoutListenerStillAnswers) {
    // A folder with the log's name makes the log unwritable; with no handler set, the call still
    // reaches the library once and its answer returns.
    std::filesystem::create_directory("logDLL-20261214.txt");
    lib.setResult("Tolvo_CancelaCupom", 0);
    EXPECT_EQ(DeviceGateway::CancelaCupom(), 0);
    EXPECT_EQ(lib.count("Tolvo_CancelaCupom"), 1);
}

TEST_F(CallLogTest, ExecutaLeituraCutsTrailingControlsAndWritesNothing) {
    // Trailing space, tab, CR and LF are cut from the reply, while the inner quotes stay.
    lib.setOutText("Tolvo_ExecutaLeitura", 0, std::string("DataReducao[1]=\"01/02/2026\" \t\r\n"));
    std::string reply;
    EXPECT_EQ(DeviceGateway::ExecutaLeitura("LeData", "", reply), 1);
    EXPECT_EQ(reply, "DataReducao[1]=\"01/02/2026\"");
    // The empty second argument reaches the library as null, and the reply buffer is 4096 bytes.
    EXPECT_EQ(lib.last("Tolvo_ExecutaLeitura")->summary(), "\"LeData\",null,out[4096]");
    EXPECT_FALSE(std::filesystem::exists("logDLL-20261214.txt"));
}

} // namespace
