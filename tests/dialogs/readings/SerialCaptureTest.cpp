/*
 * Tests how raw capture bytes become memo lines, and how ShowSerialCapture and the X reading feed
 * the capture file into a memo. Bytes are cut into lines at line feeds and at 48 characters, and
 * ESC and the byte after it are dropped. Carriage returns stay in the stored line but are hidden
 * in the shown text. A random round trip compares CaptureIndex with the byte-by-byte rule from the
 * test support. Fixture tests check that captures always append and that a missing file shows a
 * box.
 */
#include "dialogs/readings/SerialCapture.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/readings/CaptureMemo.h"
#include "dialogs/readings/ULeituraX.h"
#include "tests/dialogs/readings/CaptureFile.h"
#include "tests/support/CaptureRule.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <random>

namespace {

using dialogs::CaptureMemo;
using Lines = std::vector<std::string>;

// The capture's lines as the memo holds them, the bytes of each.
Lines captureLines(const std::string &bytes) {
    // A memo that is never shown is enough here. index() gives each line's stored bytes, carriage
    // returns included.
    CaptureMemo memo;
    memo.appendCapture(bytes);
    Lines lines;
    for (size_t i = 0; i < memo.index().lineCount(); ++i)
        lines.emplace_back(memo.index().line(i));
    return lines;
}

TEST(CaptureLines, BytesToMemoLines) {
    const std::string x48(48, 'x'), y60(60, 'y'), half(24, 'h');
    const struct {
        const char *name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"two lines", "ABC\nDEF\n", {"ABC", "DEF"}},
        {"60 characters wrap at 48", y60 + "\n", {std::string(48, 'y'), std::string(12, 'y')}},
        {"exactly 48, then its line feed gives an empty line", x48 + "\n", {x48, ""}},
        {"96 without a line feed: two full lines, no empty one", x48 + x48, {x48, x48}},
        {"ESC and its byte are dropped",
         "AB\x1b"
         "ECD\n",
         {"ABCD"}},
        {"ESC takes no column",
         half +
             "\x1b"
             "E" +
             half + "\n",
         {half + half, ""}},
        {"ESC swallows a line feed after it", "AB\x1b\nCD\n", {"ABCD"}},
        {"ESC as the last byte ends the scan", "ABC\n\x1b", {"ABC"}},
        {"a carriage return stays and counts",
         std::string(47, 'c') + "\r\nD\n",
         {std::string(47, 'c') + "\r", "", "D"}},
        {"CR before LF at the end of a short line", "ABC\r\nDEF\n", {"ABC\r", "DEF"}},
        {"empty capture", "", {}},
        {"an empty line in the middle", "A\n\nB\n", {"A", "", "B"}},
        {"the last line without a line feed is kept", "ABC\nDE", {"ABC", "DE"}},
        {"a lone short line is kept", "Z", {"Z"}},
        {"the tail after a 48 wrap is kept", x48 + "tail", {x48, "tail"}},
        {"cp1252 bytes pass unchanged", "Redu\xe7\xe3o\n", {"Redu\xe7\xe3o"}},
    };
    // Worked cases: 60 y's give 48 and 12. Exactly 48 x's fill a line, so the line feed that
    // follows ends an empty one. 24 + ESC E + 24 makes exactly 48, so its line feed also yields an
    // empty line. 47 c's plus the CR also reach 48 before the LF.
    for (const auto &c : cases)
        EXPECT_EQ(captureLines(c.bytes), c.lines) << c.name;
}

TEST(CaptureLines, ShownAsTheLinesWithoutTheirCarriageReturns) {
    CaptureMemo memo;
    memo.appendCapture("AB\rCD\r\nEF\r\n\nREDU\xc7\xc3O\n");
    // The lone CR joins "AB" and "CD" instead of breaking the line, and the empty third line is
    // kept, giving four lines.
    ASSERT_EQ(memo.lineCount(), 4);
    EXPECT_EQ(memo.line(0), "ABCD");
    EXPECT_EQ(memo.line(2), "");
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("ABCD\nEF\n\nREDUÇÃO"));
}

TEST(CaptureLines, SuccessiveCapturesEachStartALine) {
    CaptureMemo memo;
    memo.appendCapture("ABC");
    memo.appendCapture(std::string(50, 'x'));
    memo.appendCapture("");
    memo.appendCapture("\x1b");
    memo.appendCapture("DEF\n");
    // Every append starts a new line, even after a capture without a line feed. 50 x's wrap into
    // 48 and 2, while the empty and ESC-only captures add no line.
    EXPECT_EQ(memo.toPlainText(), QString("ABC\n") + QString(48, 'x') + "\nxx\nDEF");
}

