#include "watch_command.h"

#include "camera_option.h"
#include "messages.h"
#include "platform/file_name.h"
#include "platform/platform.h"
#include "results/conversion_report.h"
#include "results/conversion_run.h"
#include "scan/auto_scan.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <thread>

namespace sibratarvel::cli {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void requestStop(int) {
    stopRequested = 1;
}

struct WatchOptions {
    std::filesystem::path cameraFolder;
    ConversionRequest conversion; // result folder, backup folder and camera style
    bool once = false;
    int intervalMs = 1000;
};

class Watcher {
  public:
    explicit Watcher(const WatchOptions& options) : options_(options) {}

    // Reads the camera folder and converts what is new or changed. Returns
    // false when the folder could not be read.
    bool pass() {
        const auto folder = readCameraFolder(options_.cameraFolder);
        if (!folder) {
            // Said once per outage, not every second: a stick pulled out
            // during a meeting must not bury the conversion lines.
            if (!folderUnreadable_) {
                fail(Message("dossier caméra ")
                         .append(options_.cameraFolder)
                         .append(" illisible ; nouvel essai à chaque passage"));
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
        scan_.pass(*folder, [this](const CameraFile& file) { return convert(file); });
        return true;
    }

    bool anyConversionFailed() const { return failed_ > 0; }

    // The counts of the run, for its last line.
    Message counts() const {
        const auto counted = [](int n, const char* one, const char* many) {
            return std::to_string(n) + ' ' + (n == 1 ? one : many);
        };
        return Message(
            "fin de la surveillance : " +
            counted(written_, "fichier LIF écrit", "fichiers LIF écrits") + ", " +
            counted(failed_, "conversion sans fichier LIF", "conversions sans fichier LIF") + ", " +
            counted(warnings_, "avertissement", "avertissements"));
    }

  private:
    AfterFile convert(const CameraFile& file) {
        ConversionRequest request = options_.conversion;
        request.cameraFile = file.path;
        request.cameraFileName = cp1252FileName(file.name);
        const ConversionOutcome outcome = runConversion(request);
        std::cout << systemTimeOfDay() << ' ' << file.name;
        if (outcome.resultWritten) {
            std::cout << " -> " << outcome.resultFile.string();
            ++written_;
        } else {
            std::cout << " : aucun fichier lif écrit : " << outcome.failure.render(hostPathName);
            ++failed_;
        }
        std::cout << std::endl; // one line as each file is done, for whoever follows the log
        // Standard error carries every failure and warning, for a service manager's log.
        if (!outcome.resultWritten) {
            fail(conversionReport(request, outcome));
        }
        for (const auto& warning : outcome.warnings) {
            warn(Message(file.name + " : ").append(warning));
            ++warnings_;
        }
        return stopRequested ? AfterFile::stop : AfterFile::goOn;
    }

    const WatchOptions& options_;
    AutoScan scan_;
    bool folderUnreadable_ = false;
    int written_ = 0;
    int failed_ = 0;
    int warnings_ = 0;
};

int runWatchCommand(const WatchOptions& options) {
    if (!requireFolder(options.cameraFolder, "dossier caméra") ||
        !requireFolder(options.conversion.resultFolder, "dossier lif") ||
        !requireFolder(options.conversion.backupFolder, "dossier de sauvegarde")) {
        return 1;
    }
    stopRequested = 0;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    if (!options.once) {
        // Whoever reads the log of a service sees first what it watches.
        inform(Message("surveillance de ")
                   .append(options.cameraFolder)
                   .append(
                       " toutes les " + std::to_string(options.intervalMs) + " ms, caméra " +
                       (options.conversion.cameraStyle == CameraStyle::Star ? "Star" : "Trelmora") +
                       " ; fichiers LIF dans ")
                   .append(options.conversion.resultFolder)
                   .append(", fichiers de sauvegarde dans ")
                   .append(options.conversion.backupFolder));
    }

    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::milliseconds(options.intervalMs);
    Watcher watcher(options);
    bool folderRead = true;
    for (;;) {
        const auto started = Clock::now();
        folderRead = watcher.pass();
        if (options.once) {
            break;
        }
        // Like the window's timer: the next pass is due one interval after the
        // start of this one, at once when this one took longer.
        while (!stopRequested && Clock::now() < started + interval) {
            std::this_thread::sleep_for(std::min<Clock::duration>(started + interval - Clock::now(),
                                                                  std::chrono::milliseconds(20)));
        }
        if (stopRequested) {
            break;
        }
    }
    if (options.once) {
        return watcher.anyConversionFailed() || !folderRead ? 1 : 0;
    }
    // Stopped by SIGINT or SIGTERM, as a service is: a normal end, whatever the day held.
    inform(watcher.counts());
    return 0;
}

} // namespace

void addWatchCommand(CLI::App& app, int& status) {
    auto options = std::make_shared<WatchOptions>();
    auto* command = app.add_subcommand(
        "watch", "Convert every new camera file of a folder into a LIF file, pass after pass");
    command->add_option("CAMERA_DIR", options->cameraFolder, "Folder the camera writes *.cl into")
        ->required();
    command->add_option("--lif-dir", options->conversion.resultFolder, "Folder for the LIF files")
        ->required();
    command
        ->add_option("--backup-dir", options->conversion.backupFolder,
                     "Folder of the race backup files written by export")
        ->required();
    addCameraOption(*command, options->conversion.cameraStyle);
    command->add_flag("--once", options->once, "Run one pass over the folder, then exit");
    command
        ->add_option("--interval-ms", options->intervalMs,
                     "Milliseconds from the start of one pass to the next")
        ->check(CLI::PositiveNumber)
        ->default_str("1000");
    command->callback([options, &status] { status = runWatchCommand(*options); });
}

} // namespace sibratarvel::cli
