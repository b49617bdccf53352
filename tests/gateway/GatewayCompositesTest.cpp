// The operations that do more than forward one call: field cutting, LeDadosECF, DataReducao,
// ProgramaFormaTotalizacao and FlagsFiscaisStr.
#include "base/Convert.h"
#include "base/Cp1252.h"
#include "gateway/DeviceGateway.h"
#include "tests/gateway/OperationLog.h"

#include <array>
#include <filesystem>

namespace DG = DeviceGateway;
using namespace optest;

namespace {

using CompositeTest = OperationTest;

// A result of 0 still cuts the four fields from the operation's own buffer, which starts as
// blanks. Sales gets 210 spaces and the other three get 14 each, so the callers' "old" text is
// replaced, and the record keeps the call and result with no data.
TEST_F(CompositeTest, PartialTotalsAreCutFromTheUntouchedBufferOnFailure) {
    lib.setResult("Tolvo_VerificaTotalizadoresParciaisMFD", 0);
    std::string sales = "old", surcharges = "old", discounts = "old", cancellations = "old";
    EXPECT_EQ(DG::VerificaTotalizadoresParciaisMFD(sales, surcharges, discounts, cancellations), 0);
    EXPECT_EQ(sales, std::string(210, ' '));
    EXPECT_EQ(surcharges, std::string(14, ' '));
    EXPECT_EQ(discounts, std::string(14, ' '));
    EXPECT_EQ(cancellations, std::string(14, ' '));
    EXPECT_EQ(records(), record("Tolvo_VerificaTotalizadoresParciaisMFD(strTotalizadores);", 0));
}

// NumeroSerie hands back the reply with trailing blanks cut, while LeDadosECF returns the same
// serial at the width of its 20-character buffer, so callers of the two see different lengths for
// the same text.
TEST_F(CompositeTest, NumeroSerieIsCutButLeDadosECFKeepsItsTwentyCharacterBuffer) {
    lib.setOutText("Tolvo_NumeroSerie", 0, "TV0101000000012");
    std::string serial;
    ASSERT_EQ(DG::NumeroSerie(serial), 1);
    EXPECT_EQ(serial, "TV0101000000012");

    std::string brand, model, firmware, grandTotal, owners, date, time;
    ASSERT_EQ(DG::LeDadosECF(brand, model, firmware, serial, grandTotal, owners, date, time), 1);
    EXPECT_EQ(serial, filled("TV0101000000012", 20));
}

// LeDadosECF's six queries in order, as the library receives them and as they are recorded.
struct Step {
    // function names the library entry the fake scripts, args is the fake's summary of what it
    // received (out[n] for an n-character out buffer), and call is the text the record starts
    // with.
    const char *function, *args, *call;
    std::vector<std::pair<const char *, std::string>> items; // data on success
};

// Tests compare calls and records position by position against this array, so it must keep the
// order in which LeDadosECF issues the queries; step 0's third item is recorded but has no output
// parameter.
const std::array<Step, 6> kSteps{{
    {"Tolvo_MarcaModeloTipoImpressoraMFD",
     "out[15],out[20],out[7]",
     "Tolvo_MarcaModeloTipoImpressoraMFD(strMarca, strModelo, strTipo);",
     {{"strMarca", filled("TOLVO", 15)},
      {"strModelo", filled("TV-1000 MFD", 20)},
      {"strTipo", filled("ECF-IF", 7)}}},
    {"Tolvo_VersaoFirmware",
     "out[8]",
     "Tolvo_VersaoFirmware(strVersao);",
     {{"strVersao", filled("01.00.02", 8)}}},
    {"Tolvo_NumeroSerie",
     "out[20]",
     "Tolvo_NumeroSerie(strNumSerie);",
     {{"strNumSerie", filled("TV01", 20)}}},
    {"Tolvo_GrandeTotal",
     "out[18]",
     "Tolvo_GrandeTotal(strGrandeTotal);",
     {{"strGrandeTotal", filled("1234", 18)}}},
    {"Tolvo_NumeroSubstituicoesProprietario",
     "out[4]",
     "Tolvo_NumeroSubstituicoesProprietario(strNumProprietarios);",
     {{"strNumProprietarios", filled("1", 4)}}},
    {"Tolvo_DataHoraSoftwareBasico",
     "out[6],out[6]",
     "Tolvo_DataHoraSoftwareBasico(strDataSB, strHoraSB);",
     {{"strDataSB", filled("010124", 6)}, {"strHoraSB", filled("120000", 6)}}},
}};

class LeDadosECFTest : public OperationTest {
protected:
    // brand starts as "stale" so a test can see that the operation overwrites it even when the
    // library fails.
    std::string brand = "stale", model, firmware, serial, grandTotal, owners, date, time;

