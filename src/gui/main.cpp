#include "actions/settings_folder_lock.h"
#include "app/guide.h"
#include "helpers/qt_french.h"
#include "helpers/session_end.h"
#include "helpers/window_arguments.h"
#include "paths/path_text.h"
#include "settings/settings_folder.h"
#include "windows/main_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUrl>
#include <cstdlib>
#include <iostream>

namespace {

bool unset(const char* variable) {
    const char* value = std::getenv(variable);
    return value == nullptr || *value == '\0';
}

// Without a display and with no platform chosen, Qt would abort with its own
// English message: the operator is told in French, and the program ends.
bool displayMissing(const QStringList& arguments) {
    return unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("QT_QPA_PLATFORM") &&
           !arguments.contains("-platform") && !arguments.contains("--platform");
}

} // namespace

int main(int argc, char** argv) {
    // --help, --version and a wrong option are answered before the window's
    // application exists, so that they work on a terminal without a display.
    {
        QCoreApplication terminal(argc, argv);
        sibratarvel::installQtFrench(terminal);
        if (const auto status = sibratarvel::answerArguments(terminal.arguments())) {
            return *status;
        }
        if (displayMissing(terminal.arguments())) {
            std::cerr << "sibratarvel: la fenêtre a besoin d'une session graphique (aucun "
                         "affichage : DISPLAY et WAYLAND_DISPLAY sont vides) ; sans fenêtre, "
                         "sibratarvel-cli fait les mêmes conversions\n";
            return 1;
        }
    }

    QApplication app(argc, argv);
    // The user's configuration folder is ~/.config/SibraTarvel.
    QApplication::setApplicationName("SibraTarvel");
    QGuiApplication::setDesktopFileName("sibratarvel");
    QApplication::setWindowIcon(QIcon::fromTheme("sibratarvel"));
    if (!sibratarvel::installQtFrench(app)) {
        std::cerr << "sibratarvel: traduction française de Qt introuvable (paquet "
                     "qt6-translations-l10n) ; les boutons standard restent en anglais\n";
    }
    // One look on every desktop: the window's white-on-black colours rely on it.
    QApplication::setStyle("Fusion");

    auto drives = sibratarvel::driveMapFromEnvironment();
    for (const auto& entry : drives.rejected) {
        std::cerr << "sibratarvel: SIBRATARVEL_DRIVES : entrée ignorée « " << entry
                  << " » (attendu : lettre=dossier absolu)\n";
    }
    const QString programFolder = QCoreApplication::applicationDirPath();
    const auto programPath = sibratarvel::pathFromUtf8(programFolder.toStdString());
    const bool portable = QFileInfo(programFolder).isWritable();
    // An installed copy's lists start in the user's documents, never in the program's folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    std::error_code ec;
    sibratarvel::Platform platform{
        sibratarvel::settingsFolder(
            programPath, portable,
            sibratarvel::pathFromUtf8(
                QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString())),
        portable ? std::filesystem::current_path(ec)
                 : sibratarvel::pathFromUtf8(
                       (QFileInfo(documents).isDir() ? documents : QDir::homePath()).toStdString()),
        std::move(drives.drives),
        sibratarvel::systemTimeOfDay,
        sibratarvel::systemDate,
        sibratarvel::guideFile(programPath),
        [](const std::filesystem::path& document) {
            return QDesktopServices::openUrl(
                QUrl::fromLocalFile(QString::fromStdString(sibratarvel::utf8Text(document))));
        },
    };

    sibratarvel::SettingsFolderLock lock(platform.settingsFolder);
    if (const auto refused = lock.claim()) {
        std::cerr << "sibratarvel: " << refused->toStdString() << '\n';
        QMessageBox::warning(nullptr, "SibraTarvel", *refused);
        return 1;
    }
    sibratarvel::MainWindow window(std::move(platform));
    QObject::connect(&window, &sibratarvel::MainWindow::ended, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // A logout or a shutdown ends the window as its close box does, the day kept.
    sibratarvel::endOnTermination(&window, [&window] { window.endSession(); });
    window.show();
    return app.exec();
}
