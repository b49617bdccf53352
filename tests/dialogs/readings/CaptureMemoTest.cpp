// The capture memo as the operator uses it: keys, mouse, copying and where the view stands.
#include "dialogs/readings/CaptureMemo.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using dialogs::CaptureMemo;
using Pos = CaptureMemo::Position;

// Three lines, the second with an accent and a carriage return the printer sent.
const char *const kCapture = "LEITURA X\nREDU\xc7\xc3O Z\r\n\nTOTAL 12,50\n";

// Each test starts with a shown 420x200 memo holding kCapture and an empty clipboard. The memo is
// shown so that mouse points map onto a real viewport, and the clipboard is empty so copy checks
// see only what the test copied.
class CaptureMemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        memo.resize(420, 200);
        memo.show();
        memo.appendCapture(kCapture);
        QApplication::clipboard()->clear();
    }

    // Sends only a key press, with no release, straight to the memo. The text argument is needed
    // only for printable keys such as x.
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, modifiers, text);
        QApplication::sendEvent(&memo, &press);
    }
    // Copies through Ctrl+C and reads the clipboard back, so an empty result means nothing was
    // selected.
    QString copied() {
        key(Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text();
    }

    // The middle of the character boundary before column in line, in the viewport.
    QPoint pointAt(Pos p) const {
        const QFontMetricsF metrics(memo.font());
        // The line height is the font height plus any positive leading, rounded up. Every row
        // below is placed at a multiple of this height.
        const int height = int(std::ceil(metrics.height() + std::max<qreal>(0, metrics.leading())));
        const qreal x = 4 + metrics.horizontalAdvance(memo.line(p.line).left(p.column));
        const int top = memo.firstVisibleLine() == 0 ? 4 : 0; // a scrolled view has no top margin
        // Rows count from the first visible line, and half a row is added to land mid-row. For
        // example, {1, 4} in an unscrolled view has y = 4 + height + height/2 and x = 4 plus the
        // width of "REDU".
        return QPoint(int(std::lround(x)), top + (p.line - memo.firstVisibleLine()) * height + height / 2);
    }
    void mouse(QEvent::Type type, Pos p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPointF at = pointAt(p);
        // The left button counts as held on a press or double click and as released on a release,
        // as a real mouse reports it.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, memo.viewport()->mapToGlobal(at), Qt::LeftButton, held, modifiers);
        QApplication::sendEvent(memo.viewport(), &event);
    }
    void drag(Pos from, Pos to) {
        mouse(QEvent::MouseButtonPress, from);
        // The move event has no button of its own but holds the left one, which is what makes it a
        // drag rather than a hover.
        QMouseEvent move(QEvent::MouseMove, QPointF(pointAt(to)),
                         memo.viewport()->mapToGlobal(QPointF(pointAt(to))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(memo.viewport(), &move);
        mouse(QEvent::MouseButtonRelease, to);
    }

    CaptureMemo memo;
};

TEST_F(CaptureMemoTest, SelectAllAndCopyGiveTheShownText) {
    EXPECT_EQ(copied(), "") << "nothing selected, nothing copied";
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(memo.hasSelection());
    // The copy drops the carriage return and the final line feed of the capture but keeps the
    // accents.
    EXPECT_EQ(copied(), QString::fromUtf8("LEITURA X\nREDUÇÃO Z\n\nTOTAL 12,50"));
    memo.selectAll();
    memo.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), memo.toPlainText()) << "the same through the slots";
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::ControlModifier);
    // The clipboard is cleared after the slot copy, so the next check can only pass if Ctrl+Insert
    // copies again.
    QApplication::clipboard()->clear();
    QApplication::sendEvent(&memo, &insert);
    EXPECT_EQ(QApplication::clipboard()->text(), memo.toPlainText()) << "Ctrl+Insert copies too";
}