    // The library answers every query with the text of its data items.
    void scriptReplies() {
        for (const Step &s : kSteps) {
            // n counts the out positions of one function from 0, so step 5 scripts positions 0 and
            // 1 for the date and the time.
            int n = 0;
            for (const auto &item : s.items)
                lib.setOutText(s.function, n++, untilZero(item.second));
        }
    }
    // Keeps the text before the first NUL; without one, find gives npos and substr returns the
    // whole string.
    static std::string untilZero(const std::string &s) { return s.substr(0, s.find('\0')); }
    int32_t run() { return DG::LeDadosECF(brand, model, firmware, serial, grandTotal, owners, date, time); }

    // The record of step i with its result, then whatever CheckResult adds for that result.
    static std::string stepRecords(size_t i, int32_t result) {
        // Joins the items as name=value lines separated by "\n", so step 5 gives "strDataSB=" plus
        // 6 characters, a newline, then "strHoraSB=" plus 6; the data is built for every result
        // and handed to record as is.
        std::string data;
        for (const auto &[name, value] : kSteps[i].items)
            data += (data.empty() ? "" : "\n") + std::string(name) + "=" + value;
        // A result of 0 adds silentErrorQueryRecord(), and every result adds statusRecord(),
        // matching the status check that follows each step.
        return record(kSteps[i].call, result, data) + (result == 0 ? silentErrorQueryRecord() : "") +
               statusRecord();
    }
};

TEST_F(LeDadosECFTest, SixQueriesEachRecordedAndChecked) {
    scriptReplies();
    EXPECT_EQ(run(), 1);
    std::vector<std::string> names, args;
    // Status checks interleave with the six queries, so they are dropped here and counted
    // separately below, leaving names and args to match kSteps index by index.
    for (const auto &c : lib.calls)
        if (c.name != "Tolvo_VerificaEstadoImpressora") {
            names.push_back(c.name);
            args.push_back(c.summary());
        }
    std::string expected;
    for (size_t i = 0; i < kSteps.size(); ++i) {
        EXPECT_EQ(names.at(i), kSteps[i].function);
        EXPECT_EQ(args.at(i), kSteps[i].args) << kSteps[i].function;
        expected += stepRecords(i, 1);
    }
    EXPECT_EQ(records(), expected);
    // One status check per step; each adds a status line and no error box when the library
    // succeeds.
    EXPECT_EQ(lib.count("Tolvo_VerificaEstadoImpressora"), 6);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(ui.statuses.size(), 6u);

    // want picks the eight expected outputs by hand from the nine scripted items, skipping index 2
    // of step 0.
    const std::vector<std::string> outs{brand, model, firmware, serial, grandTotal, owners, date, time};
    const std::vector<std::string> want{kSteps[0].items[0].second, kSteps[0].items[1].second,
                                        kSteps[1].items[0].second, kSteps[2].items[0].second,
                                        kSteps[3].items[0].second, kSteps[4].items[0].second,
                                        kSteps[5].items[0].second, kSteps[5].items[1].second};
    EXPECT_EQ(outs, want) << "the printer type is recorded but not handed back";
}

TEST_F(LeDadosECFTest, EveryStepRunsAfterFailuresAndTheLastResultIsReturned) {
    // Step 1 fails with 0 and step 3 with -2, yet all six steps run and the value returned is step
    // 5's 1, not the first failure.
    const std::array<int32_t, 6> results{1, 0, 1, -2, 1, 1};
    for (size_t i = 0; i < kSteps.size(); ++i)
        lib.setResult(kSteps[i].function, results[i]);
    lib.setResult("Tolvo_RetornoImpressora", 0); // the error text cannot be read either
    scriptReplies();

    EXPECT_EQ(run(), 1);
    std::string expected;
    for (size_t i = 0; i < kSteps.size(); ++i)
        expected += stepRecords(i, results[i]);
    EXPECT_EQ(records(), expected);
    // Only the two failing steps add a box: step 1's 0 gives the generic communication message and
    // -2 gives its number and text, both converted to CP1252 as the UI receives them.
    EXPECT_EQ(ui.errors, (std::vector<std::string>{base::utf8ToCp1252("Erro na comunicação."),
                                                   base::utf8ToCp1252("Erro Nº -2 - Parâmetro inválido")}));
}

TEST_F(LeDadosECFTest, PrinterOffGivesSixErrorBoxesAndTheLastFailure) {
    for (const Step &s : kSteps)
        lib.setResult(s.function, -5);
    // The status check fails too, so no step adds a status line and each step adds exactly one
    // error box.
    lib.setResult("Tolvo_VerificaEstadoImpressora", -5);

    EXPECT_EQ(run(), -5);
    const std::string box = base::utf8ToCp1252("Erro Nº -5 - Erro ao abrir a porta de comunicação");
    EXPECT_EQ(ui.errors, std::vector<std::string>(6, box));
    EXPECT_TRUE(ui.statuses.empty());
    std::vector<std::string> expectedNames;
    for (const Step &s : kSteps) {
        expectedNames.push_back(s.function);
        expectedNames.push_back("Tolvo_VerificaEstadoImpressora");
    }
    // Twelve calls, each query followed by its status check; a -5 result makes no extra query for
    // the error text.
    EXPECT_EQ(lib.names(), expectedNames);
    EXPECT_EQ(brand, std::string(15, ' ')) << "every out-text starts as spaces";
    EXPECT_EQ(time, std::string(6, ' '));
}

// One reply of Tolvo_ExecutaLeitura with its result and the date DataReducao should extract; name
// becomes the instance's suffix.
struct DateCase {
    const char *name;
    int32_t result;
    const char *reply; // nullptr: the library writes nothing
    std::string date;
};

void PrintTo(const DateCase &c, std::ostream *os) {
    *os << c.name;
}

class DataReducaoTest : public OperationTest, public ::testing::WithParamInterface<DateCase> {};

// DataReducao reads through Tolvo_ExecutaLeitura into a 4096-character buffer and cuts trailing
// blanks. It then takes at most 10 characters starting two past the first '='. For
// DataReducao[7]="12/03/2024" that skips '=' and the opening quote, and the limit drops the
// closing one. With no '=' the read starts at the second character, so X12/03/2024YZ gives
// 12/03/2024, and a start at or past the end gives an empty date.
TEST_P(DataReducaoTest, DateIsReadTwoCharactersAfterTheFirstEquals) {
    const DateCase &c = GetParam();
    lib.setResult("Tolvo_ExecutaLeitura", c.result);
    if (c.reply)
        lib.setOutText("Tolvo_ExecutaLeitura", 0, c.reply);
    std::string date = "stale";

    EXPECT_EQ(DG::DataReducao(7, date), c.result);
    EXPECT_EQ(date, c.date);
    ASSERT_EQ(lib.names(), std::vector<std::string>{"Tolvo_ExecutaLeitura"});
    // Strings appear quoted with their inner quotes unescaped, and the reply buffer as out[4096].
    EXPECT_EQ(lib.calls[0].summary(), R"("LeData","NomeData="DataReducao[7]"",out[4096])");
    // The record is made under the name Tolvo_DataReducao with CRZ and strData, not under the
    // library entry that was actually called.
    EXPECT_EQ(records(), record("Tolvo_DataReducao(CRZ, strData);", c.result, "CRZ=7\nstrData=" + c.date));
}

const DateCase kDates[] = {
    {"Quoted", 1, R"(DataReducao[7]="12/03/2024")", "12/03/2024"},
    {"NoEquals", 1, "X12/03/2024YZ", "12/03/2024"},
    {"TrailingBlanksCutFirst", 1, "NomeData=\"1/3/24  ", "1/3/24"},
    {"NothingAfterEquals", 1, "NomeData=", ""},
    {"OneCharacterAfterEquals", 1, "NomeData=\"", ""},
    {"FailedReadingWritesNothing", 0, nullptr, ""},
};

INSTANTIATE_TEST_SUITE_P(Replies, DataReducaoTest, ::testing::ValuesIn(kDates),
                         [](const auto &info) { return std::string(info.param.name); });

// Only modes 0 and 1 map to library calls (see the queries table); 2 and -1 return 0 with no call
// and no log file for the current time.
TEST_F(CompositeTest, UnknownTotalizationModeCallsNothingAndRecordsNothing) {
    for (int32_t mode : {2, -1}) {
        EXPECT_EQ(DG::ProgramaFormaTotalizacao(mode), 0);
    }
    EXPECT_TRUE(lib.calls.empty());
    EXPECT_FALSE(std::filesystem::exists(gateway::logFileName(gateway::logNow())));
}

// bits[i] is the expected value of the i-th flag output of FlagsFiscaisStr; bits 4 and 6 of the
// reply have no output.
struct FlagsCase {
    const char *reply;
    std::array<bool, 6> bits; // bits 0, 1, 2, 3, 5, 7
};

void PrintTo(const FlagsCase &c, std::ostream *os) {
    *os << "reply \"" << c.reply << '"';
}

class FlagsFiscaisTest : public OperationTest, public ::testing::WithParamInterface<FlagsCase> {
protected:
    std::array<bool, 6> run(int32_t expectedResult) {
        // Every flag starts true, so a false result proves the operation wrote it.
        bool b0 = true, b1 = true, b2 = true, b3 = true, b5 = true, b7 = true;
        EXPECT_EQ(DG::FlagsFiscaisStr(b0, b1, b2, b3, b5, b7), expectedResult);
        return {b0, b1, b2, b3, b5, b7};
    }
};

// The reply is parsed as a decimal number and six of its bits are handed out. "160" is 128+32,
// setting bits 7 and 5, while "80" is 64+16, which sets only unreported bits. "999" also has bits
// above 7, which are ignored, and leaves bit 3 clear. " 12" shows a leading blank is accepted.
TEST_P(FlagsFiscaisTest, DecimalReplyGivesSixOfTheEightBits) {
    const FlagsCase &c = GetParam();
    lib.setOutText("Tolvo_FlagsFiscaisStr", 0, c.reply);
    EXPECT_EQ(run(1), c.bits);
    EXPECT_EQ(lib.last("Tolvo_FlagsFiscaisStr")->summary(), "out[3]");
    EXPECT_EQ(records(), record("Tolvo_FlagsFiscaisStr(strFlag);", 1, "strFlag=" + filled(c.reply, 3)));
}

INSTANTIATE_TEST_SUITE_P(Replies, FlagsFiscaisTest,
                         ::testing::Values(FlagsCase{"4", {false, false, true, false, false, false}},
                                           FlagsCase{"160", {false, false, false, false, true, true}},
                                           FlagsCase{"0", {false, false, false, false, false, false}},
                                           FlagsCase{"80", {false, false, false, false, false, false}},
                                           FlagsCase{"255", {true, true, true, true, true, true}},
                                           FlagsCase{"999", {true, true, true, false, true, true}},
                                           FlagsCase{" 12", {false, false, true, true, false, false}}));

// On a result of 0 all six flags are cleared although the fake still supplies "255", and the
// record carries no data.
TEST_F(CompositeTest, FailedFlagsQueryClearsEveryFlag) {
    lib.setResult("Tolvo_FlagsFiscaisStr", 0);
    lib.setOutText("Tolvo_FlagsFiscaisStr", 0, "255");
    bool b0 = true, b1 = true, b2 = true, b3 = true, b5 = true, b7 = true;
    EXPECT_EQ(DG::FlagsFiscaisStr(b0, b1, b2, b3, b5, b7), 0);
    EXPECT_FALSE(b0 || b1 || b2 || b3 || b5 || b7);
    EXPECT_EQ(records(), record("Tolvo_FlagsFiscaisStr(strFlag);", 0));
}

// A reply that is not an integer makes the conversion throw base::ConvertError out of
// FlagsFiscaisStr after the library call and before anything is recorded, so no log file appears;
// an empty reply throws as well.
TEST_F(CompositeTest, FlagsThatAreNotANumberRaiseBeforeAnythingIsRecorded) {
    for (const std::string reply : {"ab", "4x", ""}) {
        lib.setOutText("Tolvo_FlagsFiscaisStr", 0, reply);
        bool b0, b1, b2, b3, b5, b7;
        try {
            DG::FlagsFiscaisStr(b0, b1, b2, b3, b5, b7);
            ADD_FAILURE() << "no error for '" << reply << "'";
        } catch (const base::ConvertError &e) {
            EXPECT_EQ(std::string(e.what()), "'" + reply + "' is not a valid integer value");
        }
    }
    EXPECT_EQ(lib.count("Tolvo_FlagsFiscaisStr"), 3);
    EXPECT_FALSE(std::filesystem::exists(gateway::logFileName(gateway::logNow())));
}

} // namespace
