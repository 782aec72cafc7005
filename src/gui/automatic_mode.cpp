/*
 * Runs timed passes over the camera folder and converts the files that the scan hands over,
 * showing progress on the window's controls. Whether timer_ is active is the one record of the
 * mode running. start() and halt() switch it and do the opposite to the pending counter, so
 * arrivals are counted while the mode is off. Each pass lists the folder, lets scan_ choose the
 * files, calls convert_ for each and sums up the results in a status message.
 */
#include "automatic_mode.h"

#include "actions/pending_camera_files.h"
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

// The platform is kept by reference and the controls as plain pointers, so all of them must
// outlive this object.
AutomaticMode::AutomaticMode(const Platform& platform, const Controls& controls, Convert convert,
                             QObject* parent)
    : QObject(parent), platform_(platform), controls_(controls), convert_(std::move(convert)),
      timer_(new QTimer(this)), scan_(kSettle),
      pending_(new PendingCameraFiles(
          platform.drives, [cameraFiles = controls.cameraFiles] { return cameraFiles->path(); },
          this)) {
    timer_->setObjectName("Timer1");
    timer_->setInterval(4000);
    connect(timer_, &QTimer::timeout, this, &AutomaticMode::onTick);
    // Connected before the counter first starts, because that start emits a count of 0 and so
    // shows the stopped state when the window opens. The timer check keeps a count from replacing
    // the running state.
    connect(pending_, &PendingCameraFiles::counted, this, [this](int pending) {
        if (!timer_->isActive()) {
            controls_.state->showStopped(reason_, pending);
        }
    });
    // Files that arrive while the program is open and the mode was never started count too.
    pending_->start();
}

void AutomaticMode::toggle() {
    if (!timer_->isActive()) {
        start();
        return;
    }
    halt(StopReason::operatorStop, QStringLiteral("Mode automatique arrêté par l'opérateur."));
    controls_.button->setText("&Marche");
    controls_.clock->setText("En Attente");
    controls_.lifFiles->refresh();
}

void AutomaticMode::stopForEventFile(const QString& eventFile) {
    // halt() does nothing when the mode is idle, but the captions below are set in either case.
    halt(StopReason::eventFileChosen,
         QStringLiteral("Mode automatique arrêté : fichier d'événements choisi (%1) ; les "
                        "fichiers caméra ne sont plus convertis jusqu'à « Marche ».")
             .arg(quoted(eventFile)));
    controls_.button->setText("&Marche");
    controls_.clock->setText("En Attente");
}

void AutomaticMode::stopForManualConversion(const QString& cameraFile) {
    halt(StopReason::manualConversion,
         QStringLiteral("Mode automatique arrêté : conversion manuelle de %1 ; les fichiers "
                        "caméra ne sont plus convertis jusqu'à « Marche ».")
             .arg(quoted(cameraFile)));
    // halt() sets no captions, so each stop that wants them sets its own; the spaces around these
    // two set them apart from the other stops.
    controls_.button->setText(" &Marche ");
    controls_.clock->setText(" En Attente ");
}

void AutomaticMode::stopAtEnd() {
    // The captions are left alone, and if the mode was already idle nothing goes into the journal.
    halt(StopReason::programEnd, QStringLiteral("Mode automatique arrêté : sortie du programme."));
}

void AutomaticMode::forgetConverted(const QString& lifFolder) {
    // This must come before forgetAll(), which empties the list it tests. When no file had been
    // handed over, there is nothing to convert again and no note is written.
    if (!scan_.handedOver().empty()) {
        emit journalNote(QStringLiteral("Mode automatique : nouveau dossier des fichiers LIF %1 ; "
                                        "tous les fichiers caméra y seront convertis à nouveau%2.")
                             .arg(quoted(lifFolder), timer_->isActive()
                                                         ? QString()
                                                         : QStringLiteral(" à la mise en marche")),
                         true);
    }
    scan_.forgetAll();
    showConverted();
}

void AutomaticMode::convertedByHand(const QString& cameraFile) {
    pending_->converted(cameraFile);
}

void AutomaticMode::start() {
    // The interval is 4000 ms until the first tick, 1000 ms for good after it.
    timer_->start();
    // The mode now converts what arrives, so the counter must not report the same files as
    // pending.
    pending_->stop();
    controls_.button->setText("&Arrêt");
    const QString now = QString::fromStdString(platform_.timeOfDay());
    controls_.clock->setText(now);
    controls_.state->showRunning(now);
    emit journalNote(
        QStringLiteral("Mode automatique en marche : les fichiers caméra de %1 sont "
                       "convertis dans %2.")
            .arg(quoted(controls_.cameraFiles->path()), quoted(controls_.lifFiles->path())),
        false);
    controls_.cameraFiles->refresh();
    controls_.eventFiles->refresh();
    controls_.cameraFiles->selectRow(0);
    scan_.restartSettling();
    // The first pass runs at once instead of waiting 4000 ms for the first tick. It gives the scan
    // its first look at the files, which later passes compare with.
    pass();
    controls_.lifFiles->refresh();
}

