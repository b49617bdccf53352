#include "forms/Application.h"

#include "forms/LogFailures.h"
#include "forms/MessageBoxes.h"

#include <QDialog>
#include <QKeyEvent>

namespace forms {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(kProgramTitle);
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
