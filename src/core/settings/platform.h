#pragma once

#include "paths/drive_map.h"

#include <filesystem>
#include <functional>
#include <string>

namespace sibratarvel {

// What the window needs from the machine it runs on, handed over as one
// value so that tests run a window on a temporary tree and a fixed clock.
struct Platform {
    std::filesystem::path
        settingsFolder; // TmpSibra: the settings files (settings/settings_folder.h)
    std::filesystem::path workingFolder; // where folder lists start before any settings apply
    DriveMap drives;
    std::function<std::string()> timeOfDay; // "14:05:09"
    std::function<std::string()> today;     // "2016-06-15": the day whose journal is written
    std::filesystem::path guide;            // the operator's guide (app/guide.h), opened by F1
    // Opens a document in the system's viewer; false when it could not.
    std::function<bool(const std::filesystem::path&)> openDocument;
};

// The current local time of day, hours, minutes and seconds.
std::string systemTimeOfDay();

// The current local date, year, month and day: "2016-06-15".
std::string systemDate();

// The Windows form of the working folder, where folder lists start; the root
// of the first ready drive when the working folder lies on no mapped drive,
// and nothing when no drive is ready.
std::string startFolder(const Platform& platform);

} // namespace sibratarvel
