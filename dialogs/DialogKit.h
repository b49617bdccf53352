#pragma once
// The pieces every dialog of the console repeats: named controls with their captions, the
// button row, placement, memo length limits and the usual ending of a command.
#include <QString>
#include <cstdint>
#include <initializer_list>

class QBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace dialogs {

// Captions are written in the source as UTF-8.
inline QString tr8(const char *utf8) {
    return QString::fromUtf8(utf8);
}

// Never the dialog's default button (see forms::Button).
QPushButton *button(QWidget *parent, const char *name, const char *caption);
QRadioButton *radio(QWidget *parent, const char *name, const char *caption, bool checked = false);
QLabel *label(QWidget *parent, const char *name, const char *caption, QWidget *buddy = nullptr);
// maxLength 0: no limit.
QLineEdit *edit(QWidget *parent, const char *name, const char *text = "", int maxLength = 0);
// A memo whose text, counting each line break as the two characters it becomes at the
// library, never grows past maxLength (0: no limit).
QPlainTextEdit *memo(QWidget *parent, const char *name, const char *text, int maxLength = 0);

// The buttons at the bottom, to the right.
QLayout *buttonRow(std::initializer_list<QPushButton *> buttons);
// A label with its edit beside it.
QBoxLayout *beside(QWidget *left, QWidget *right);

// Sizes the dialog to its contents and places it in the middle of the screen.
void centreOnDesktop(QWidget *dialog);

// The usual ending of a command: CheckResult, and on success MsgSucesso in the plain box.
bool checkAndConfirm(int32_t result);
// The document printer's ending: CheckResult, and on success its own done box ("Demo Zel").
bool checkAndDone(int32_t result);

} // namespace dialogs
