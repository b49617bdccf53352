#include "forms/Shell.h"

#include "base/DrivePath.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace forms {
namespace {

QUrl localUrl(const QString &path) {
    return QUrl::fromLocalFile(shellPath(path));
}

class DesktopShell : public Shell {
public:
    bool open(const QString &file) override {
        const QUrl url = localUrl(file);
        return QFileInfo::exists(url.toLocalFile()) && QDesktopServices::openUrl(url);
    }
    bool explore(const QString &folder) override {
        const QUrl url = localUrl(folder);
        return QFileInfo(url.toLocalFile()).isDir() && QDesktopServices::openUrl(url);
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
