// Started by the start-up benchmark: brings up a main window the way the console does
// ("console": Qt's Portuguese, the library bound, the main window and every hidden dialog),
// a bare Qt main window ("bare"), or a Qt main window that only looks like the console's
// ("plain": the same menus and status bar texts, no library, no actions, no dialogs), and
// ends as soon as the window is on screen. With
// "costs" after the kind it prints what each step took (CPU and wall time, microseconds), one
// step a line.
#include "app/MainMenu.h"
#include "app/StartupForms.h"
#include "app/UDemoZel.h"
#include "base/ExeDir.h"
#include "desktop/QtLanguage.h"
#include "forms/Application.h"
#include "gateway/TolvoApi.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

int untilShown(QWidget &w) {
    w.show();
    while (!w.windowHandle() || !w.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return 0;
}

long long now(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

// Prints the time since the last step, then starts the next one.
bool g_costs = false;
void step(const char *name) {
    static long long cpu = now(CLOCK_PROCESS_CPUTIME_ID), wall = now(CLOCK_MONOTONIC);
    if (!g_costs)
        return;
    const long long c = now(CLOCK_PROCESS_CPUTIME_ID), w = now(CLOCK_MONOTONIC);
    std::printf("%s\t%lld\t%lld\n", name, c - cpu, w - wall);
    cpu = c;
    wall = w;
}

// The console's menus and status panels, written straight into a Qt main window.
void lookAlike(QMainWindow &window) {
    for (const MenuDef &menuDef : mainMenu()) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromUtf8(menuDef.caption));
        for (const MenuEntryDef &e : menuDef.entries) {
            if (std::strcmp(e.caption, "-") == 0)
                menu->addSeparator();
            else
                menu->addAction(QString::fromUtf8(e.caption));
        }
    }
    QStatusBar *bar = window.statusBar();
    bar->setSizeGripEnabled(false);
    const QString date = QDate::currentDate().toString("dd/MM/yyyy");
    for (const QString &text : {QString("Status:"), QString(), date}) {
        auto *panel = new QLabel(text, bar);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(panel, text.isEmpty() ? 1 : 0);
    }
}

void made(QDialog *dialog) {
    step(dialog->metaObject()->className());
}

} // namespace

int main(int argc, char **argv) {
    const bool console = argc > 1 && std::strcmp(argv[1], "console") == 0;
    g_costs = argc > 2 && std::strcmp(argv[2], "costs") == 0;
    step("before main");
    if (!console) {
        const bool plain = argc > 1 && std::strcmp(argv[1], "plain") == 0;
        QApplication app(argc, argv);
        step("application");
        QMainWindow window;
        window.resize(640, 420);
        if (plain)
            lookAlike(window);
        step("main window");
        const int rc = untilShown(window);
        step("shown");
        return rc;
    }
    forms::Application app(argc, argv);
    desktop::loadQtPortuguese(app);
    step("application");
    std::string error;
    if (!gateway::loadTolvo(base::exeDir() + "/../libtolvo.so", error))
        return 1;
    step("library");
    TfrmDemoZel window;
    step("main window");
    createStartupForms(&window, g_costs ? made : nullptr);
    const int rc = untilShown(window);
    step("shown");
    return rc;
}
