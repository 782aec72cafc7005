#include "helpers/qt_french.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace sibratarvel {

bool installQtFrench(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    // The window speaks French whatever the user's locale: its captions are fixed French texts.
    if (translator->load(QLocale(QLocale::French, QLocale::France), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator)) {
        return true;
    }
    delete translator;
    return false;
}

} // namespace sibratarvel
