// DemoZel: the operator's console for the Tolvo fiscal printer.
#include "app/StartupForms.h"
#include "app/UDemoZel.h"
#include "desktop/CommandLine.h"
#include "desktop/Panel.h"
#include "desktop/QtLanguage.h"
#include "desktop/Terminate.h"
#include "desktop/WorkFolder.h"
#include "forms/Application.h"
#include "forms/MessageBoxes.h"
#include "gateway/TolvoApi.h"

#include <QScreen>

namespace {

const char kUsage[] =
    "uso: demozel\n"
    "\n"
    "Console da impressora fiscal (ECF) Tolvo: um comando de menu por função da biblioteca.\n"
    "Trabalha na pasta atual (instalado, em ~/.local/share/demozel), onde lê o Tolvo.ini e\n"
    "grava o log de chamadas, e abre o painel tolvo-painel ao lado da sua janela.\n"
    "\n"
    "  -h, --help      mostra esta ajuda\n"
    "  -v, --version   mostra a versão\n";

} // namespace

int main(int argc, char **argv) {
    // Before the application object, which needs a display.
    if (const int answered = desktop::answerInfoOptions(argc, argv, "demozel", kUsage); answered >= 0)
        return answered;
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
    // Once the window stands where it goes, in its frame, so that the panel opens beside it.
    if (!desktop::panelProgram().isEmpty())
        desktop::whenFramed(&mainWindow, [&app, &mainWindow] {
            desktop::startPanel(&app, desktop::frameOf(&mainWindow), [&mainWindow](const QRect &panel) {
                const QRect screen = mainWindow.screen()->availableGeometry();
                mainWindow.move(desktop::stepAside(screen, desktop::frameOf(&mainWindow), panel));
            });
        });
    return app.exec();
}
