#include "desktop/Panel.h"

#include "base/ExeDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace desktop {

bool startPanel(QObject *owner) {
    auto *panel = new QProcess(owner);
    panel->setProgram(QString::fromStdString(base::binaryDir() + "/tolvo-painel"));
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
