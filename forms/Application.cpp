#include "forms/Application.h"

#include "forms/MessageBoxes.h"

namespace forms {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(kProgramTitle);
}

bool Application::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        showException(e);
    } catch (...) {
        showException(std::runtime_error("Erro desconhecido"));
    }
    return false;
}

void showException(const std::exception &error) {
    QString text = QString::fromUtf8(error.what());
    if (!text.isEmpty() && text.back() > '.')
        text += '.';
    boxes().show({kProgramTitle, text, BoxIcon::Stop});
}

} // namespace forms
