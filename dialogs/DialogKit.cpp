/*
 * Builds the named controls, layouts, placement and command endings that the console's dialogs
 * share. Each factory makes a widget owned by the given parent, sets its object name, and takes
 * its caption as UTF-8 through tr8. The memo factory ties a length guard to the document's change
 * signal, so limits hold for typing and pasting alike. A dialog's constructor is expected to call
 * centreOnDesktop last, once its layout is complete, so that its size hint counts every control.
 */
#include "dialogs/DialogKit.h"

#include "forms/AnsiText.h"
#include "forms/Controls.h"
#include "forms/MessageBoxes.h"
#include "gateway/ResultCheck.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextCursor>
#include <memory>

namespace dialogs {

QPushButton *button(QWidget *parent, const char *name, const char *caption) {
    auto *b = new forms::Button(tr8(caption), parent);
    b->setObjectName(name);
    return b;
}

QRadioButton *radio(QWidget *parent, const char *name, const char *caption, bool checked) {
    auto *rb = new QRadioButton(tr8(caption), parent);
    rb->setObjectName(name);
    rb->setChecked(checked);
    return rb;
}

QLabel *label(QWidget *parent, const char *name, const char *caption, QWidget *buddy) {
    auto *l = new QLabel(tr8(caption), parent);
    l->setObjectName(name);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// A maxLength of zero or less leaves the edit at Qt's own limit.
QLineEdit *edit(QWidget *parent, const char *name, const char *text, int maxLength) {
    auto *e = new QLineEdit(tr8(text), parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

namespace {

// Each '\n' counts twice, the two characters it becomes at the library: "a\nb" measures 4.
int libraryLength(const QString &text) {
    return int(text.size() + text.count('\n'));
}

// Drops what was just typed or pasted past the limit, keeping the start of the insertion.
void enforce(QPlainTextEdit *m, int maxLength, int position, int added) {
    const QString text = m->toPlainText();
    // Example: a limit of 10, "abcdefgh" with "x\ny" pasted at 8 gives 11 characters, which
    // measure 12, so excess is 2.
    int excess = libraryLength(text) - maxLength;
    if (excess <= 0)
        return;
    // Clamped so that indexing stays inside the text even when the reported insertion runs past
    // its end.
    const int end = std::min<int>(position + added, int(text.size()));
    int from = end;
    // Walks back from the end of the insertion only, so the text that was already there is never
    // touched. In the example, 'y' takes 1 and '\n' takes 2, so from stops at 9 and "abcdefghx" is
    // kept. A break can overshoot by one.
    while (from > position && excess > 0)
        excess -= text[--from] == '\n' ? 2 : 1;
    QTextCursor c(m->document());
    c.setPosition(from);
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

} // namespace

QPlainTextEdit *memo(QWidget *parent, const char *name, const char *text, int maxLength) {
    auto *m = new QPlainTextEdit(tr8(text), parent);
    m->setObjectName(name);
    if (maxLength > 0) {
        // Kept in a shared_ptr so that the by-value lambda can still set one flag that lives as
        // long as the connection.
        auto trimming = std::make_shared<bool>(false); // our own removals change the text too
        // The memo is the context object, so the connection ends when the memo is destroyed.
        QObject::connect(m->document(), &QTextDocument::contentsChange, m,
                         [m, maxLength, trimming](int position, int, int added) {
                             // removeSelectedText emits contentsChange again; without this guard
                             // enforce would run inside itself.
                             if (*trimming)
                                 return;
                             *trimming = true;
                             enforce(m, maxLength, position, added);
                             *trimming = false;
                         });
    }
    return m;
}

// The leading stretch pushes every button to the right edge.
QLayout *buttonRow(std::initializer_list<QPushButton *> buttons) {
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

QBoxLayout *beside(QWidget *left, QWidget *right) {
    auto *row = new QHBoxLayout;
    row->addWidget(left);
    // Stretch 1 gives every extra width to the right widget, the edit.
    row->addWidget(right, 1);
    return row;
}

void centreOnDesktop(QWidget *dialog) {
    if (dialog->testAttribute(Qt::WA_Resized)) // a size of its own: only grow it to fit
        dialog->resize(dialog->size().expandedTo(dialog->sizeHint()));
    else
        dialog->adjustSize();
    // With no primary screen the dialog keeps its size but is not moved.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame geometry includes the title bar, so the whole window, not only its client area, is
    // centred.
    QRect r = dialog->frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    dialog->move(r.topLeft());
}

// On failure it returns false without showing anything itself; on success it shows the library's
// success text in the plain message box.
bool checkAndConfirm(int32_t result) {
    if (!gateway::CheckResult(result))
        return false;
    forms::showMessage(forms::fromAnsi(gateway::MsgSucesso));
    return true;
}

// Same check as checkAndConfirm, but it confirms with a fixed text in a box titled "Demo Zel".
bool checkAndDone(int32_t result) {
    if (!gateway::CheckResult(result))
        return false;
    forms::messageBox("Demo Zel", tr8("Operação Realizada com Sucesso"));
    return true;
}

} // namespace dialogs
