#include "watch_command.h"

#include "camera_option.h"
#include "files/folder_events.h"
#include "messages.h"
#include "path_option.h"
#include "paths/file_name.h"
#include "paths/path_text.h"
#include "results/conversion_report.h"
#include "results/conversion_session.h"
#include "scan/auto_scan.h"
#include "settings/platform.h"
#include "system_wording.h"
#ifdef _WIN32
#include "stop_requests_windows.h"
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <set>

namespace sibratarvel::cli {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

// Where the folder's events arrive, the whole folder is still listed every
// 30 s, in case one was lost; less often when a listing takes so long (a
// folder of tens of thousands of files) that this safety net alone would
// cost more than half a percent of the processor.
constexpr std::chrono::seconds kFullPassWithEvents(30);
constexpr int kFullPassShare = 200;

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

struct WatchOptions {
    std::filesystem::path cameraFolder;
    ConversionRequest conversion; // result folder, backup folder and camera style
    bool once = false;            // one look, then the end: a failed file is never tried again
    int intervalMs = 1000;
    int settleMs = -1; // the interval unless given
};

class Watcher {
  public:
    explicit Watcher(const WatchOptions& options)
        : options_(options), scan_(std::chrono::milliseconds(options.settleMs)) {}

    // Lists the camera folder whole and converts what is new or changed.
    // Returns false when the folder could not be read. `now` is when the pass
    // began: settling is measured from one pass's start to another's, as the
    // passes are planned, so a slow listing cannot make a settled file wait a
    // pass more.
    bool pass(AutoScan::Clock::time_point now) {
        listing_ = readCameraFolder(options_.cameraFolder);
        listingTook_ = AutoScan::Clock::now() - now;
        if (!listing_) {
            // Said once per outage, not every second: a stick pulled out
            // during a meeting must not bury the conversion lines.
            if (!folderUnreadable_) {
                std::error_code ec;
                const bool gone = !std::filesystem::exists(options_.cameraFolder, ec) && !ec;
                fail(Message("dossier caméra ")
                         .append(options_.cameraFolder)
                         .append(std::string(gone ? " introuvable" : " illisible") +
                                 (options_.once ? "" : " ; nouvel essai à chaque passage")));
            }
            folderUnreadable_ = true;
            return false;
        }
        if (folderUnreadable_) {
            fail(Message("dossier caméra ")
                     .append(options_.cameraFolder)
                     .append(" de nouveau lisible"));
            folderUnreadable_ = false;
        }
        scanListing(now);
        return true;
    }

    // Reads again only the files named by the folder's events, and those still
    // settling or waiting for a retry, then converts as a full pass would.
    // False when the folder could not be opened: a full pass must follow.
    bool refresh(AutoScan::Clock::time_point now, std::vector<std::string> names) {
        const auto waiting = scan_.settling();
        names.insert(names.end(), waiting.begin(), waiting.end());
        if (!listing_ || !refreshCameraFiles(*listing_, options_.cameraFolder, names)) {
            return false;
        }
        scanListing(now);
        return true;
    }

    // When a pass next has a file to hand over, unless the folder changes first.
    std::optional<AutoScan::Clock::time_point> nextDue(AutoScan::Clock::duration interval) const {
        return scan_.nextDue(interval);
    }

    // How long the last full pass took to list the folder, conversions left out.
    AutoScan::Clock::duration listingTook() const { return listingTook_; }

    bool anyConversionFailed() const { return !failed_.empty(); }

    // The counts of the run, for its last line. A file whose failure a later
    // attempt mended counts as written only.
    Message counts() const {
        const auto counted = [](std::size_t n, const char* one, const char* many) {
            return std::to_string(n) + ' ' + (n == 1 ? one : many);
        };
        return Message("fin de la surveillance : " +
                       counted(written_, "fichier LIF écrit", "fichiers LIF écrits") + ", " +
                       counted(upToDate_, "déjà à jour", "déjà à jour") + ", " +
                       counted(failed_.size(), "fichier caméra sans fichier LIF",
                               "fichiers caméra sans fichier LIF") +
                       ", " + counted(warnings_, "avertissement", "avertissements"));
    }

    // Files still being written when a single pass ends: not converted. A
    // file whose conversion failed is said with its failure, not here.
    bool reportUnsettled() const {
        bool any = false;
        for (const auto& name : scan_.settling()) {
            if (failed_.count(name) == 0) {
                fail(Message(name + " : encore en cours d'écriture, pas converti"));
                any = true;
            }
        }
        return any;
    }

  private:
    void scanListing(AutoScan::Clock::time_point now) {
        reportSkipped(listing_->skipped);
        scan_.pass(listing_->files, now, [this](const CameraFile& file) { return convert(file); });
    }