void AutomaticMode::onTick() {
    timer_->setInterval(1000);
    const QString now = QString::fromStdString(platform_.timeOfDay());
    controls_.clock->setText(now);
    controls_.state->showRunning(now);
    controls_.cameraFiles->refresh();
    controls_.eventFiles->refresh();
    pass();
    // Re-read after the pass, so that the list shows the files just written; the camera and event
    // lists are re-read before it.
    controls_.lifFiles->refresh();
}

void AutomaticMode::pass() {
    const QString folder = controls_.cameraFiles->path();
    const auto host = platform_.drives.toHost(folder.toStdString());
    const auto listing = host ? readCameraFolder(*host) : std::nullopt;
    // A folder on no available drive and one that cannot be read both end here, with the timer
    // still running. passes_ does not advance, so a failed listing does not count towards
    // settling.
    if (!listing) {
        emit status(QStringLiteral("Mode automatique : le dossier %1 ne peut pas être lu ; le "
                                   "mode continue et le relira à la seconde suivante.")
                        .arg(quoted(folder)));
        return;
    }
    int written = 0;
    int upToDate = 0; // result files that already held the same bytes
    int failed = 0;
    QString lastFailure;
    QString lastName;
    ConversionReport last;
    for (const auto& name : listing->skipped) {
        // insert() reports true only for a name not seen before, so the message comes once per
        // name and not at every tick.
        if (skipped_.insert(name).second) {
            emit status(QStringLiteral("Mode automatique : %1 n'est pas un fichier ordinaire ; il "
                                       "n'est pas lu.")
                            .arg(quoted(QString::fromStdString(name))));
        }
    }
    // Settling is counted in passes: a file is converted once it has stayed
    // the same from one pass to the next, an interval later.
    const auto now = AutoScan::Clock::time_point(kSettle * passes_++);
    // The time given is counted, not measured: the first three passes run at 0, 1 and 2 seconds.
    // The 4000 ms before the first tick therefore count as one second, and a late tick adds no
    // more than a punctual one.
    scan_.pass(listing->files, now, [&](const CameraFile& file) {
        lastName = QString::fromStdString(file.name);
        last =
            convert_(QString::fromStdString(filePath(folder.toStdString(), file.name)), lastName);
        // Tested before written, so a report with both flags set is counted once, as up to date.
        if (last.unchanged) {
            ++upToDate;
        } else if (last.written) {
            ++written;
        } else {
            ++failed;
            lastFailure = last.status;
        }
        // Retrying is separate from the counts: a failure to be retried still counts as failed in
        // this pass.
        return last.retryable ? AfterFile::retryLater : AfterFile::goOn;
    });
    showConverted();
    // One pass may convert several files; a failure among them stays in view.
    const QString alreadyThere =
        upToDate == 0 ? QString()
                      : QStringLiteral(", %1 déjà à jour (laissé(s) tel(s) quel(s))").arg(upToDate);
    // A single file gives no summary here. With 2 written, 1 up to date and 1 failed, the total of
    // 4 passes the test, and the last failure's text comes before the counts.
    if (failed > 0 && written + upToDate + failed > 1) {
        emit status(lastFailure + QStringLiteral(" Ce passage : %1 fichier(s) LIF écrit(s)%2, %3 "
                                                 "fichier(s) *.cl sans fichier LIF.")
                                      .arg(written)
                                      .arg(alreadyThere)
                                      .arg(failed));
    } else if (written + upToDate > 1) {
        // Reached only when nothing failed, so last describes a file that was written or already
        // up to date. Only a count of 1 takes the singular: 0 written and 2 up to date gives "0
        // fichiers LIF écrits, 2 déjà à jour".
        const QString writtenCount = written == 1
                                         ? QStringLiteral("1 fichier LIF écrit")
                                         : QStringLiteral("%1 fichiers LIF écrits").arg(written);
        emit status(QStringLiteral("%1%2 ce passage dans %3 ; le dernier : %4 (depuis %5).")
                        .arg(writtenCount, alreadyThere, quoted(last.lifFolder),
                             quoted(last.lifName.value_or(QString())), quoted(lastName)));
    }
}

void AutomaticMode::halt(StopReason reason, const QString& why) {
    // Read before stop(), after which the timer is inactive in either case.
    const bool wasRunning = timer_->isActive();
    timer_->stop();
    // A stop from outside while idle changes nothing the operator needs to know.
    if (!wasRunning) {
        return;
    }
    // Set before pending_->start() below, whose first count makes the connected handler show
    // reason_ again.
    reason_ = reason;
    controls_.state->showStopped(reason_, 0);
    // A stop that comes with another action, choosing an event file or converting by hand, is
    // notable; the operator's own stop and the program's end are plain notes.
    emit journalNote(why, reason == StopReason::eventFileChosen ||
                              reason == StopReason::manualConversion);
    // Takes a new snapshot, so files already in the folder do not count and only later arrivals or
    // changes do.
    pending_->start();
}

void AutomaticMode::showConverted() {
    QStringList names;
    for (const auto& name : scan_.handedOver()) {
        names << QString::fromStdString(name);
    }
    // Rebuilt from the scan each time, so the widget is emptied too once forgetAll() has run.
    controls_.converted->clear();
    controls_.converted->addItems(names);
}

} // namespace sibratarvel