TEST_F(CaptureMemoTest, KeysMoveTheCaretAndShiftSelects) {
    const struct {
        const char *name;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
        Pos caret;
        QString selected;
    } cases[] = {
        {"Ctrl+End", {{Qt::Key_End, Qt::ControlModifier}}, {3, 11}, ""},
        {"Shift+Down twice from the start",
         {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}},
         {2, 0},
         QString::fromUtf8("LEITURA X\nREDUÇÃO Z\n")},
        {"Shift+End then Shift+Right crosses the line break",
         {{Qt::Key_End, Qt::ShiftModifier},
          {Qt::Key_Right, Qt::ShiftModifier},
          {Qt::Key_Right, Qt::ShiftModifier}},
         {1, 1},
         "LEITURA X\nR"},
        {"Down keeps the column across a shorter line",
         {{Qt::Key_End, Qt::NoModifier},
          {Qt::Key_Down, Qt::NoModifier},
          {Qt::Key_Down, Qt::NoModifier},
          {Qt::Key_Down, Qt::ShiftModifier}},
         {3, 9},
         "\nTOTAL 12,"},
        {"Ctrl+Shift+Right selects a word and the blank after it",
         {{Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}},
         {0, 8},
         "LEITURA "},
        {"Shift+Left at the start selects nothing", {{Qt::Key_Left, Qt::ShiftModifier}}, {0, 0}, ""},
        {"a plain move ends the selection",
         {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Right, Qt::NoModifier}},
         {1, 0},
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Selecting from a point to the same point places the caret at the start and clears any
        // selection left by the previous case.
        memo.select({0, 0}, {0, 0});
        for (const auto &[k, modifiers] : c.keys)
            key(k, modifiers);
        EXPECT_EQ(memo.caret(), c.caret);
        EXPECT_EQ(memo.selectedText(), c.selected);
    }
}

TEST_F(CaptureMemoTest, TheMouseSelectsAsInAMemo) {
    drag({0, 3}, {1, 4});
    EXPECT_EQ(memo.selectedText(), QString::fromUtf8("TURA X\nREDU"));
    // Shift+press extends from the existing anchor at {0, 3}, not from the caret.
    mouse(QEvent::MouseButtonPress, {3, 9}, Qt::ShiftModifier);
    mouse(QEvent::MouseButtonRelease, {3, 9}, Qt::ShiftModifier);
    EXPECT_EQ(memo.selectedText(), QString::fromUtf8("TURA X\nREDUÇÃO Z\n\nTOTAL 12,"))
        << "Shift+click extends";
    EXPECT_EQ(copied(), memo.selectedText());

    mouse(QEvent::MouseButtonPress, {1, 2});
    mouse(QEvent::MouseButtonRelease, {1, 2});
    EXPECT_FALSE(memo.hasSelection()) << "a click only places the caret";
    // The double click follows a press and release at the same point, as a real one would.
    mouse(QEvent::MouseButtonDblClick, {1, 2});
    EXPECT_EQ(memo.selectedText(), QString::fromUtf8("REDUÇÃO")) << "a double click takes the word";
    // A press right after the double click at the same place is taken as a third click.
    mouse(QEvent::MouseButtonPress, {1, 2});
    EXPECT_EQ(memo.selectedText(), QString::fromUtf8("REDUÇÃO Z\n")) << "a third click takes the line";
}

TEST_F(CaptureMemoTest, TheTextCannotBeTypedOver) {
    // Everything is selected first, so any editing key would replace or delete the whole text.
    memo.selectAll();
    for (int k : {Qt::Key_X, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return})
        key(k, Qt::NoModifier, k == Qt::Key_X ? "x" : "");
    // Ctrl+V must not paste over the selection either.
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("LEITURA X\nREDUÇÃO Z\n\nTOTAL 12,50"));
}

TEST(CaptureMemoView, FollowsTheEndOnlyWhenTheLastLineWasInSight) {
    std::string lines;
    for (int i = 0; i < 200; ++i)
        lines += "LINHA " + std::to_string(i) + "\n";

    CaptureMemo hidden;
    hidden.appendCapture(lines);
    EXPECT_EQ(hidden.firstVisibleLine(), 0) << "a memo not on screen stays at the top";

    CaptureMemo memo;
    memo.resize(420, 200);
    memo.show();
    memo.appendCapture(lines);
    QScrollBar *bar = memo.verticalScrollBar();
    EXPECT_GT(bar->maximum(), 150);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the first capture shows its end";
    EXPECT_EQ(memo.caret(), (Pos{199, 9})) << "the caret at the end stayed at the end";

    bar->setValue(10);
    const QPointF topEdge(6, 2); // a scrolled view shows a whole line at its very top
    QMouseEvent click(QEvent::MouseButtonPress, topEdge, memo.viewport()->mapToGlobal(topEdge),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &click);
    EXPECT_EQ(memo.caret(), (Pos{10, 0}));
    memo.appendCapture(lines);
    // Appending while scrolled up leaves the view where the operator left it; scrolled to the
    // bottom, the next append follows the end.
    EXPECT_EQ(bar->value(), 10) << "an operator reading further up is left there";
    bar->setValue(bar->maximum());
    memo.appendCapture(lines);
    EXPECT_EQ(bar->value(), bar->maximum());
    // Three appends of 200 lines each give 600 lines, and the last one is numbered 199 again.
    EXPECT_EQ(memo.lineCount(), 600);
    EXPECT_EQ(memo.line(599), "LINHA 199");
}

} // namespace