    AfterFile convert(const CameraFile& file) {
        ConversionRequest request = options_.conversion;
        request.cameraFile = options_.cameraFolder / pathFromUtf8(file.name);
        request.cameraFileName = cp1252FileName(file.name);
        const ConversionOutcome outcome = session_.convert(request);
        // A failure that is tried again at every pass is said once, and its end too.
        const bool retrying = retrying_.count(file.name) != 0;
        if (outcome.retryable && retrying) {
            return stopRequested ? AfterFile::stop : AfterFile::retryLater;
        }
        std::string line = systemTimeOfDay() + ' ' + file.name;
        if (outcome.resultWritten) {
            line += " -> " + utf8Text(outcome.resultFile);
            if (outcome.resultUnchanged) {
                line += " (déjà à jour, laissé tel quel)";
                ++upToDate_;
            } else {
                ++written_;
            }
            retrying_.erase(file.name);
            failed_.erase(file.name);
        } else {
            line += " : aucun fichier lif écrit : " + outcome.failure.render(hostPathName);
            if (outcome.retryable && !options_.once) {
                line += " ; nouvel essai à chaque passage";
                retrying_.insert(file.name);
            }
            failed_.insert(file.name);
        }
        lines_.print(line);
        // Standard error carries every failure and warning, for a service manager's log.
        if (!outcome.resultWritten) {
            fail(conversionReport(request, outcome));
        }
        for (const auto& warning : outcome.warnings) {
            warn(Message(file.name + " : ").append(warning));
            ++warnings_;
        }
        if (stopRequested) {
            return AfterFile::stop;
        }
        return outcome.retryable ? AfterFile::retryLater : AfterFile::goOn;
    }

    // A folder, pipe or device named like a camera file is said once.
    void reportSkipped(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            if (skipped_.insert(name).second) {
                fail(Message(name + " n'est pas un fichier ordinaire : il n'est pas lu"));
            }
        }
    }

    const WatchOptions& options_;
    std::optional<CameraFolder> listing_; // as the last full pass read it, kept up to date
    AutoScan::Clock::duration listingTook_{};
    AutoScan scan_;
    ConversionSession session_;
    ConversionLines lines_;
    std::set<std::string> retrying_;
    std::set<std::string> skipped_;
    std::set<std::string> failed_; // whose last conversion wrote no result file
    bool folderUnreadable_ = false;
    std::size_t written_ = 0;
    std::size_t upToDate_ = 0; // result files that already held the same bytes
    std::size_t warnings_ = 0;
};

using Clock = std::chrono::steady_clock;

// A single look cannot tell a finished file from one being written: a second
// look one settle time later converts what stayed the same.
int watchOnce(const WatchOptions& options) {
    Watcher watcher(options);
    const auto first = Clock::now();
    bool folderRead = watcher.pass(first);
    if (folderRead && options.settleMs > 0) {
        const auto second = first + std::chrono::milliseconds(options.settleMs);
        FolderEvents(options.cameraFolder).wait(second, stopRequested); // not watched: a pause
        folderRead = watcher.pass(second);
    }
    const bool unsettled = folderRead && watcher.reportUnsettled();
    return watcher.anyConversionFailed() || !folderRead || unsettled ? 1 : 0;
}

// Whoever reads the log of a service sees first what it watches, and how.
void sayWhatIsWatched(const WatchOptions& options, bool withEvents) {
    inform(Message("surveillance de ")
               .append(options.cameraFolder)
               .append(" toutes les " + std::to_string(options.intervalMs) + " ms" +
                       (withEvents ? " et à chaque fichier que la caméra ferme" : "") +
                       ", conversion après " + std::to_string(options.settleMs) +
                       " ms sans changement, caméra " +
                       (options.conversion.cameraStyle == CameraStyle::Star ? "Star" : "Trelmora") +
                       " ; fichiers LIF dans ")
               .append(options.conversion.resultFolder)
               .append(", fichiers de sauvegarde dans ")
               .append(options.conversion.backupFolder));
}

// Until SIGINT, SIGTERM or SIGHUP. Where the folder's events arrive, a pass runs as
// soon as the camera closes, moves or removes a file and reads only those
// files, then again when they have settled; the whole folder is listed only
// now and then. Elsewhere the whole folder is listed at every interval, like
// the window's timer: the next pass is due one interval after the start of
// this one, at once when this one took longer.
int watchUntilStopped(const WatchOptions& options) {
    const auto interval = std::chrono::milliseconds(options.intervalMs);
    FolderEvents events(options.cameraFolder);
    events.rewatch();
    sayWhatIsWatched(options, events.active());
    Watcher watcher(options);
    auto nextFullPass = Clock::now();
    FolderEvents::Batch changes;
    changes.complete = false; // the first pass lists the folder whole
    while (!stopRequested) {
        const auto started = Clock::now();
        if (!changes.complete || !events.active() || started >= nextFullPass) {
            events.rewatch(); // before the listing: no later change goes unreported
            const bool read = watcher.pass(started);
            // An unreadable folder is looked at again at every interval.
            const bool safetyNetOnly = events.active() && read;
            nextFullPass =
                started + (safetyNetOnly ? std::max({Clock::duration(interval),
                                                     Clock::duration(kFullPassWithEvents),
                                                     kFullPassShare * watcher.listingTook()})
                                         : interval);
        } else if (!watcher.refresh(started, std::move(changes.names))) {
            nextFullPass = started;
        }
        auto until = nextFullPass;
        if (const auto due = watcher.nextDue(interval); due && events.active()) {
            until = std::min(until, *due);
        }
        changes = events.wait(until, stopRequested);
    }
    // Stopped by SIGINT, SIGTERM or SIGHUP, as a service is: a normal end, whatever the day held.
    inform(watcher.counts());
    return 0;
}

int runWatchCommand(WatchOptions options) {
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

} // namespace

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
    command->callback([options, &status] { status = runWatchCommand(*options); });
}

} // namespace sibratarvel::cli
