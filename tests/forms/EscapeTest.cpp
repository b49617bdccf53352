// Escape keeps the program's dialogs open; a message box and a combo box's list still close
// with it (the dialogs themselves, every control of each, are in the keys test).
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

void escape(QWidget *w) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
    QApplication::sendEvent(w, &down);
}

TEST(EscapeTest, ClosesNoDialogButMessageBoxesAndListsClose) {
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    auto *combo = new QComboBox(&dialog);
    combo->addItems({"01", "02"});
    dialog.show();
    edit->setFocus();
    escape(edit);
    EXPECT_TRUE(dialog.isVisible()) << "from an edit";
    escape(&dialog);
    EXPECT_TRUE(dialog.isVisible()) << "at the dialog itself";

    combo->showPopup();
    QWidget *list = combo->view()->window();
    ASSERT_TRUE(list->isVisible());
    escape(combo->view());
    EXPECT_FALSE(list->isVisible()) << "the list closes";
    EXPECT_TRUE(dialog.isVisible());

    QMessageBox box(QMessageBox::Information, "DemoZel", "texto", QMessageBox::Ok);
    box.show();
    escape(&box);
    EXPECT_FALSE(box.isVisible()) << "a message box closes";
}

} // namespace
