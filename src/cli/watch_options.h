#pragma once

#include "results/conversion_run.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace sibratarvel::cli {

// What `watch` is given, from its command line or from a service's settings
// file read directly: a plain value, checked by refusal() before it runs.
struct WatchOptions {
    std::filesystem::path cameraFolder;
    ConversionRequest conversion; // result folder, backup folder and camera style
    bool once = false;            // one look, then the end: a failed file is never tried again
    int intervalMs = 1000;
    std::optional<int> settleMs; // unless given: see settleTimes()
    // The event file followed into Startlist.csv of the start-list folder
    // (with the backup folder and camera above); both empty: none followed.
    std::filesystem::path eventFile;
    std::filesystem::path startlistFolder;

    bool followsEventFile() const { return !eventFile.empty(); }
};

// Where the folder raises no events (a network share, FUSE), nothing tells
// that a writer is still at work: a file then waits at least this long,
// unless --settle-ms says otherwise.
constexpr int kSettleWithoutEventsMs = 3000;

struct SettleTimes {
    std::chrono::milliseconds withEvents;
    std::chrono::milliseconds withoutEvents;
};

// The settle time given, or the interval where the folder's events tell when
// the camera closes a file and kSettleWithoutEventsMs (or the interval, when
// longer) where they do not.
SettleTimes settleTimes(const WatchOptions& options);

// Why these options cannot run, naming the setting at fault: a folder left
// empty (a setting not filled in expands to nothing, never to the next
// word), a number out of range. Nothing when they can. Folders that do not
// exist are no refusal: a camera folder is waited for, and the others are
// said when `watch` starts.
std::optional<std::string> refusal(const WatchOptions& options);

} // namespace sibratarvel::cli
