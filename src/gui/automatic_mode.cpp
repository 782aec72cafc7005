#include "automatic_mode.h"

#include "paths/folder_text.h"
#include "pickers/file_list.h"
#include "scan/camera_folder.h"
#include "status_text.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace sibratarvel {

namespace {

constexpr auto kSettle = std::chrono::seconds(1);

} // namespace

AutomaticMode::AutomaticMode(const Platform& platform, const Controls& controls, Convert convert,
                             QObject* parent)
    : QObject(parent), platform_(platform), controls_(controls), convert_(std::move(convert)),
      timer_(new QTimer(this)), scan_(kSettle) {
    timer_->setObjectName("Timer1");
    timer_->setInterval(4000);
    connect(timer_, &QTimer::timeout, this, &AutomaticMode::onTick);
}

void AutomaticMode::toggle() {
    if (!timer_->isActive()) {
        start();
        return;
    }
    halt("&Marche", "En Attente");
    controls_.lifFiles->refresh();
}

void AutomaticMode::stop() {
    halt("&Marche", "En Attente");
}

void AutomaticMode::stopForManualConversion() {
    halt(" &Marche ", " En Attente ");
}

void AutomaticMode::forgetConverted() {
    scan_.forgetAll();
    showConverted();
}

void AutomaticMode::start() {
    // The interval is 4000 ms until the first tick, 1000 ms for good after it.
    timer_->start();
    controls_.button->setText("&Arrêt");
    controls_.clock->setText(QString::fromStdString(platform_.timeOfDay()));
    controls_.cameraFiles->refresh();
    controls_.eventFiles->refresh();
    controls_.cameraFiles->selectRow(0);
    scan_.restartSettling();
    pass();
    controls_.lifFiles->refresh();
}

void AutomaticMode::onTick() {
    timer_->setInterval(1000);
    controls_.clock->setText(QString::fromStdString(platform_.timeOfDay()));
    controls_.cameraFiles->refresh();
    controls_.eventFiles->refresh();
    pass();
    controls_.lifFiles->refresh();
}

void AutomaticMode::pass() {
    const QString folder = controls_.cameraFiles->path();
    const auto host = platform_.drives.toHost(folder.toStdString());
    const auto listing = host ? readCameraFolder(*host) : std::nullopt;
    if (!listing) {
        emit status(QStringLiteral("Mode automatique : le dossier %1 ne peut pas être lu ; le "
                                   "mode continue et le relira à la seconde suivante.")
                        .arg(quoted(folder)));
        return;
    }
    int written = 0;
    int failed = 0;
    QString lastFailure;
    QString lastName;
    ConversionReport last;
    for (const auto& name : listing->skipped) {
        if (skipped_.insert(name).second) {
            emit status(QStringLiteral("Mode automatique : %1 n'est pas un fichier ordinaire ; il "
                                       "n'est pas lu.")
                            .arg(quoted(QString::fromStdString(name))));
        }
    }
    // Settling is counted in passes: a file is converted once it has stayed
    // the same from one pass to the next, an interval later.
    const auto now = AutoScan::Clock::time_point(kSettle * passes_++);
    scan_.pass(listing->files, now, [&](const CameraFile& file) {
        lastName = QString::fromStdString(file.name);
        last =
            convert_(QString::fromStdString(filePath(folder.toStdString(), file.name)), lastName);
        if (last.written) {
            ++written;
        } else {
            ++failed;
            lastFailure = last.status;
        }
        return last.retryable ? AfterFile::retryLater : AfterFile::goOn;
    });
    showConverted();
    // One pass may convert several files; a failure among them stays in view.
    if (failed > 0 && written + failed > 1) {
        emit status(lastFailure + QStringLiteral(" Ce passage : %1 fichier(s) LIF écrit(s), %2 "
                                                 "fichier(s) *.cl sans fichier LIF.")
                                      .arg(written)
                                      .arg(failed));
    } else if (written > 1) {
        emit status(QStringLiteral("%1 fichiers LIF écrits ce passage dans %2 ; le dernier : %3 "
                                   "(depuis %4).")
                        .arg(written)
                        .arg(quoted(last.lifFolder), quoted(last.lifName.value_or(QString())),
                             quoted(lastName)));
    }
}

void AutomaticMode::halt(const QString& caption, const QString& clock) {
    timer_->stop();
    controls_.button->setText(caption);
    controls_.clock->setText(clock);
}

void AutomaticMode::showConverted() {
    QStringList names;
    for (const auto& name : scan_.handedOver()) {
        names << QString::fromStdString(name);
    }
    controls_.converted->clear();
    controls_.converted->addItems(names);
}

} // namespace sibratarvel
