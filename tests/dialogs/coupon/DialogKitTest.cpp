#include "dialogs/DialogKit.h"
#include "dialogs/RadioGroup.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What the operator types or pastes into a memo, at the end of its text.
void typeAtEnd(QPlainTextEdit *m, const QString &text) {
    QTextCursor c = m->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(text);
}

TEST(MemoLimit, LineBreaksCountAsTheTwoCharactersTheLibraryGets) {
    const struct {
        const char *initial, *typed, *kept;
    } cases[] = {
        {"abc", "de", "abcde"},      // exactly at the limit
        {"abc", "defg", "abcde"},    // the overflow of what was typed is dropped
        {"abc", "\nd", "abc\n"},     // the break takes two of the five
        {"abcd", "\n", "abcd"},      // no room for a break
        {"", "ab\ncd\nef", "ab\nc"}, // a pasted block is cut to fit
        {"abcde", "x", "abcde"},     // full: nothing more gets in
    };
    for (const auto &c : cases) {
        QWidget parent;
        QPlainTextEdit *m = dialogs::memo(&parent, "mm", c.initial, 5);
        typeAtEnd(m, QString::fromUtf8(c.typed));
        EXPECT_EQ(m->toPlainText(), QString::fromUtf8(c.kept)) << c.initial << " + " << c.typed;
    }
}

TEST(MemoLimit, NoLimitKeepsEverything) {
    QWidget parent;
    QPlainTextEdit *m = dialogs::memo(&parent, "mm", "", 0);
    typeAtEnd(m, QString(1000, 'x'));
    EXPECT_EQ(m->toPlainText().size(), 1000);
}

TEST(RadioGroupTest, ChoicesExcludeEachOther) {
    QWidget parent;
    auto *rg = new dialogs::RadioGroup(&parent, "rg", "Tipo", {"Inteira", "Fracionada"}, 2);
    EXPECT_EQ(rg->itemIndex(), 0);
    rg->item(1)->click();
    EXPECT_EQ(rg->itemIndex(), 1);
    EXPECT_FALSE(rg->item(0)->isChecked());
    rg->setItemIndex(0);
    EXPECT_EQ(rg->itemIndex(), 0);
    auto *none = new dialogs::RadioGroup(&parent, "rg2", "", {"A", "B"}, 1, -1);
    EXPECT_EQ(none->itemIndex(), -1);
}

} // namespace
