#pragma once
// Every dialog the main window opens, shown in turn, and the keys the operator presses in them.
#include "app/MainMenu.h"
#include "app/UDemoZel.h"
#include "tests/support/DialogFixture.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace keys {

inline void press(QWidget *w, int key) {
    const QString text = key == Qt::Key_Space ? " " : key == Qt::Key_Escape ? "\x1b" : "\r";
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
    QApplication::sendEvent(w, &up);
}

// Where the operator types: edits, memos, the edit parts of combos, spin boxes and pickers.
inline std::vector<QWidget *> typingPlaces(QDialog &d) {
    std::vector<QWidget *> out;
    for (QWidget *w : d.findChildren<QWidget *>()) {
        const bool inner =
            qobject_cast<QLineEdit *>(w) && (qobject_cast<QAbstractSpinBox *>(w->parentWidget()) ||
                                             qobject_cast<QComboBox *>(w->parentWidget()));
        const bool typing = qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
                            qobject_cast<QAbstractSpinBox *>(w) ||
                            (qobject_cast<QComboBox *>(w) && static_cast<QComboBox *>(w)->isEditable());
        if (typing && !inner && w->isVisible() && w->isEnabled())
            out.push_back(w);
    }
    return out;
}

class EveryDialog : public testsupport::DialogFixture {
protected:
    void TearDown() override {
        TfrmDemoZel::modalOverride = nullptr;
        DialogFixture::TearDown();
    }
    // Every dialog the main window opens, from its menus and its loose actions, handed to
    // check while it is shown.
    void forEachDialog(const std::function<void(QDialog &)> &check) {
        TfrmDemoZel window;
        std::set<std::string> seen;
        TfrmDemoZel::modalOverride = [&](QDialog &d) {
            seen.insert(d.metaObject()->className());
            d.show();
            d.activateWindow();
            QApplication::processEvents();
            lib.clear();
            boxes.clear();
            check(d);
            d.hide();
        };
        for (const MenuDef &menu : mainMenu())
            for (const MenuEntryDef &e : menu.entries)
                if (std::string(e.caption) != "-") {
                    boxes.answers = {false}; // "Sair" asks first: stay
                    window.menuItem(e.item)->trigger();
                }
        for (const LooseActionDef &a : looseActions())
            window.action(a.name)->trigger();
        EXPECT_GE(seen.size(), 40u) << "every dialog was reached";
    }
};

} // namespace keys
