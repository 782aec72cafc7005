#pragma once

#include "paths/message.h"
#include "watch_options.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The settings file of one `watch` service, NOM.conf: lines NAME=value that
// an operator edits with any text editor, "#" starting a comment. CAMERA_DIR,
// LIF_DIR and BACKUP_DIR are needed; CAMERA and INTERVAL_MS may be left out;
// EVENT_FILE and STARTLIST_DIR, together or not at all, may be left empty.
// A value may stand between double quotes. Notepad may save the file in the
// ANSI code page (Windows-1252), in UTF-8 with or without a byte-order mark,
// or in UTF-16 ("Unicode"): each is read alike.
namespace sibratarvel::cli {

// The instance a service is named after when none is given.
inline constexpr std::string_view kDefaultInstance = "watch";

// Why `name` cannot name an instance (it names a file and a service: letters,
// digits, "-" and "_" only, at most 32, not a Windows device name), or nothing.
std::optional<std::string> instanceNameRefusal(std::string_view name);

// The service of an instance: "sibratarvel-watch", "sibratarvel-ligne2".
std::string serviceName(std::string_view instance);

// The command line that does `verb` ("start", "stop") to an instance's
// service, as the operator types it: "sibratarvel-cli service start" for
// the instance given by default, "sibratarvel-cli service start --instance
// ligne2" for another.
std::string serviceCommand(std::string_view verb, std::string_view instance);

// What is wrong in a settings file, and where, so the operator goes straight to it.
struct SettingsFault {
    std::string key;      // the setting at fault; empty for a line that is no setting
    std::size_t line = 0; // from 1; 0 for a setting not given at all
    std::string why;      // in French
    bool example = false; // a folder still the new settings file's example
};

struct ServiceSettings {
    WatchOptions watch;
    // The lines the three folders are given on.
    std::size_t cameraLine = 0;
    std::size_t lifLine = 0;
    std::size_t backupLine = 0;
    std::size_t eventLine = 0;
    std::size_t startlistLine = 0;
};

// The options of `watch` the settings file's bytes give, each value taken
// whole as it stands; or the first thing wrong in them.
std::variant<ServiceSettings, SettingsFault> readServiceSettings(std::string_view bytes);

// The first of the folders (the three, and the start-list folder when an
// event file is followed) that does not exist, said to be the new settings
// file's example when it still is; or nothing when all exist. An event file
// missing is no fault: the running service waits for it.
std::optional<SettingsFault> missingFolder(const ServiceSettings& settings);

// "réglages « C:\ProgramData\SibraTarvel\watch.conf », ligne 9, CAMERA_DIR : …"
Message settingsFaultMessage(const std::filesystem::path& file, const SettingsFault& fault);

// The settings file a new instance starts with (UTF-8 with a byte-order mark,
// which every Notepad reads right): every setting explained, the folders
// still to be given.
std::string newSettingsText(std::string_view instance);

} // namespace sibratarvel::cli
