// Started by the start-up benchmark: brings up a main window the way the console does
// ("console": the library bound, the main window and every hidden dialog), or a bare Qt main
// window ("bare"), and ends as soon as the window is on screen.
#include "app/StartupForms.h"
#include "app/UDemoZel.h"
#include "base/ExeDir.h"
#include "forms/Application.h"
#include "gateway/TolvoApi.h"

#include <QApplication>
#include <QMainWindow>
#include <QWindow>
#include <cstring>
#include <memory>

namespace {

int untilShown(QWidget &w) {
    w.show();
    while (!w.windowHandle() || !w.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    const bool console = argc > 1 && std::strcmp(argv[1], "console") == 0;
    if (!console) {
        QApplication app(argc, argv);
        QMainWindow window;
        window.resize(640, 420);
        return untilShown(window);
    }
    forms::Application app(argc, argv);
    std::string error;
    if (!gateway::loadTolvo(base::exeDir() + "/../libtolvo.so", error))
        return 1;
    TfrmDemoZel window;
    createStartupForms(&window);
    return untilShown(window);
}
