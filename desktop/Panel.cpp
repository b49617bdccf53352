#include "desktop/Panel.h"

#include "base/ExeDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace desktop {

QString panelProgram() {
    const QString program = QString::fromStdString(base::binaryDir() + "/tolvo-painel");
    return QFileInfo(program).isExecutable() ? program : QString();
}

bool startPanel(QObject *owner, const QRect &consoleFrame, std::function<void(const QRect &)> placed) {
    auto *panel = new QProcess(owner);
    panel->setProgram(panelProgram());
    panel->setArguments({"--ao-lado=" + frameText(consoleFrame)});
    panel->setWorkingDirectory(QDir::currentPath());
    // Its standard output carries the frame it took; its messages still reach the terminal.
    panel->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(panel, &QProcess::readyReadStandardOutput, panel, [panel, placed] {
        while (panel->canReadLine()) {
            const QRect frame = parseFrame(QString::fromUtf8(panel->readLine()).trimmed());
            if (placed && !frame.isEmpty())
                placed(frame);
        }
    });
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

QString frameText(const QRect &f) {
    return QString("%1,%2,%3,%4").arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height());
}

QRect parseFrame(const QString &text) {
    const QStringList parts = text.split(',');
    if (parts.size() != 4)
        return {};
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    return QRect(v[0], v[1], v[2], v[3]);
}

QPoint stepAside(const QRect &screen, const QRect &console, const QRect &panel) {
    if (!console.intersects(panel))
        return console.topLeft();
    const int x = panel.center().x() >= console.center().x()
                      ? std::max(screen.left(), panel.left() - console.width())
                      : std::min(screen.right() - console.width() + 1, panel.right() + 1);
    return {x, console.top()};
}

QMargins frameMargins(const QWidget *window) {
    // A frame just made may still be 1x1 around a bigger window, which gives negative margins.
    const QWindow *handle = window->windowHandle();
    const QMargins m = handle ? handle->frameMargins() : QMargins();
    return m.left() >= 0 && m.top() > 0 && m.right() >= 0 && m.bottom() >= 0 ? m : QMargins();
}

QRect frameOf(const QWidget *window) {
    return window->geometry().marginsAdded(frameMargins(window));
}

void whenFramed(QWidget *window, std::function<void()> then) {
    // The frame comes when the window manager reparents the mapped window, some time after
    // show(); X11 gives no event of its own for it that Qt passes on.
    auto *poll = new QTimer(window);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll, then, tries = 0]() mutable {
        if (++tries < 50 && frameMargins(window).isNull())
            return;
        poll->stop();
        poll->deleteLater();
        then();
    });
    poll->start();
}

} // namespace desktop
