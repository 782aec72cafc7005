#include "watch_command.h"

#include "camera_option.h"
#include "messages.h"
#include "path_option.h"
#include "platform/file_name.h"
#include "platform/path_text.h"
#include "results/conversion_run.h"
#include "scan/auto_scan.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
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

std::string timeOfDay() {
    const std::time_t now = std::time(nullptr);
    char text[16] = "";
    std::strftime(text, sizeof text, "%H:%M:%S", std::localtime(&now));
    return text;
}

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
                fail("dossier caméra " + quoted(options_.cameraFolder) +
                     " illisible ; nouvel essai à chaque passage");
            }
            folderUnreadable_ = true;
            return false;
        }
        if (folderUnreadable_) {
            fail("dossier caméra " + quoted(options_.cameraFolder) + " de nouveau lisible");
            folderUnreadable_ = false;
        }
        scan_.pass(*folder, [this](const CameraFile& file) { return convert(file); });
        return true;
    }

    bool anyConversionFailed() const { return anyConversionFailed_; }

  private:
    AfterFile convert(const CameraFile& file) {
        ConversionRequest request = options_.conversion;
        request.cameraFile = file.path;
        request.cameraFileName = cp1252FileName(file.name);
        const ConversionOutcome outcome = runConversion(request);
        std::cout << timeOfDay() << ' ' << file.name;
        if (outcome.resultWritten) {
            std::cout << " -> " << utf8Text(outcome.resultFile);
        } else {
            std::cout << " : aucun fichier lif écrit : " << outcome.failure;
            anyConversionFailed_ = true;
        }
        std::cout << std::endl; // one line as each file is done, for whoever follows the log
        return stopRequested ? AfterFile::stop : AfterFile::goOn;
    }

    const WatchOptions& options_;
    AutoScan scan_;
    bool folderUnreadable_ = false;
    bool anyConversionFailed_ = false;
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
    const bool passFailed = options.once && !folderRead;
    return watcher.anyConversionFailed() || passFailed ? 1 : 0;
}

} // namespace

void addWatchCommand(CLI::App& app, int& status) {
    auto options = std::make_shared<WatchOptions>();
    auto* command = app.add_subcommand(
        "watch", "Convert every new camera file of a folder into a LIF file, pass after pass");
    addPathOption(*command, "CAMERA_DIR", options->cameraFolder,
                  "Folder the camera writes *.cl into")
        ->required();
    addPathOption(*command, "--lif-dir", options->conversion.resultFolder,
                  "Folder for the LIF files")
        ->required();
    addPathOption(*command, "--backup-dir", options->conversion.backupFolder,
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
