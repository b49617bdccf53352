// Typing in every dialog as the operator does: the edit that has the focus when a dialog opens
// has its default selected, so the first key replaces it; Tab leaves every memo, and no tab
// character gets into one.
#include "dialogs/coupon/UVendeItem.h"
#include "tests/dialogs/keys/EveryDialog.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <set>

namespace {

using namespace keys;

void typeText(QWidget *w, const QString &text) {
    for (QChar c : text) {
        QKeyEvent down(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &down);
    }
}

// Whatever the first edit of a dialog, where the operator types first (on opening, or by Tab
// from where the dialog opens), its default is replaced by what is typed.
struct FirstEdit {
    const char *dialog, *edit, *typed, *after;
};
const FirstEdit kFirstEdits[] = {
    {"TfrmVendeItem", "edtCodProduto", "X", "X"},              // was "1234567890123X"
    {"TfrmAllCupom", "edtNumItem", "3", "3"},                  // was "13": thirteen items sold
    {"TfrmImprimeCheque", "cbxBancos", "237", "237"},          // the bank list's own edit, not "Bancos237"
    {"TfrmRelatoriosSintegra", "updContador", "2025", "2025"}, // an up-down's number, reached by Tab
};

QString shownText(QWidget *w) {
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        return s->text();
    return "?";
}

TEST_F(EveryDialog, TypingReplacesTheDefaultInEachDialogsFirstEdit) {
    std::set<std::string> reached;
    forEachDialog([&](QDialog &d) {
        const std::string dialog = d.metaObject()->className();
        // Wherever a dialog opens on an edit, its whole text is selected.
        auto *opening = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (opening && d.isAncestorOf(opening)) {
            EXPECT_EQ(opening->selectedText(), opening->text())
                << dialog << " " << opening->objectName().toStdString();
        }
        for (const FirstEdit &c : kFirstEdits) {
            if (dialog != c.dialog)
                continue;
            SCOPED_TRACE(dialog + " " + c.edit);
            auto *target = d.findChild<QWidget *>(c.edit);
            ASSERT_NE(target, nullptr);
            const QString before = shownText(target);
            ASSERT_FALSE(before.isEmpty()) << "a default to type over";
            // The operator tabs from where the dialog opens to the edit.
            for (int i = 0; i < 30 && QApplication::focusWidget() != target &&
                            !target->isAncestorOf(QApplication::focusWidget());
                 ++i) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
                QApplication::sendEvent(QApplication::focusWidget(), &tab);
            }
            QWidget *typingIn = QApplication::focusWidget();
            ASSERT_TRUE(typingIn == target || target->isAncestorOf(typingIn)) << "reached by Tab";
            typeText(typingIn, c.typed);
            EXPECT_EQ(shownText(target), c.after) << "over " << before.toStdString();
            reached.insert(dialog);
        }
    });
    for (const FirstEdit &c : kFirstEdits)
        EXPECT_TRUE(reached.count(c.dialog)) << c.dialog;
}

// What the operator in the issue did: typed over the product code and sold the item.
TEST_F(EveryDialog, TheTypedCodeIsWhatThePrinterGets) {
    TfrmVendeItem d(nullptr);
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    typeText(QApplication::focusWidget(), "X");
    d.btnVenderItem->click();
    ASSERT_NE(lib.last("Tolvo_VendeItem"), nullptr);
    EXPECT_EQ(lib.last("Tolvo_VendeItem")->args[0].text, "X");
}

TEST_F(EveryDialog, TabLeavesEveryMemo) {
    std::set<std::string> memos;
    forEachDialog([&](QDialog &d) {
        const std::string dialog = d.metaObject()->className();
        for (auto *memo : d.findChildren<QPlainTextEdit *>()) {
            if (!memo->isVisible() || !memo->isEnabled())
                continue;
            SCOPED_TRACE(dialog + " " + memo->objectName().toStdString());
            memos.insert(memo->objectName().toStdString());
            const QString before = memo->toPlainText();
            for (int key : {Qt::Key_Tab, Qt::Key_Backtab}) {
                memo->setFocus(Qt::MouseFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), memo);
                QKeyEvent down(QEvent::KeyPress, key, key == Qt::Key_Tab ? Qt::NoModifier : Qt::ShiftModifier,
                               "\t");
                QApplication::sendEvent(memo, &down);
                EXPECT_NE(QApplication::focusWidget(), memo) << key;
                EXPECT_EQ(memo->toPlainText(), before) << key;
            }
        }
    });
    for (const char *named : {"mmTexto", "mmLogOperacoes", "mmTextoLivre", "mmTextoRelatorio"})
        EXPECT_TRUE(memos.count(named)) << named;
}

} // namespace
