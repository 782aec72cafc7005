#include "main_window.h"
#include "platform/path_text.h"

#include <QApplication>
#include <iostream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // One look on every desktop: the window's white-on-black colours rely on it.
    QApplication::setStyle("Fusion");

    auto drives = sibratarvel::driveMapFromEnvironment();
    for (const auto& entry : drives.rejected) {
        std::cerr << "sibratarvel: SIBRATARVEL_DRIVES : entrée ignorée « " << entry
                  << " » (attendu : lettre=dossier absolu)\n";
    }
    std::error_code ec;
    sibratarvel::Platform platform{
        sibratarvel::pathFromUtf8(QCoreApplication::applicationDirPath().toStdString()),
        std::filesystem::current_path(ec),
        std::move(drives.drives),
        sibratarvel::systemTimeOfDay,
    };

    sibratarvel::MainWindow window(std::move(platform));
    QObject::connect(&window, &sibratarvel::MainWindow::ended, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return app.exec();
}