// The memo's cutting moves whole runs; the rule, followed byte by byte, holds it to account.
Lines cutByteByByte(const std::string &bytes) {
    std::string tail;
    // The rule returns the finished lines and leaves any unfinished bytes in tail. The tail is
    // added as a last line, as the memo keeps it.
    Lines lines = testsupport::cutCaptureByRule(bytes, &tail);
    if (!tail.empty())
        lines.push_back(tail);
    return lines;
}

TEST(CaptureLines, AsTheRuleCutsThemByteByByte) {
    // The fixed seed 19 makes all 3000 rounds repeat exactly on every run.
    std::mt19937 random(19);
    // The line feed is listed twice, so it is drawn twice as often as the other specials.
    const char special[] = {'\n', '\n', '\x1b', '\r', '\xe7', ' '};
    for (int round = 0; round < 3000; ++round) {
        // From dense to sparse specials, so that full lines meet line feeds and ESC at every column.
        const unsigned sparse = 2u << (round % 6);
        std::string bytes(random() % 400, 'x');
        for (char &c : bytes)
            if (random() % sparse == 0)
                c = special[random() % sizeof special];
        dialogs::CaptureIndex index;
        index.append(bytes);
        Lines lines;
        for (size_t i = 0; i < index.lineCount(); ++i)
            lines.emplace_back(index.line(i));
        // ASSERT stops at the first mismatch, and the message names the round so it can be
        // replayed.
        ASSERT_EQ(lines, cutByteByByte(bytes)) << "round " << round;
    }
}

TEST(CaptureLines, NoLineIsWiderThanThePaper) {
    std::string bytes;
    for (int i = 0; i < 500; ++i)
        bytes += std::string(size_t(i % 130), char('a' + i % 26)) + (i % 7 ? "\n"
                                                                           : "\x1b"
                                                                             "E");
    // The lines run up to 129 characters, and some end in ESC E instead of a line feed; every one
    // must still wrap to at most 48 bytes.
    for (const std::string &line : captureLines(bytes))
        EXPECT_LE(line.size(), 48u);
}

class SerialCapture : public capturetest::CaptureFixture {};

TEST_F(SerialCapture, AppendsToWhatTheMemoHolds) {
    CaptureMemo memo;
    writeCapture("ABC\nDEF\n");
    // Returns true once the file was read. The first capture into an empty memo adds no leading
    // empty line.
    EXPECT_TRUE(dialogs::ShowSerialCapture(&memo));
    EXPECT_EQ(memo.toPlainText(), "ABC\nDEF") << "no empty line before the first";
    writeCapture("GHI\nJK");
    EXPECT_TRUE(dialogs::ShowSerialCapture(&memo));
    EXPECT_EQ(memo.toPlainText(), "ABC\nDEF\nGHI\nJK") << "never cleared; the tail is the last line";
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(lib.calls.empty()) << "reading the capture is no library call";
}

// The memo's own appending once dropped a capture that was one empty line.
TEST_F(SerialCapture, AnEmptyLineIsALineToo) {
    CaptureMemo memo;
    writeCapture("\n");
    EXPECT_TRUE(dialogs::ShowSerialCapture(&memo));
    // A capture of a lone line feed adds one empty line, so three captures give three lines.
    EXPECT_EQ(memo.lineCount(), 1);
    writeCapture("\n");
    dialogs::ShowSerialCapture(&memo);
    writeCapture("ABC\n");
    dialogs::ShowSerialCapture(&memo);
    EXPECT_EQ(memo.lineCount(), 3);
    EXPECT_EQ(memo.toPlainText(), "\n\nABC");
}

TEST_F(SerialCapture, EmptyOrMissingFile) {
    CaptureMemo memo;
    memo.appendCapture("kept");
    writeCapture("");
    // An empty file still reads successfully and changes nothing.
    EXPECT_TRUE(dialogs::ShowSerialCapture(&memo));
    EXPECT_EQ(memo.toPlainText(), "kept");
    EXPECT_TRUE(boxes.boxes.empty());

    removeCapture();
    // A missing file returns false and shows one DemoZel box with no icon, and the memo keeps its
    // text.
    EXPECT_FALSE(dialogs::ShowSerialCapture(&memo));
    EXPECT_EQ(memo.toPlainText(), "kept");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "DemoZel");
    EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8("O arquivo de retorno não pôde ser aberto"));
    EXPECT_EQ(boxes.boxes[0].icon, forms::BoxIcon::None);
}

