/*
 * Loads Qt's own Brazilian Portuguese qtbase translations from Qt's translations folder and
 * installs them on the application; a missing file is logged, and the function returns false.
 */
#include "desktop/QtLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace desktop {

bool loadQtPortuguese(QCoreApplication &app) {
    auto *qt = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!qt->load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_", folder)) {
        qWarning("Qt translations for pt_BR not found in %s", qPrintable(folder));
        delete qt;
        return false;
    }
    return QCoreApplication::installTranslator(qt);
}

} // namespace desktop
