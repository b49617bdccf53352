#include "forms/Application.h"

#include "forms/LogFailures.h"
#include "forms/MessageBoxes.h"

namespace forms {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(kProgramTitle);
    watchCallLog();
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
