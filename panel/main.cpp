// tolvo-painel: the virtual printer's paper roll, lights and fault switches, live.
#include "desktop/CommandLine.h"
#include "desktop/Panel.h"
#include "desktop/QtLanguage.h"
#include "desktop/Terminate.h"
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
#include <QWindow>
#include <cstdio>

namespace {

const char kUsage[] =
    "uso: tolvo-painel [--ao-lado=X,Y,LARGURA,ALTURA] [MEMÓRIA]\n"
    "\n"
    "Painel da impressora fiscal virtual: o rolo de papel, as luzes e as chaves de falha, ao vivo.\n"
    "\n"
    "  MEMÓRIA           arquivo da memória a acompanhar (sem ele, a que o Tolvo.ini da pasta\n"
    "                    de trabalho indica, como a biblioteca faz)\n"
    "  --ao-lado=X,Y,LARGURA,ALTURA\n"
    "                    abre ao lado desta moldura de janela (a do console) e escreve a sua\n"
    "  -h, --help        mostra esta ajuda\n"
    "  -v, --version     mostra a versão\n";

} // namespace

int main(int argc, char **argv) {
    // Before the application object, which needs a display.
    if (const int answered = desktop::answerInfoOptions(argc, argv, "tolvo-painel", kUsage); answered >= 0)
        return answered;
    QApplication app(argc, argv);
    QApplication::setApplicationName("tolvo-painel");
    desktop::loadQtPortuguese(app);
    desktop::quitOnTerminate(app); // the console ends its panel so: the memory is closed in order
    QCommandLineParser args;
    args.addPositionalArgument("memoria",
                               "Arquivo da memória (padrão: o que o Tolvo.ini desta pasta indica).");
    QCommandLineOption beside("ao-lado", "Abre ao lado desta janela (moldura x,y,largura,altura).", "janela");
    args.addOption(beside);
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
    // Beside the console's window, never over its menus; alone, along the screen's right edge;
    // frame and all as high as the screen's free area, the roll taking what is left.
    const QRect frame = desktop::parseFrame(args.value(beside));
    QScreen *screen = frame.isEmpty() ? window.screen() : QGuiApplication::screenAt(frame.center());
    const QRect place = panel::placeBeside((screen ? screen : window.screen())->availableGeometry(), frame,
                                           window.sizeHint().width(), window.minimumSizeHint().width());
    window.setGeometry(place);
    watch->start();
    window.show();
    desktop::whenFramed(&window, [&window, place, frame] {
        window.setGeometry(place.marginsRemoved(desktop::frameMargins(&window)));
        // The console that asked learns where the panel went, and steps aside if it must.
        if (!frame.isEmpty()) {
            std::fputs((desktop::frameText(place) + '\n').toUtf8().constData(), stdout);
            std::fflush(stdout);
        }
    });
    return app.exec();
}
