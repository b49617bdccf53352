// DemoZel: the operator's console for the Tolvo fiscal printer.
#include "app/StartupForms.h"
#include "app/UDemoZel.h"
#include "desktop/Panel.h"
#include "desktop/QtLanguage.h"
#include "desktop/Terminate.h"
#include "desktop/WorkFolder.h"
#include "forms/Application.h"
#include "forms/MessageBoxes.h"
#include "gateway/TolvoApi.h"

#include <QScreen>

int main(int argc, char **argv) {
    forms::Application app(argc, argv);
    desktop::loadQtPortuguese(app);
    desktop::quitOnTerminate(app);

    // Installed, the console works in its per-user folder; run from the build, where started.
    std::string error;
    if (!desktop::enterWorkFolder(error)) {
        forms::errorBox(QString::fromStdString(error));
        return 1;
    }
    // The library is bound by name before anything else; without it there is no program.
    if (!gateway::loadTolvo(desktop::libraryPath(), error)) {
        forms::errorBox(QString::fromStdString(error));
        return 1;
    }
    TfrmDemoZel mainWindow;
    createStartupForms(&mainWindow);
    mainWindow.show();
    // Once the window stands where it goes, so that the panel opens beside it.
    if (desktop::installed())
        desktop::startPanel(&app, mainWindow.frameGeometry(), [&mainWindow](const QRect &panel) {
            const QRect screen = mainWindow.screen()->availableGeometry();
            mainWindow.move(desktop::stepAside(screen, mainWindow.frameGeometry(), panel));
        });
    return app.exec();
}
