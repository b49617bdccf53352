#include "desktop/Panel.h"

#include "base/ExeDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRect>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace desktop {

bool startPanel(QObject *owner, const QRect &consoleFrame) {
    auto *panel = new QProcess(owner);
    panel->setProgram(QString::fromStdString(base::binaryDir() + "/tolvo-painel"));
    const QRect &f = consoleFrame;
    panel->setArguments(
        {QString("--ao-lado=%1,%2,%3,%4").arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height())});
    panel->setWorkingDirectory(QDir::currentPath());
    panel->setProcessChannelMode(QProcess::ForwardedChannels);
    const pid_t console = getpid();
    panel->setChildProcessModifier([console] {
        // A console that is killed takes the panel along too.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != console)
            _exit(0);
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, panel, [panel] {
        panel->terminate();
        panel->waitForFinished(2000);
    });
    panel->start();
    if (!panel->waitForStarted()) {
        qWarning("tolvo-painel: %s", qPrintable(panel->errorString()));
        return false;
    }
    return true;
}

} // namespace desktop
