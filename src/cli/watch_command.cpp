#include "watch_command.h"

#include "files/open_writers.h"
#include "messages.h"
#include "paths/file_name.h"
#include "paths/path_text.h"
#include "results/conversion_report.h"
#include "results/conversion_session.h"
#include "scan/camera_watch.h"
#include "scan/event_file_follower.h"
#include "settings/platform.h"
#include "text/french_count.h"
#include "watch_arguments.h"
#include "watch_options.h"
#ifdef _WIN32
#include "stop_requests_windows.h"
#endif

#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>

namespace sibratarvel::cli {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void requestStop(int) {
    stopRequested = 1;
}

long long milliseconds(CameraWatch::Clock::duration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

// What keeps a file the camera is still writing from being converted, as
// this process can tell it: the open-writer check, else the settle time alone.
std::string protection([[maybe_unused]] bool withChanges, CameraWatch::Clock::duration settle) {
    const std::string afterSettle =
        "après " + std::to_string(milliseconds(settle)) + " ms sans écriture";
    switch (writerCheck()) {
    case WriterCheck::anyOwner:
#if defined(_WIN32)
        return "un fichier encore ouvert en écriture n'est pas converti";
#else
        // A lease sees the writers of this machine only.
        return withChanges ? "un fichier encore ouvert en écriture n'est pas converti"
                           : "un fichier encore ouvert en écriture sur cette machine n'est pas "
                             "converti ; écrit depuis une autre, il l'est " +
                                 afterSettle;
#endif
    case WriterCheck::ownFiles:
        return "un fichier encore ouvert en écriture n'est reconnu que s'il appartient à "
               "l'utilisateur de watch (sans la capacité CAP_LEASE) ; un autre est converti " +
               afterSettle;
    case WriterCheck::none:
        break;
    }
    return "un fichier encore ouvert en écriture ne peut être reconnu ; il est converti " +
           afterSettle;
}

// How the folder is watched, as the engine now does it.
std::string howWatched(const WatchOptions& options, const CameraWatch& watch) {
    const bool withChanges = watch.usesChanges();
    return "toutes les " + std::to_string(options.intervalMs) + " ms" +
           (withChanges ? " et à chaque fichier que la caméra ferme"
                        : " (le dossier ne signale pas ses changements)") +
           ", conversion après " + std::to_string(milliseconds(watch.settle())) +
           " ms sans changement ; " + protection(withChanges, watch.settle());
}

// One line on standard output per converted file. A reader that goes away
// (`watch | head -1`, a closed terminal) ends the printing, never the
// conversions: SIGPIPE is ignored and the first failed write is said once.
class ConversionLines {
  public:
    void print(const std::string& line) {
        if (closed_) {
            return;
        }
        std::cout << line << std::endl; // as each file is done, for whoever follows the log
        if (!std::cout) {
            closed_ = true;
            fail(Message("la sortie standard est fermée : les lignes de conversion ne sont plus "
                         "écrites, les conversions continuent"));
        }
    }

  private:
    bool closed_ = false;
};

// The watch engine with the command line's words: one line per converted
// file on standard output, failures and warnings on standard error.
class Watcher {
  public:
    Watcher(const WatchOptions& options, CameraWatch::Waking waking)
        : options_(options),
          watch_(
              options.cameraFolder,
              {std::chrono::milliseconds(options.intervalMs), settleTimes(options).withEvents,
               // A single look is for scripts: one settle time everywhere.
               options.once ? settleTimes(options).withEvents : settleTimes(options).withoutEvents},
              {[this](const auto& file, const auto& name, bool retry) {
                   return convert(file, name, retry);
               },
               [](const std::string& name) {
                   fail(Message(name + " n'est pas un fichier ordinaire : il n'est pas lu"));
               },
               [this](FolderState state) { sayFolder(state); },
               [](const std::string& name) {
                   warn(Message(name + " : converti bien que la caméra le tienne encore "
                                       "ouvert, sans rien y écrire depuis 60 s"));
               },
               [this](FolderState state) { sayOutageGoesOn(state); },
               {},
               [](const std::string& name, const std::string& why) {
                   warn(Message(name + " n'est pas converti : " + why));
               }},
              waking) {
        if (options.followsEventFile()) {
            follower_.emplace(ExportRequest{options.eventFile, options.conversion.cameraStyle,
                                            options.conversion.backupFolder,
                                            options.startlistFolder},
                              EventFileFollower::Timing{settleTimes(options).withEvents});
        }
    }

    CameraWatch& engine() { return watch_; }

    // One pass; a folder read once is no longer waited for, but gone again.
    void pass(CameraWatch::Clock::time_point now, const volatile std::sig_atomic_t* stop) {
        watch_.pass(now, stop);
        everRead_ = everRead_ || watch_.listing().has_value();
        sayUpToDate();
    }

    // A look at the followed event file, when one is followed: an update on
    // standard output, a refusal or a failure on standard error.
    void follow(CameraWatch::Clock::time_point now) {
        if (!follower_) {
            return;
        }
        for (const auto& news : follower_->tick(now)) {
            using Kind = FollowNews::Kind;
            switch (news.kind) {
            case Kind::updated:
                ++startlists_;
                startlistFailed_ = false;
                lines_.print(systemTimeOfDay() + ' ' + news.text.render(hostPathName));
                break;
            case Kind::warning:
                warn(news.text);
                ++warnings_;
                break;
            case Kind::refused:
            case Kind::retrying:
            case Kind::missing:
                startlistFailed_ = true;
                fail(news.text);
                break;
            }
        }
    }
    // When the followed event file wants its next look; nothing when none is followed.
    std::optional<CameraWatch::Clock::time_point> nextFollow() const {
        return follower_ ? std::optional(follower_->nextDue()) : std::nullopt;
    }
    bool follows() const { return follower_.has_value(); }
    // The followed event file's last look ended without a start list written.
    bool startlistFailed() const { return startlistFailed_; }

    // The counts of the run, for its last line. A file whose failure a later
    // attempt mended counts as written only.
    Message counts() const {
        const auto c = watch_.counts();
        return Message(
            "fin de la surveillance : " +
            frenchCount(c.written, "fichier LIF écrit", "fichiers LIF écrits") + ", " +
            frenchCount(c.unchanged, "déjà à jour", "déjà à jour") + ", " +
            frenchCount(c.failed, "fichier caméra sans fichier LIF",
                        "fichiers caméra sans fichier LIF") +
            ", " + frenchCount(warnings_, "avertissement", "avertissements") +
            (follower_ ? " ; Startlist.csv mis à jour " + frenchCount(startlists_, "fois", "fois")
                       : std::string()));
    }

    // Files still being written when a single look ends: not converted.
    bool reportUnsettled() const {
        const auto names = watch_.stillSettling();
        for (const auto& name : names) {
            fail(Message(name + " : encore en cours d'écriture, pas converti"));
        }
        return !names.empty();
    }

  private:
    Converted convert(const std::filesystem::path& file, const std::string& name, bool retry) {
        ConversionRequest request = options_.conversion;
        request.cameraFile = file;
        request.cameraFileName = cp1252FileName(name);
        const ConversionOutcome outcome = session_.convert(request);
        const Converted result = !outcome.resultWritten
                                     ? (outcome.retryable ? Converted::mayHeal : Converted::refused)
                                 : outcome.resultUnchanged ? Converted::unchanged
                                                           : Converted::written;
        // A failure tried again at every pass is said once, and its end too.
        if (result == Converted::mayHeal && retry) {
            return result;
        }
        std::string line = systemTimeOfDay() + ' ' + name;
        if (outcome.resultWritten) {
            line += " -> " + utf8Text(outcome.resultFile);
            if (outcome.resultUnchanged) {
                // A restart finds a whole meeting up to date: one line for them all.
                if (upToDate_++ == 0) {
                    firstUpToDate_ = line + " (déjà à jour, laissé tel quel)";
                }
                return result;
            }
        } else {
            line += " : aucun fichier lif écrit : " + outcome.failure.render(hostPathName);
            if (result == Converted::mayHeal && !options_.once) {
                line += " ; nouvel essai à chaque passage";
            }
        }
        lines_.print(line);
        // Standard error carries every failure and warning, for a service manager's log.
        if (!outcome.resultWritten) {
            fail(withCameraHint(conversionReport(request, outcome), request, outcome));
        }
        // A race the followed event file no longer holds: its results still go to TARVEL.
        if (const auto gone = follower_ && outcome.resultWritten
                                  ? follower_->raceNotInStartlist(request.cameraFileName)
                                  : std::nullopt) {
            warn(Message(name + " : ").append(*gone));
            ++warnings_;
        }
        for (const auto& warning : outcome.warnings) {
            warn(Message(name + " : ").append(warning));
            ++warnings_;
        }
        return result;
    }

    // The camera files of a pass whose result files were up to date already.
    void sayUpToDate() {
        if (upToDate_ == 1) {
            lines_.print(firstUpToDate_);
        } else if (upToDate_ > 1) {
            lines_.print(systemTimeOfDay() + ' ' +
                         frenchCount(upToDate_, "fichier caméra", "fichiers caméra") +
                         " déjà à jour dans " + utf8Text(options_.conversion.resultFolder) +
                         " (fichiers LIF laissés tels quels)");
        }
        upToDate_ = 0;
    }

    void sayFolder(FolderState state) const {
        Message said = Message("dossier caméra ").append(options_.cameraFolder);
        const std::string again = options_.once ? "" : " ; nouvel essai à chaque passage";
        // Not there yet at the start (a card not yet in, a share not yet
        // mounted): waited for, said once, its arrival said with how it is watched.
        if (!everRead_ && !options_.once) {
            if (state == FolderState::readable) {
                inform(said.append(" présent : surveillance " + howWatched(options_, watch_)));
                return;
            }
            if (state == FolderState::missing) {
                fail(said.append(" introuvable : il est attendu, et ses fichiers sont convertis "
                                 "dès qu'il apparaît"));
                return;
            }
        }
        switch (state) {
        case FolderState::missing:
            said.append(" introuvable" + again);
            break;
        case FolderState::unreadable:
            said.append(" illisible" + again);
            break;
        case FolderState::readable:
            said.append(" de nouveau lisible");
            break;
        case FolderState::replaced:
            said.append(" remplacé ou monté de nouveau : il est relu en entier");
            break;
        }
        fail(said);
    }

    // Once an hour while the outage lasts, so that a log read later shows it still on.
    void sayOutageGoesOn(FolderState state) const {
        fail(Message("dossier caméra ")
                 .append(options_.cameraFolder)
                 .append(state == FolderState::missing ? " toujours introuvable ; il est attendu"
                                                       : " toujours illisible ; nouvel essai à "
                                                         "chaque passage"));
    }

    const WatchOptions& options_;
    bool everRead_ = false;
    ConversionSession session_;
    ConversionLines lines_;
    std::size_t warnings_ = 0;
    std::size_t upToDate_ = 0; // in the pass under way
    std::string firstUpToDate_;
    std::optional<EventFileFollower> follower_;
    std::size_t startlists_ = 0;
    bool startlistFailed_ = false;
    CameraWatch watch_; // last: its callbacks use the members above
};

using Clock = std::chrono::steady_clock;

// A single look cannot tell a finished file from one being written: a second
// look one settle time later converts what stayed the same.
int watchOnce(const WatchOptions& options) {
    Watcher watcher(options, CameraWatch::Waking::listing);
    CameraWatch& watch = watcher.engine();
    const auto first = Clock::now();
    watcher.pass(first, nullptr);
    watcher.follow(first);
    const bool lookAgain = watch.listing() && watch.settle() > Clock::duration::zero();
    // The event file too is exported only once it stayed the same.
    if (lookAgain || watcher.follows()) {
        const auto second = first + watch.settle();
        pauseUntil(second, stopRequested);
        if (lookAgain) {
            watcher.pass(second, nullptr);
        }
        watcher.follow(second);
    }
    const bool folderRead = watch.listing().has_value();
    const bool unsettled = folderRead && watcher.reportUnsettled();
    return watch.counts().failed > 0 || !folderRead || unsettled || watcher.startlistFailed() ? 1
                                                                                              : 0;
}

// Whoever reads the log of a service sees first what it watches, and how.
void sayWhatIsWatched(const WatchOptions& options, const CameraWatch& watch) {
    std::error_code ec;
    const bool there = std::filesystem::is_directory(options.cameraFolder, ec);
    inform(Message("surveillance de ")
               .append(options.cameraFolder)
               // How is said once the folder is there.
               .append(
                   (there ? " " + howWatched(options, watch) : std::string(" dès qu'il apparaît")) +
                   " ; caméra " +
                   (options.conversion.cameraStyle == CameraStyle::Star ? "Star" : "Trelmora") +
                   " ; fichiers LIF dans ")
               .append(options.conversion.resultFolder)
               .append(", fichiers de sauvegarde dans ")
               .append(options.conversion.backupFolder));
    if (options.followsEventFile()) {
        inform(Message("fichier d'événements ")
                   .append(options.eventFile)
                   .append(" suivi : exporté en Startlist.csv dans ")
                   .append(options.startlistFolder)
                   .append(" chaque fois qu'il est réécrit puis fermé et reste inchangé " +
                           std::to_string(milliseconds(settleTimes(options).withEvents)) +
                           " ms ; un fichier refusé laisse en place la dernière liste bonne"));
    }
}

// Until SIGINT, SIGTERM or SIGHUP: a pass, then a wait for the folder's
// changes or the next pass due, and so on.
int watchUntilStopped(const WatchOptions& options) {
    Watcher watcher(options, CameraWatch::Waking::changes);
    CameraWatch& watch = watcher.engine();
    sayWhatIsWatched(options, watch);
    auto lastPass = Clock::now();
    watcher.pass(lastPass, &stopRequested);
    watcher.follow(lastPass);
    const auto interval = std::chrono::milliseconds(options.intervalMs);
    while (stopRequested == 0) {
        watch.wait(stopRequested, watcher.nextFollow());
        if (stopRequested != 0) {
            break;
        }
        const auto now = Clock::now();
        // Woken for the event file alone: the camera folder is looked at
        // when its changes brought something or its interval is up, as
        // without it (a folder without changes is listed whole at each look).
        if (!watcher.follows() || now >= lastPass + interval ||
            (watch.usesChanges() && watch.pending())) {
            lastPass = now;
            watcher.pass(now, &stopRequested);
        }
        watcher.follow(now);
    }
    // Stopped by SIGINT, SIGTERM or SIGHUP, as a service is: a normal end, whatever the day held.
    inform(watcher.counts());
    return 0;
}

} // namespace

int runWatch(const WatchOptions& options) {
    if (const auto refused = refusal(options)) {
        fail(Message(*refused));
        return 2;
    }
    // A camera folder missing at the start is waited for; one single look
    // has nothing to wait for.
    std::error_code ec;
    const bool cameraFolderThere = std::filesystem::exists(options.cameraFolder, ec);
    if ((options.once || cameraFolderThere) &&
        !requireFolder(options.cameraFolder, "dossier caméra")) {
        return cameraFolderThere ? 2 : 1;
    }
    if (!requireOutputFolder(options.conversion.resultFolder, "dossier lif") ||
        !requireFolder(options.conversion.backupFolder, "dossier de sauvegarde") ||
        (options.followsEventFile() &&
         !requireOutputFolder(options.startlistFolder, "dossier de la liste de départ"))) {
        return 1;
    }
    stopRequested = 0;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
#if !defined(_WIN32)
    std::signal(SIGHUP, requestStop); // the terminal or the SSH session closed
    std::signal(SIGPIPE, SIG_IGN);    // a closed standard output stops the printing alone
#else
    stopOnRequest(stopRequested); // Ctrl+Break, the console closed, logoff, shutdown
#endif
    return options.once ? watchOnce(options) : watchUntilStopped(options);
}

void addWatchCommand(CLI::App& app, int& status) {
    auto options = std::make_shared<WatchOptions>();
    addWatchArguments(app, *options)->callback([options, &status] { status = runWatch(*options); });
}

} // namespace sibratarvel::cli
