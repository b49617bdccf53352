#include "desktop/QtLanguage.h"

#include "app/UDemoZel.h"
#include "forms/MessageBoxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

// The exit question as the operator sees it: the real box, answered No by a click on the
// button the operator reads.
TEST(QtLanguageTest, ExitQuestionAnswersInPortuguese) {
    ASSERT_TRUE(desktop::loadQtPortuguese(*qApp)) << "qt6-translations-l10n is missing";
    forms::setBoxes(nullptr);
    TfrmDemoZel window;
    QString title, text;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        box->button(QMessageBox::No)->click();
    });
    window.menuItem("Sair1")->trigger();
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"&Não", "&Sim"}));
    // The program's own texts are not Qt's: they stay as they are.
    EXPECT_EQ(title, "Demo Zel");
    EXPECT_EQ(text, "Você tem certeza que deseja encerrar o Demo Zel?");
}

} // namespace
