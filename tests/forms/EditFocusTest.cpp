// How an edit takes the focus: entered, it selects its whole text so that typing replaces it;
// clicked, it keeps the caret where the click fell; coming back to its window it keeps what
// was selected. A memo lets Tab go on to the next control.
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Only key presses are sent, each with the character's code as the key and the character as its
// text. That is enough for a line edit to insert it. sendEvent delivers straight to the widget
// given, whatever holds the focus, so callers must pass the widget that really takes the keys.
void typeText(QWidget *w, const QString &text) {
    for (QChar c : text) {
        QKeyEvent down(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &down);
    }
}

// Delivers a synthetic FocusIn with the given reason straight to the widget, without moving
// QApplication's focus, so only the edit's reaction to the reason itself is observed.
void focusIn(QWidget *w, Qt::FocusReason reason) {
    QFocusEvent in(QEvent::FocusIn, reason);
    QApplication::sendEvent(w, &in);
}

// Members are built in declaration order, which gives the default tab order first, second, count,
// memo, last. The Tab cases below rely on it: Tab leaves memo for last, Backtab leaves it for
// count. The dialog is declared first, so it exists before the controls it parents and deletes
// them.
struct Form {
    QDialog dialog;
    QLineEdit *first = new QLineEdit("1234567890123", &dialog);
    QLineEdit *second = new QLineEdit("Produto de Venda", &dialog);
    QSpinBox *count = new QSpinBox(&dialog);
    QPlainTextEdit *memo = new QPlainTextEdit("Obrigado e volte sempre!", &dialog);
    QLineEdit *last = new QLineEdit("01", &dialog);
    Form() {
        auto *layout = new QVBoxLayout(&dialog);
        for (QWidget *w : std::initializer_list<QWidget *>{first, second, count, memo, last})
            layout->addWidget(w);
        // A starting value of 12 lets the spin box test tell that typing "3" replaced the number
        // rather than adding to it.
        count->setValue(12);
        dialog.show();
        dialog.activateWindow();
        // The show and activation events must be handled before any focus check; without this the
        // focus widget may still be null.
        QApplication::processEvents();
    }
};

TEST(EditFocusTest, TheEditFocusedAtOpeningHasItsTextSelected) {
    Form f;
    ASSERT_EQ(QApplication::focusWidget(), f.first);
    EXPECT_EQ(f.first->selectedText(), "1234567890123");
    typeText(f.first, "X");
    EXPECT_EQ(f.first->text(), "X") << "typing replaces the default";
}

// Keyboard reasons and OtherFocusReason select the whole text. Mouse, window activation, popup and
// menu bar keep the caret where it was. Each case builds a fresh Form so that no earlier focus or
// selection carries over.
TEST(EditFocusTest, EnteringSelectsAClickKeepsTheCaretReturningKeepsTheSelection) {
    const struct {
        Qt::FocusReason reason;
        bool selects;
    } cases[] = {
        {Qt::TabFocusReason, true},    {Qt::BacktabFocusReason, true},  {Qt::ShortcutFocusReason, true},
        {Qt::OtherFocusReason, true},  {Qt::MouseFocusReason, false},   {Qt::ActiveWindowFocusReason, false},
        {Qt::PopupFocusReason, false}, {Qt::MenuBarFocusReason, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        Form f;
        // The caret is set off position 0 so that a kept caret can be told apart from one reset by
        // the focus change.
        f.second->setCursorPosition(3);
        focusIn(f.second, c.reason);
        EXPECT_EQ(f.second->hasSelectedText(), c.selects);
        if (c.selects)
            EXPECT_EQ(f.second->selectedText(), "Produto de Venda");
        else
            EXPECT_EQ(f.second->cursorPosition(), 3) << "the caret stays";
    }
}

TEST(EditFocusTest, AClickPlacesTheCaretWithoutSelecting) {
    Form f;
    // x = 3 falls in the edit's left margin, so the click must place the caret at 0.
    const QPoint at(3, f.second->height() / 2); // before the first letter
    QMouseEvent press(QEvent::MouseButtonPress, at, f.second->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, f.second->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent skips the window system, so the focus that a real click would give is set by hand
    // before the press arrives.
    f.second->setFocus(Qt::MouseFocusReason); // what the window system does for the click
    QApplication::sendEvent(f.second, &press);
    QApplication::sendEvent(f.second, &release);
    ASSERT_EQ(QApplication::focusWidget(), f.second);
    EXPECT_FALSE(f.second->hasSelectedText());
    EXPECT_EQ(f.second->cursorPosition(), 0);
    // The typed text lands before the old text, which shows that no selection swallowed it.
    typeText(f.second, "Novo ");
    EXPECT_EQ(f.second->text(), "Novo Produto de Venda");
}

TEST(EditFocusTest, AnUpDownSelectsItsNumberToo) {
    Form f;
    f.count->setFocus(Qt::OtherFocusReason);
    // A spin box hands its focus to its inner line edit, so the keys go to the focus widget. A
    // value of 3 means that 12 was selected and replaced.
    typeText(QApplication::focusWidget(), "3");
    EXPECT_EQ(f.count->value(), 3);
}

TEST(EditFocusTest, TabAndShiftTabLeaveAMemoAndTypeNothingInIt) {
    Form f;
    const struct {
        int key;
        Qt::KeyboardModifiers held;
        QWidget *next;
    } cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, f.last},
        {Qt::Key_Backtab, Qt::ShiftModifier, f.count},
    };
    for (const auto &c : cases) {
        f.memo->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), f.memo);
        // The key event carries "\t" as its text, so a memo that took it would insert a tab; the
        // unchanged text proves it did not.
        QKeyEvent down(QEvent::KeyPress, c.key, c.held, "\t");
        QApplication::sendEvent(f.memo, &down);
        EXPECT_EQ(f.memo->toPlainText(), "Obrigado e volte sempre!");
        EXPECT_NE(QApplication::focusWidget(), f.memo);
        // The focus may land on a child of the target, such as the spin box's inner edit, hence
        // the ancestor check.
        EXPECT_TRUE(c.next->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == c.next)
            << c.key;
    }
}

} // namespace
