/*
 * Runs the periodic conversion of camera files and shows its state in the window. A timer tick
 * refreshes the lists and calls pass(), which points the CameraWatch at the current folder and
 * runs it; the watch calls back into convertOne() for a file to convert, and the counts gathered
 * there feed summarizePass(). PendingCameraFiles is the counterpart for idle time: it is started
 * when the mode stops and stopped when the mode starts. Every stop goes through halt(), and the
 * active timer is what tells whether the mode runs.
 */
#include "actions/automatic_mode.h"

#include "actions/pending_camera_files.h"
#include "helpers/status_text.h"
#include "paths/folder_text.h"
#include "paths/path_text.h"
#include "widgets/pickers/file_list.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace sibratarvel {

namespace {

// Timer1's interval once running: the engine's passes are its ticks, and a
// file is converted once it has stayed the same from one tick to the next.
constexpr auto kTick = std::chrono::seconds(1);

} // namespace

// The platform is kept by reference and the controls as bare pointers, so both must outlive their
// use here. timer_ is a child of this object and is deleted with it. Construction leaves the mode
// idle: only start() sets the timer going.
AutomaticMode::AutomaticMode(const Platform& platform, const Controls& controls, Convert convert,
                             QObject* parent)
    : QObject(parent), platform_(platform), controls_(controls), convert_(std::move(convert)),
      timer_(new QTimer(this)),
      watch_({}, {kTick, kTick},
             {[this](const std::filesystem::path&, const std::string& name, bool) {
                  return convertOne(name);
              },
              [this](const std::string& name) {
                  emit status(QStringLiteral("Mode automatique : %1 n'est pas un fichier "
                                             "ordinaire ; il n'est pas lu.")
                                  .arg(quoted(QString::fromStdString(name))));
              },
              [this](FolderState state) { sayFolder(state); },
              [this](const std::string& name) {
                  emit journalNote(QStringLiteral("Mode automatique : %1 converti bien que la "
                                                  "caméra le tienne encore ouvert, sans rien y "
                                                  "écrire depuis 60 s.")
                                       .arg(quoted(QString::fromStdString(name))),
                                   true);
              }},
             CameraWatch::Waking::changes),
      pending_(new PendingCameraFiles(
          platform.drives, [cameraFiles = controls.cameraFiles] { return cameraFiles->path(); },
          this)) {
    timer_->setObjectName("Timer1");
    timer_->setInterval(4000);
    connect(timer_, &QTimer::timeout, this, &AutomaticMode::onTick);
    connect(pending_, &PendingCameraFiles::counted, this, [this](int pending) {
        // A count received while the timer runs is dropped, so that it cannot replace the running
        // display with a stopped one.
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

// The captions are set even when the mode was already idle, whereas halt() then journals nothing.
void AutomaticMode::stopForEventFile(const QString& eventFile) {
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
    controls_.button->setText(" &Marche ");
    controls_.clock->setText(" En Attente ");
}

void AutomaticMode::stopAtEnd() {
    halt(StopReason::programEnd, QStringLiteral("Mode automatique arrêté : sortie du programme."));
}

void AutomaticMode::forgetConverted(const QString& lifFolder) {
    // Tested before forgetAll(), while handedOver() can still tell whether any file is to be
    // converted a second time; with none, nothing is journaled.
    if (!watch_.handedOver().empty()) {
        emit journalNote(QStringLiteral("Mode automatique : nouveau dossier des fichiers LIF %1 ; "
                                        "tous les fichiers caméra y seront convertis à nouveau%2.")
                             .arg(quoted(lifFolder), timer_->isActive()
                                                         ? QString()
                                                         : QStringLiteral(" à la mise en marche")),
                         true);
    }
    // No pass is run from here: a running mode converts the files again from its next tick on, an
    // idle one once it is started.
    watch_.forgetAll();
    showConverted();
}

void AutomaticMode::convertedByHand(const QString& cameraFile) {
    pending_->converted(cameraFile);
}

void AutomaticMode::start() {
    // The interval is 4000 ms until the first tick, 1000 ms for good after it.
    timer_->start();
    // Counting the waiting files belongs to the idle mode; halt() starts it again.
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
    // Read unconditionally, since this class does not refresh these two lists while the mode is
    // idle; the ticks that follow use refreshIfChanged().
    controls_.cameraFiles->refresh();
    controls_.eventFiles->refresh();
    controls_.cameraFiles->selectRow(0);
    watch_.restartSettling();
    // The first look happens at once instead of waiting for the first tick.
    pass();
    controls_.lifFiles->refresh();
}

void AutomaticMode::onTick() {
    timer_->setInterval(1000);
    const QString now = QString::fromStdString(platform_.timeOfDay());
    controls_.clock->setText(now);
    controls_.state->showRunning(now);
    // Each list is read again only when its folder changed: a folder of a
    // whole meeting costs nothing while the camera is silent.
    controls_.cameraFiles->refreshIfChanged();
    controls_.eventFiles->refreshIfChanged();
    pass();
    // Read after the pass, so that a LIF file it has just written appears on the same tick.
    controls_.lifFiles->refreshIfChanged();
}

void AutomaticMode::pass() {
    // Asked of the control at each pass, so a folder chosen while the mode runs takes effect at
    // the next one.
    const QString folder = controls_.cameraFiles->path();
    const auto host = platform_.drives.toHost(folder.toStdString());
    // The timer keeps running, but the pass ends before passes_ advances, so it does not count
    // towards a file having stayed the same.
    if (!host) {
        emit status(QStringLiteral("Mode automatique : le dossier %1 n'est sur aucun lecteur "
                                   "disponible ; le mode continue et le relira à la seconde "
                                   "suivante.")
                        .arg(quoted(folder)));
        return;
    }
    // Another camera folder: what was handed over stays in List2.
    if (folder != watchedFolder_) {
        // Set before watch_.pass(), because convertOne() builds its path and sayFolder() its
        // messages from it.
        watchedFolder_ = folder;
        watch_.setFolder(*host);
    }
    // Cleared first, because convertOne() fills it from inside watch_.pass(). The time given to
    // that call is derived from the pass number: 0 s for the first pass, 1 s for the second,
    // whatever real time went by. passes_ is not reset on a stop or restart, so that time does not
    // go back.
    passCounts_ = {};
    // Settling is counted in passes: a file is converted once it has stayed
    // the same from one pass to the next, an interval later.
    watch_.pass(CameraWatch::Clock::time_point(kTick * passes_++));
    // List2 is rebuilt only when a file was handed over or its row count no longer matches, so a
    // silent pass leaves its selection alone.
    if (passCounts_.handedOver ||
        controls_.converted->count() != static_cast<int>(watch_.handedOver().size())) {
        showConverted();
    }
    summarizePass();
}

// The window names the file by its Windows-form path, as NomFic2 does.
Converted AutomaticMode::convertOne(const std::string& name) {
    PassCounts& c = passCounts_;
    // Marks an attempt, not a success: a failed file also makes pass() redraw List2.
    c.handedOver = true;
    c.lastName = QString::fromStdString(name);
    c.last =
        convert_(QString::fromStdString(filePath(watchedFolder_.toStdString(), name)), c.lastName);
    // Tested before written, so a report with both flags counts as up to date and not as a new
    // file.
    if (c.last.unchanged) {
        ++c.upToDate;
        return Converted::unchanged;
    }
    if (c.last.written) {
        ++c.written;
        return Converted::written;
    }
    ++c.failed;
    c.lastFailure = c.last.status;
    return c.last.retryable ? Converted::mayHeal : Converted::refused;
}

// Called by watch_ through the callback set in the constructor. Three of the states go out as
// status messages; a replaced folder goes to the journal instead, as notable.
void AutomaticMode::sayFolder(FolderState state) {
    const QString folder = quoted(watchedFolder_);
    switch (state) {
    case FolderState::missing:
        emit status(QStringLiteral("Mode automatique : le dossier %1 est introuvable ; le mode "
                                   "continue et le relira à chaque seconde.")
                        .arg(folder));
        break;
    case FolderState::unreadable:
        emit status(QStringLiteral("Mode automatique : le dossier %1 ne peut pas être lu ; le "
                                   "mode continue et le relira à chaque seconde.")
                        .arg(folder));
        break;
    case FolderState::readable:
        emit status(
            QStringLiteral("Mode automatique : le dossier %1 est de nouveau lisible.").arg(folder));
        break;
    case FolderState::replaced:
        emit journalNote(QStringLiteral("Mode automatique : le dossier %1 a été remplacé ou "
                                        "monté de nouveau ; il est relu en entier.")
                             .arg(folder),
                         true);
        break;
    }
}

// One pass may convert several files; a failure among them stays in view.
void AutomaticMode::summarizePass() {
    const PassCounts& c = passCounts_;
    const QString alreadyThere =
        c.upToDate == 0
            ? QString()
            : QStringLiteral(", %1 déjà à jour (laissé(s) tel(s) quel(s))").arg(c.upToDate);
    // Nothing is said here about a pass that handled a single file. With 2 written and 1 failed, 1
    // > 0 and 3 > 1 hold, so the last failure's own message comes first and the counts follow it.
    if (c.failed > 0 && c.written + c.upToDate + c.failed > 1) {
        emit status(c.lastFailure + QStringLiteral(" Ce passage : %1 fichier(s) LIF écrit(s)%2, "
                                                   "%3 fichier(s) *.cl sans fichier LIF.")
                                        .arg(c.written)
                                        .arg(alreadyThere)
                                        .arg(c.failed));
    } else if (c.written + c.upToDate > 1) {
        const QString writtenCount = c.written == 1
                                         ? QStringLiteral("1 fichier LIF écrit")
                                         : QStringLiteral("%1 fichiers LIF écrits").arg(c.written);
        // Handing all the strings to one arg() call replaces the markers in a single go, so a name
        // that itself contains "%1" is left alone.
        emit status(QStringLiteral("%1%2 ce passage dans %3 ; le dernier : %4 (depuis %5).")
                        .arg(writtenCount, alreadyThere, quoted(c.last.lifFolder),
                             quoted(c.last.lifName.value_or(QString())), quoted(c.lastName)));
    }
}

void AutomaticMode::halt(StopReason reason, const QString& why) {
    // Taken before stop(), after which isActive() is false in any case.
    const bool wasRunning = timer_->isActive();
    timer_->stop();
    // A stop from outside while idle changes nothing the operator needs to know.
    if (!wasRunning) {
        return;
    }
    reason_ = reason;
    // The number waiting is not known yet; pending_, started below, supplies it through its
    // counted signal, whose handler shows it with the reason_ stored here.
    controls_.state->showStopped(reason_, 0);
    emit journalNote(why, reason == StopReason::eventFileChosen ||
                              reason == StopReason::manualConversion);
    pending_->start();
}

void AutomaticMode::showConverted() {
    QStringList names;
    for (const auto& name : watch_.handedOver()) {
        names << QString::fromStdString(name);
    }
    controls_.converted->clear();
    controls_.converted->addItems(names);
}

} // namespace sibratarvel
