#include "app/automatic_mode.h"

#include "app/screen_text.h"
#include "paths/folder_text.h"
#include "paths/path_text.h"
#include "text/french_count.h"

#include <algorithm>

namespace sibratarvel {

namespace {

// The interval once running: the engine's passes are the ticks, and a file is
// converted once it has stayed the same from one tick to the next.
constexpr auto kTick = std::chrono::seconds(1);

} // namespace

AutomaticMode::AutomaticMode(const Platform& platform, MeetingState& meeting, Convert convert,
                             Listener listener, std::chrono::milliseconds slice)
    : platform_(platform), meeting_(meeting), convert_(std::move(convert)),
      listener_(std::move(listener)), slice_(slice),
      watch_({}, {kTick, kTick},
             {[this](const std::filesystem::path&, const std::string& name, bool) {
                  return convertOne(name);
              },
              [this](const std::string& name) {
                  listener_.status("Mode automatique : " + quotedText(name) +
                                   " n'est pas un fichier ordinaire ; il n'est pas lu.");
              },
              [this](FolderState state) { sayFolder(state); },
              [this](const std::string& name) {
                  listener_.note("Mode automatique : " + quotedText(name) +
                                     " converti bien que la caméra le tienne encore ouvert, sans "
                                     "rien y écrire depuis 60 s.",
                                 true);
              },
              {},
              {},
              [this](const std::string& name, const std::string& why) {
                  listener_.note("Mode automatique : " + quotedText(name) +
                                     " n'est pas converti : " + why + ".",
                                 true);
              }},
             CameraWatch::Waking::changes),
      pending_(platform.drives) {
    // Files that arrive while the program is open and the mode was never started count too.
    pending_.start(meeting_.cameraFolder);
}

StateLine AutomaticMode::stateLine() const {
    if (!running_) {
        std::string text = "Mode automatique : arrêté (" + stopReasonText(reason_) + ")";
        if (pending_.pending() > 0) {
            text +=
                " — " + frenchCount(static_cast<std::size_t>(pending_.pending()),
                                    "fichier caméra non converti", "fichiers caméra non convertis");
        }
        return {text, StateColour::amber};
    }
    std::string text = "Mode automatique : en marche — dernier passage à " + clock_;
    // The results do not reach TARVEL although the mode runs: said in amber, with why.
    const auto& trouble = cameraTrouble_ ? cameraTrouble_ : lifTrouble_;
    if (trouble) {
        return {text + " — " + *trouble, StateColour::amber};
    }
    return {text, StateColour::green};
}

std::string AutomaticMode::windowTitle() const {
    return (stoppedUnasked_ ? kStoppedTitlePrefix : "") + std::string(kWindowTitle);
}

void AutomaticMode::toggle() {
    if (!running_) {
        start();
        return;
    }
    halt(StopReason::operatorStop, "Mode automatique arrêté par l'opérateur.");
    button_ = "&Marche";
    clock_ = "En Attente";
}

void AutomaticMode::stopForEventFile(const std::string& eventFile) {
    halt(StopReason::eventFileChosen,
         "Mode automatique arrêté : fichier d'événements choisi (" + quotedText(eventFile) +
             ") ; les fichiers caméra ne sont plus convertis jusqu'à « Marche ».");
    button_ = "&Marche";
    clock_ = "En Attente";
}

void AutomaticMode::stopForManualConversion(const std::string& cameraFile) {
    halt(StopReason::manualConversion,
         "Mode automatique arrêté : conversion manuelle de " + quotedText(cameraFile) +
             " ; les fichiers caméra ne sont plus convertis jusqu'à « Marche ».");
    button_ = " &Marche ";
    clock_ = " En Attente ";
}

ConversionReport AutomaticMode::convertByHand() {
    stopForManualConversion(meeting_.cameraFile);
    ConversionReport report = convert_();
    if (report.written) {
        pending_.converted(meeting_.cameraFile);
    }
    return report;
}

void AutomaticMode::stopAtEnd() {
    halt(StopReason::programEnd, "Mode automatique arrêté : sortie du programme.");
}

void AutomaticMode::start() {
    running_ = true;
    stoppedUnasked_ = false;
    pending_.stop();
    button_ = "&Arrêt";
    clock_ = platform_.timeOfDay();
    listener_.note("Mode automatique en marche : les fichiers caméra de " +
                       quotedText(meeting_.cameraFolder) + " sont convertis dans " +
                       quotedText(meeting_.lifFolder) + ".",
                   false);
    watch_.restartSettling();
    beginPass();
}

void AutomaticMode::tick() {
    if (!running_) {
        return;
    }
    // 4000 ms until the first tick, 1000 ms for good after it.
    interval_ = std::chrono::milliseconds(1000);
    clock_ = platform_.timeOfDay();
    // A long pass is not begun again: the tick goes on with it.
    if (passOpen_) {
        continuePass();
        return;
    }
    beginPass();
}

void AutomaticMode::beginPass() {
    checkLifFolder();
    const auto host = platform_.drives.toHost(meeting_.cameraFolder);
    if (!host) {
        listener_.status("Mode automatique : le dossier " + quotedText(meeting_.cameraFolder) +
                         " n'est sur aucun lecteur disponible ; le mode continue et le relira "
                         "à la seconde suivante.");
        return;
    }
    // Another camera folder: what was handed over is kept.
    if (meeting_.cameraFolder != watchedFolder_) {
        watchedFolder_ = meeting_.cameraFolder;
        watch_.setFolder(*host);
    }
    counts_ = {};
    // Settling is counted in passes: a file is converted once it has stayed
    // the same from one pass to the next, an interval later. The slices of
    // one pass share its time.
    passTime_ = CameraWatch::Clock::time_point(kTick * passes_++);
    passOpen_ = true;
    slice([this] { watch_.pass(passTime_, &sliceOver_); });
}

void AutomaticMode::continuePass() {
    if (running_ && passOpen_) {
        slice([this] { watch_.resume(&sliceOver_); });
    }
}

// A slice converts files until its time is up, then the view handles its
// events; the watch keeps its place in the pass for the next slice.
void AutomaticMode::slice(const std::function<void()>& step) {
    sliceOver_ = 0;
    sliceStart_ = std::chrono::steady_clock::now();
    step();
    if (!watch_.passOpen()) {
        endPass();
    }
}

// The view names the file by its Windows-form path, as NomFic2 does.
Converted AutomaticMode::convertOne(const std::string& name) {
    PassCounts& c = counts_;
    // The LIF folder gone: one condition, said once at the pass's end, not a
    // failure for each file; they are tried again once it is back.
    if (lifMissing_) {
        ++c.waiting;
        return Converted::mayHeal;
    }
    meeting_.cameraFile = filePath(watchedFolder_, name);
    meeting_.cameraName = name;
    c.lastName = name;
    c.last = convert_();
    const ConversionReport& report = c.last;
    Converted result = Converted::written;
    if (report.unchanged) {
        ++c.upToDate;
        result = Converted::unchanged;
        // One account for a pass over files already up to date, not a line
        // each: a file alone is told as any other at the end of the pass.
        if (c.upToDate == 1) {
            c.firstUpToDate = report;
        }
        listener_.converted(report, false);
    } else if (report.written) {
        ++c.written;
        failures_.erase(name);
        std::erase(refused_, name);
        lifTrouble_.reset();
        listener_.converted(report, true);
    } else {
        const auto told = failures_.find(name);
        const bool news = told == failures_.end() || told->second != report.status;
        failures_[name] = report.status;
        if (news) {
            ++c.failed;
            c.lastFailure = report.status;
        }
        if (report.retryable && !lifFolderThere()) {
            // Gone in the middle of the pass: this file waits with the others.
            failures_.erase(name);
            lifMissing_ = true;
            checkLifFolder();
            ++c.waiting;
            return Converted::mayHeal;
        }
        if (report.retryable) {
            lifTrouble_ = report.status;
        } else if (std::find(refused_.begin(), refused_.end(), name) == refused_.end()) {
            refused_.push_back(name);
        }
        listener_.converted(report, news);
        result = report.retryable ? Converted::mayHeal : Converted::refused;
    }
    // The slice ends after the file in hand once its time is up; a file to
    // retry ends it never, so that its retry is kept.
    if (result != Converted::mayHeal && std::chrono::steady_clock::now() - sliceStart_ >= slice_) {
        sliceOver_ = 1;
    }
    return result;
}

void AutomaticMode::sayFolder(FolderState state) {
    const std::string folder = quotedText(watchedFolder_);
    switch (state) {
    case FolderState::missing:
        cameraTrouble_ = "le dossier caméra " + folder + " est introuvable";
        listener_.status("Mode automatique : le dossier " + folder +
                         " est introuvable ; le mode continue et le relira à chaque seconde.");
        break;
    case FolderState::unreadable:
        cameraTrouble_ = "le dossier caméra " + folder + " ne peut pas être lu";
        listener_.status("Mode automatique : le dossier " + folder +
                         " ne peut pas être lu ; le mode continue et le relira à chaque seconde.");
        break;
    case FolderState::readable:
        cameraTrouble_.reset();
        listener_.status("Mode automatique : le dossier " + folder + " est de nouveau lisible.");
        break;
    case FolderState::replaced:
        listener_.note("Mode automatique : le dossier " + folder +
                           " a été remplacé ou monté de nouveau ; il est relu en entier.",
                       true);
        break;
    }
}

bool AutomaticMode::lifFolderThere() const {
    const auto host = platform_.drives.toHost(meeting_.lifFolder);
    std::error_code ec;
    return host && std::filesystem::is_directory(*host, ec);
}

void AutomaticMode::checkLifFolder() {
    lifMissing_ = !lifFolderThere();
    if (lifMissing_) {
        lifTrouble_ = "le dossier des fichiers LIF " + quotedText(meeting_.lifFolder) +
                      " est introuvable : aucun fichier LIF ne peut y être écrit";
        return;
    }
    if (lifTrouble_ && lifTrouble_->starts_with("le dossier des fichiers LIF")) {
        lifTrouble_.reset();
    }
    sayLifFolderBack();
}

void AutomaticMode::sayLifFolderBack() {
    if (!lifOutageTold_) {
        return;
    }
    const std::string folder = *lifOutageTold_;
    lifOutageTold_.reset();
    // The folder named first, as in the line of its absence: a journal read
    // again pairs the two.
    const std::string line =
        folder == meeting_.lifFolder
            ? "Dossier des fichiers LIF " + quotedText(folder) +
                  " de nouveau là : les fichiers caméra qui l'attendaient y sont convertis."
            : "Dossier des fichiers LIF " + quotedText(folder) + " remplacé par " +
                  quotedText(meeting_.lifFolder) +
                  " : les fichiers caméra qui l'attendaient y seront convertis.";
    listener_.lifFolder(folder, line, false);
}

// One pass may convert several files; a failure among them stays in view.
void AutomaticMode::endPass() {
    passOpen_ = false;
    PassCounts& c = counts_;
    if (c.waiting > 0 && lifOutageTold_ != meeting_.lifFolder) {
        lifOutageTold_ = meeting_.lifFolder;
        listener_.lifFolder(meeting_.lifFolder,
                            "Aucun fichier LIF écrit : le dossier des fichiers LIF " +
                                quotedText(meeting_.lifFolder) + " est introuvable ; " +
                                frenchCount(static_cast<std::size_t>(c.waiting),
                                            "fichier caméra l'attend",
                                            "fichiers caméra l'attendent") +
                                ", converti" + (c.waiting > 1 ? "s" : "") + " dès son retour.",
                            true);
    }
    if (c.upToDate == 1 && c.firstUpToDate) {
        listener_.converted(*c.firstUpToDate, true);
    } else if (c.upToDate > 1) {
        listener_.note("Mode automatique : " +
                           frenchCount(static_cast<std::size_t>(c.upToDate), "fichier caméra",
                                       "fichiers caméra") +
                           " déjà à jour dans " + quotedText(meeting_.lifFolder) +
                           " (fichiers LIF laissés tels quels).",
                       false);
    }
    const auto count = [](int n, const char* singular, const char* plural) {
        return frenchCount(static_cast<std::size_t>(n), singular, plural);
    };
    const std::string alreadyThere = c.upToDate == 0
                                         ? std::string()
                                         : ", " + count(c.upToDate, "déjà à jour (laissé tel quel)",
                                                        "déjà à jour (laissés tels quels)");
    if (c.failed > 0 && c.written + c.upToDate + c.failed > 1) {
        listener_.status(
            c.lastFailure + " Ce passage : " +
            count(c.written, "fichier LIF écrit", "fichiers LIF écrits") + alreadyThere + ", " +
            count(c.failed, "fichier *.cl sans fichier LIF", "fichiers *.cl sans fichier LIF") +
            ".");
    } else if (c.written + c.upToDate > 1) {
        listener_.status(frenchCount(static_cast<std::size_t>(c.written), "fichier LIF écrit",
                                     "fichiers LIF écrits") +
                         alreadyThere + " ce passage dans " + quotedText(c.last.lifFolder) +
                         " ; le dernier : " + quotedText(c.last.lifName.value_or(std::string())) +
                         " (depuis " + quotedText(c.lastName) + ").");
    }
}

void AutomaticMode::halt(StopReason reason, const std::string& why) {
    const bool wasRunning = running_;
    const bool midPass = passOpen_;
    running_ = false;
    passOpen_ = false;
    // A stop from outside while idle changes nothing the operator needs to know.
    if (!wasRunning) {
        return;
    }
    reason_ = reason;
    stoppedUnasked_ = reason != StopReason::operatorStop;
    listener_.note(why,
                   reason == StopReason::eventFileChosen || reason == StopReason::manualConversion);
    if (!midPass) {
        pending_.start(meeting_.cameraFolder);
        return;
    }
    // Stopped in the middle of a pass: the files it had not reached yet wait.
    const auto& handed = watch_.handedOver();
    pending_.start(meeting_.cameraFolder, [&handed](const std::string& name) {
        return std::find(handed.begin(), handed.end(), name) == handed.end();
    });
}

void AutomaticMode::countWaitingSince(
    const std::optional<std::filesystem::file_time_type>& closed) {
    const auto host = platform_.drives.toHost(meeting_.cameraFolder);
    if (!closed || !host) {
        pending_.start(meeting_.cameraFolder);
        return;
    }
    pending_.start(meeting_.cameraFolder, [&](const std::string& name) {
        std::error_code ec;
        const auto written = std::filesystem::last_write_time(*host / pathFromUtf8(name), ec);
        // Written in the same tick of the file system's clock as the close:
        // it may have come after it, so it waits rather than go unseen.
        return !ec && written >= *closed;
    });
}

void AutomaticMode::lifFolderChanged() {
    if (!watch_.handedOver().empty()) {
        listener_.note("Mode automatique : nouveau dossier des fichiers LIF " +
                           quotedText(meeting_.lifFolder) +
                           " ; tous les fichiers caméra y seront convertis à nouveau" +
                           (running_ ? "" : " à la mise en marche") + ".",
                       true);
    }
    watch_.forgetAll();
    failures_.clear();
    refused_.clear();
    lifTrouble_.reset();
    lifMissing_ = false;
    sayLifFolderBack();
}

void AutomaticMode::cameraStyleChanged() {
    if (refused_.empty()) {
        return;
    }
    const std::vector<std::string> again = std::move(refused_);
    refused_.clear();
    listener_.note("Mode automatique : caméra changée, " +
                       frenchCount(again.size(), "fichier caméra refusé essayé de nouveau",
                                   "fichiers caméra refusés essayés de nouveau") +
                       ".",
                   false);
    const std::string folder = watchedFolder_;
    for (const auto& name : again) {
        meeting_.cameraFile = filePath(folder, name);
        meeting_.cameraName = name;
        const auto report = convert_();
        if (report.written || report.unchanged) {
            failures_.erase(name);
        } else if (!report.retryable) {
            refused_.push_back(name);
            failures_[name] = report.status;
        }
        listener_.converted(report, true);
    }
}

} // namespace sibratarvel
