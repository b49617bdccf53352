#include "forms/Application.h"

#include "forms/LogFailures.h"
#include "forms/MessageBoxes.h"
#include "forms/Style.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace forms {

namespace {

// Marks a window whose controls have had the focus at least once.
constexpr char kFocused[] = "forms_focused";

// As on the platform, an edit selects its whole text when the operator enters it (the
// window's first focus, Tab, a shortcut, the program), so typing replaces the default; a
// click keeps the caret where it fell, and coming back from a message box or a list keeps
// the selection as it was.
void selectOnEntering(QWidget *widget, Qt::FocusReason reason) {
    QWidget *window = widget->window();
    if (widget == window) // a dialog told of the focus as it is shown, before any control has it
        return;
    const bool firstInWindow = !window->property(kFocused).toBool();
    window->setProperty(kFocused, true);
    const bool back = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                      reason == Qt::MenuBarFocusReason;
    if (reason == Qt::MouseFocusReason || (back && !firstInWindow))
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        if (!qobject_cast<QDateTimeEdit *>(edit->parentWidget())) // a date picks its own section
            edit->selectAll();
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
        if (!qobject_cast<QDateTimeEdit *>(spin))
            spin->selectAll();
    } else if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->lineEdit()) {
        combo->lineEdit()->selectAll();
    }
}

// A memo takes no Tab: the key moves on to the next control (Shift+Tab to the one before), so
// no tab character ever reaches the printer.
void tabLeaves(QWidget *widget) {
    if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        memo->setTabChangesFocus(true);
    else if (auto *rich = qobject_cast<QTextEdit *>(widget))
        rich->setTabChangesFocus(true);
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(kProgramTitle);
    setStyle(makeStyle());
    watchCallLog();
    installEventFilter(this);
}

// Seen at each widget an unhandled key passes on its way up: at a dialog of the program's own,
// Escape stops there instead of rejecting it.
bool Application::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            bool qts = false;
            for (const char *own : {"QMessageBox", "QFileDialog", "QInputDialog", "QColorDialog",
                                    "QFontDialog", "QProgressDialog", "QErrorMessage", "QWizard"})
                qts = qts || dialog->inherits(own);
            if (!qts)
                return true;
        }
    }
    return QApplication::eventFilter(watched, event);
}

bool Application::notify(QObject *receiver, QEvent *event) {
    const int level = beginEvent();
    bool handled = false;
    try {
        handled = QApplication::notify(receiver, event);
        // After the widget's own handling, which would otherwise place the caret again.
        if (event->type() == QEvent::FocusIn && receiver->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(receiver);
            tabLeaves(widget);
            selectOnEntering(widget, static_cast<QFocusEvent *>(event)->reason());
        }
    } catch (const std::exception &e) {
        showException(e);
    } catch (...) {
        showException(std::runtime_error("Erro desconhecido"));
    }
    endEvent(level); // after the handler's own boxes: the printer's answer comes first
    return handled;
}

void showException(const std::exception &error) {
    QString text = QString::fromUtf8(error.what());
    if (!text.isEmpty() && text.back() > '.')
        text += '.';
    boxes().show({kProgramTitle, text, BoxIcon::Stop});
}

} // namespace forms