TEST_F(SerialCapture, CarriageReturnsBreakNoMemoLine) {
    CaptureMemo memo;
    writeCapture("AB\rCD\r\nEF\r");
    dialogs::ShowSerialCapture(&memo);
    // The lone CRs join their neighbours, so "AB\rCD\r\nEF\r" shows as the two lines ABCD and EF.
    EXPECT_EQ(memo.lineCount(), 2);
    EXPECT_EQ(memo.toPlainText(), "ABCD\nEF");
}

TEST_F(SerialCapture, AccentsAreShownAsTheyWerePrinted) {
    CaptureMemo memo;
    writeCapture("REDU\xc7\xc3O Z\n");
    dialogs::ShowSerialCapture(&memo);
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("REDUÇÃO Z"));
}

// The X reading: the capture is read only after a serial reading that succeeded.
TEST_F(SerialCapture, XReadingByDestination) {
    const struct {
        const char *name;
        int destination;
        int32_t result;
        const char *function;
        QString memo;
        std::vector<QString> boxes;
    } cases[] = {
        {"printer: the capture is never touched", 0, 1, "Tolvo_LeituraX", "", {success()}},
        {"serial: the capture follows", 1, 1, "Tolvo_LeituraXSerial", "LEITURA X\nFIM", {success()}},
        {"serial refused: no capture, no success", 1, -2, "Tolvo_LeituraXSerial", "", {invalid()}},
        {"printer refused",
         0,
         -5,
         "Tolvo_LeituraX",
         "",
         {QString::fromUtf8("Erro Nº -5 - Erro ao abrir a porta de comunicação")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeCapture("LEITURA X\nFIM\n");
        TFrmLeituraX d(nullptr);
        d.rgDestino->setItemIndex(c.destination);
        lib.clear();
        boxes.clear();
        // The result is put back to 1 after the click, so a failing result never carries over to a
        // later case that uses the same function.
        lib.setResult(c.function, c.result);
        d.Button1->click();
        lib.setResult(c.function, 1);
        ASSERT_FALSE(lib.calls.empty());
        EXPECT_EQ(lib.calls[0].name, c.function);
        // The X reading takes no arguments in either form.
        EXPECT_EQ(lib.calls[0].args.size(), 0u);
        EXPECT_EQ(d.Memo1->toPlainText(), c.memo);
        EXPECT_EQ(boxes.texts(), c.boxes);
        // Exactly one status query follows each click, on success and on failure alike.
        EXPECT_EQ(lib.count("Tolvo_VerificaEstadoImpressora"), 1) << "through CheckResult";
    }
}

TEST_F(SerialCapture, XReadingWithoutACaptureFileShowsNoSuccess) {
    removeCapture();
    TFrmLeituraX d(nullptr);
    d.rgDestino->setItemIndex(1);
    // The serial reading succeeds but finds no capture, so only the file error box appears and no
    // success box follows.
    d.Button1->click();
    EXPECT_EQ(boxes.texts(),
              std::vector<QString>{QString::fromUtf8("O arquivo de retorno não pôde ser aberto")});
}

TEST_F(SerialCapture, EnterInTheMemoRunsNoReading) {
    TFrmLeituraX d(nullptr);
    d.show();
    d.Memo1->setFocus();
    lib.clear();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(d.Memo1, &enter);
    // The memo accepts the Return itself, and no library call follows it.
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(lib.calls.empty());
}

TEST_F(SerialCapture, XReadingsAccumulateInOneOpening) {
    TFrmLeituraX d(nullptr);
    d.rgDestino->setItemIndex(1);
    writeCapture("PRIMEIRA\n");
    d.Button1->click();
    writeCapture("SEGUNDA\n");
    d.Button1->click();
    EXPECT_EQ(d.Memo1->toPlainText(), "PRIMEIRA\nSEGUNDA");
    // A capture of a lone line feed adds an empty line between SEGUNDA and TERCEIRA.
    writeCapture("\n");
    d.Button1->click();
    writeCapture("TERCEIRA\n");
    d.Button1->click();
    EXPECT_EQ(d.Memo1->toPlainText(), "PRIMEIRA\nSEGUNDA\n\nTERCEIRA") << "the empty capture kept its line";
}

} // namespace
