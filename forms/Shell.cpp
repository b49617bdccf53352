#include "forms/Shell.h"

#include "base/DrivePath.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace forms {
namespace {

// The desktop's opener (xdg-utils) shows the file or folder with the user's own program. It
// answers at once on a desktop, with a non-zero status when nothing could open the path; an
// opener still running after a while is showing it itself (a terminal viewer) and is left
// to run, also after the console ends.
bool xdgOpen(const QString &path) {
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (opener.isEmpty())
        return false;
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(opener, {path});
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (!process->waitForFinished(3000))
        return true; // never deleted: deleting would kill it
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return opened;
}

class DesktopShell : public Shell {
public:
    bool open(const QString &file) override {
        const QString path = shellPath(file);
        return QFileInfo::exists(path) && xdgOpen(path);
    }
    bool explore(const QString &folder) override {
        const QString path = shellPath(folder);
        return QFileInfo(path).isDir() && xdgOpen(path);
    }
};

DesktopShell g_real;
Shell *g_current = nullptr;

} // namespace

QString shellPath(const QString &path) {
    return QFileInfo(QString::fromStdString(base::drivePath(path.toStdString()))).absoluteFilePath();
}

Shell &shell() {
    return g_current ? *g_current : g_real;
}
void setShell(Shell *replacement) {
    g_current = replacement;
}

} // namespace forms
