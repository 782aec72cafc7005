#pragma once

#include "paths/message.h"
#include "settings/camera_style.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sibratarvel {

struct ExportRequest {
    std::filesystem::path eventFile;
    CameraStyle cameraStyle = CameraStyle::Trelmora;
    std::filesystem::path backupFolder;
    std::filesystem::path startlistFolder;
};

struct BackupFileFailure {
    std::string raceIdentifier;
    std::string reason;
};

struct ExportOutcome {
    // What the export window shows: every event-file line, the lines of
    // Startlist.csv after its two empty lines, and the backup lines.
    std::vector<std::string> eventLines;
    std::vector<std::string> startListLines;
    std::vector<std::string> backupLines;

    // Set when the event file could not be opened or read; nothing is then written.
    std::optional<std::string> eventFileError;
    // What was found in a file that is no event file; nothing is then written,
    // so the camera keeps its start list.
    std::optional<std::string> notAnEventFile;
    // Notes of the program that wrote the file, read past.
    std::size_t commentLines = 0;
    // What the operator should know although everything was written: the
    // event file's encoding when it was not cp1252, and the lines where a
    // character cp1252 cannot hold became "?".
    std::vector<Message> warnings;

    std::filesystem::path startlistPath;
    bool startlistWritten = false;
    std::string startlistError;
    // Startlist.csv was not written but the one already there stays whole,
    // so the camera still has the previous start list.
    bool previousStartlistKept = false;

    std::vector<std::string> backupFilesWritten; // race identifiers, in the order written
    std::vector<BackupFileFailure> backupFailures;

    bool succeeded() const {
        return !eventFileError && !notAnEventFile && startlistWritten && backupFailures.empty();
    }
};

// One start-list export: reads the event file, writes Startlist.csv into the
// start-list folder and one backup file "Temp" + race identifier per race into
// the backup folder.
ExportOutcome runExport(const ExportRequest& request);

} // namespace sibratarvel
