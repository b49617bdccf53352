// DemoZel: the operator's console for the Tolvo fiscal printer.
#include "app/StartupForms.h"
#include "app/UDemoZel.h"
#include "base/ExeDir.h"
#include "forms/Application.h"
#include "forms/MessageBoxes.h"
#include "gateway/TolvoApi.h"

int main(int argc, char **argv) {
    forms::Application app(argc, argv);

    // The library is bound by name before anything else; without it there is no program.
    std::string error;
    if (!gateway::loadTolvo(base::exeDir() + "/libtolvo.so", error)) {
        forms::errorBox(QString::fromStdString(error));
        return 1;
    }

    TfrmDemoZel mainWindow;
    createStartupForms(&mainWindow);
    mainWindow.show();
    return app.exec();
}
