// tolvo-painel: the virtual printer's paper roll, lights and fault switches, live.
#include "desktop/QtLanguage.h"
#include "desktop/WorkFolder.h"
#include "emulator/memory/Settings.h"
#include "panel/Open.h"
#include "panel/PanelWindow.h"
#include "panel/PrinterWatch.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("tolvo-painel");
    desktop::loadQtPortuguese(app);
    QCommandLineParser args;
    args.setApplicationDescription("Painel da impressora fiscal virtual: o rolo de papel, as luzes e as "
                                   "chaves de falha, ao vivo.");
    args.addHelpOption();
    args.addPositionalArgument("memoria",
                               "Arquivo da memória (padrão: o que o Tolvo.ini desta pasta indica).");
    args.process(app);

    // A memory named on the command line is taken from where the panel was started; then an
    // installed panel moves to the console's working folder, to watch the console's memory.
    QStringList memories;
    for (const QString &arg : args.positionalArguments())
        memories << QFileInfo(arg).absoluteFilePath();
    std::string setUpError;
    if (!desktop::enterWorkFolder(setUpError)) {
        QMessageBox::critical(nullptr, "Tolvo - painel", QString::fromStdString(setUpError));
        return 1;
    }
    const std::string ini = memory::iniHere();
    const std::string path = panel::chooseMemory(memories, ini);
    QString error;
    auto watch = panel::openWatch(path, ini, error);
    if (!watch) {
        QMessageBox::critical(nullptr, "Tolvo - painel", error);
        return 1;
    }
    panel::PanelWindow window(*watch, QString::fromStdString(path));
    // Beside the console, which sits in the middle of the screen: along the right edge.
    const QRect screen = window.screen()->availableGeometry();
    window.resize(window.sizeHint().width(), screen.height());
    window.move(screen.right() - window.frameGeometry().width() + 1, screen.top());
    watch->start();
    window.show();
    return app.exec();
}
