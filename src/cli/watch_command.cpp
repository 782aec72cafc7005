#include "watch_command.h"

#include "camera_option.h"
#include "messages.h"
#include "path_option.h"
#include "paths/file_name.h"
#include "paths/path_text.h"
#include "results/conversion_report.h"
#include "results/conversion_session.h"
#include "scan/camera_watch.h"
#include "settings/platform.h"
#include "system_wording.h"
#ifdef _WIN32
#include "stop_requests_windows.h"
#endif

#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>

namespace sibratarvel::cli {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void requestStop(int) {
    stopRequested = 1;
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
          watch_(options.cameraFolder,
                 {std::chrono::milliseconds(options.intervalMs),
                  std::chrono::milliseconds(options.settleMs)},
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
                  }},
                 waking) {}

    CameraWatch& engine() { return watch_; }

    // The counts of the run, for its last line. A file whose failure a later
    // attempt mended counts as written only.
    Message counts() const {
        const auto counted = [](std::size_t n, const char* one, const char* many) {
            return std::to_string(n) + ' ' + (n == 1 ? one : many);
        };
        const auto c = watch_.counts();
        return Message("fin de la surveillance : " +
                       counted(c.written, "fichier LIF écrit", "fichiers LIF écrits") + ", " +
                       counted(c.unchanged, "déjà à jour", "déjà à jour") + ", " +
                       counted(c.failed, "fichier caméra sans fichier LIF",
                               "fichiers caméra sans fichier LIF") +
                       ", " + counted(warnings_, "avertissement", "avertissements"));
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
                line += " (déjà à jour, laissé tel quel)";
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
            fail(conversionReport(request, outcome));
        }
        for (const auto& warning : outcome.warnings) {
            warn(Message(name + " : ").append(warning));
            ++warnings_;
        }
        return result;
    }

    void sayFolder(FolderState state) const {
        Message said = Message("dossier caméra ").append(options_.cameraFolder);
        const std::string again = options_.once ? "" : " ; nouvel essai à chaque passage";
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

    const WatchOptions& options_;
    ConversionSession session_;
    ConversionLines lines_;
    std::size_t warnings_ = 0;
    CameraWatch watch_; // last: its callbacks use the members above
};

using Clock = std::chrono::steady_clock;

// A single look cannot tell a finished file from one being written: a second
// look one settle time later converts what stayed the same.
int watchOnce(const WatchOptions& options) {
    Watcher watcher(options, CameraWatch::Waking::listing);
    CameraWatch& watch = watcher.engine();
    const auto first = Clock::now();
    watch.pass(first);
    if (watch.listing() && options.settleMs > 0) {
        const auto second = first + std::chrono::milliseconds(options.settleMs);
        listingOnly()->wait(second, stopRequested); // a pause, nothing watched
        watch.pass(second);
    }
    const bool folderRead = watch.listing().has_value();
    const bool unsettled = folderRead && watcher.reportUnsettled();
    return watch.counts().failed > 0 || !folderRead || unsettled ? 1 : 0;
}

// Whoever reads the log of a service sees first what it watches, and how.
void sayWhatIsWatched(const WatchOptions& options, bool withChanges) {
    inform(Message("surveillance de ")
               .append(options.cameraFolder)
               .append(" toutes les " + std::to_string(options.intervalMs) + " ms" +
                       (withChanges ? " et à chaque fichier que la caméra ferme" : "") +
                       ", conversion après " + std::to_string(options.settleMs) +
                       " ms sans changement, caméra " +
                       (options.conversion.cameraStyle == CameraStyle::Star ? "Star" : "Trelmora") +
                       " ; fichiers LIF dans ")
               .append(options.conversion.resultFolder)
               .append(", fichiers de sauvegarde dans ")
               .append(options.conversion.backupFolder));
}

// Until SIGINT, SIGTERM or SIGHUP: a pass, then a wait for the folder's
// changes or the next pass due, and so on.
int watchUntilStopped(const WatchOptions& options) {
    Watcher watcher(options, CameraWatch::Waking::changes);
    CameraWatch& watch = watcher.engine();
    sayWhatIsWatched(options, watch.usesChanges());
    watch.pass(Clock::now(), &stopRequested);
    while (stopRequested == 0) {
        watch.wait(stopRequested);
        if (stopRequested == 0) {
            watch.pass(Clock::now(), &stopRequested);
        }
    }
    // Stopped by SIGINT, SIGTERM or SIGHUP, as a service is: a normal end, whatever the day held.
    inform(watcher.counts());
    return 0;
}

} // namespace

int runWatch(WatchOptions options) {
    if (options.settleMs < 0) {
        options.settleMs = options.intervalMs;
    }
    if (!requireFolder(options.cameraFolder, "dossier caméra") ||
        !requireOutputFolder(options.conversion.resultFolder, "dossier lif") ||
        !requireFolder(options.conversion.backupFolder, "dossier de sauvegarde")) {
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
    auto* command = app.add_subcommand(
        "watch", std::string("Convertit en fichier lif chaque nouveau fichier de la caméra d'un "
                             "dossier, passage après passage, jusqu'à ") +
                     kWhatStopsWatch + ".");
    addPathOption(*command, "DOSSIER_CAMERA", options->cameraFolder,
                  "dossier où la caméra écrit ses fichiers *.cl")
        ->required();
    addPathOption(*command, "--lif-dir", options->conversion.resultFolder,
                  "dossier où écrire les fichiers lif")
        ->required()
        ->option_text("DOSSIER");
    addPathOption(*command, "--backup-dir", options->conversion.backupFolder,
                  "dossier des fichiers de sauvegarde des courses écrits par export")
        ->required()
        ->option_text("DOSSIER");
    addCameraOption(*command, options->conversion.cameraStyle);
    command->add_flag("--once", options->once, "un seul passage sur le dossier, puis fin");
    command
        ->add_option("--interval-ms", options->intervalMs,
                     "millisecondes du début d'un passage au suivant : nombre entier supérieur à "
                     "0 (par défaut : 1000)")
        ->check(CLI::PositiveNumber)
        ->option_text("MS");
    command
        ->add_option("--settle-ms", options->settleMs,
                     "millisecondes pendant lesquelles un fichier de la caméra doit rester "
                     "inchangé avant sa conversion : nombre entier, 0 ou plus (par défaut : "
                     "l'intervalle)")
        ->check(CLI::NonNegativeNumber)
        ->option_text("MS");
    command->footer(std::string("Code de retour : 0 arrêté (avec --once : tout converti), 1 un "
                                "dossier introuvable (avec --once : un fichier non converti), 2 "
                                "arguments incorrects.\n") +
                    kWhereTheManualIs);
    command->callback([options, &status] { status = runWatch(*options); });
}

} // namespace sibratarvel::cli
