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

// A Startlist.csv that an event file without races was not let replace.
struct KeptStartlist {
    bool emptyEventFile = false; // the event file has no byte at all
    std::string holds;           // "qui compte 3 courses", or why it could not be read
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
    // The event file holds no race (empty, or blank and comment lines only)
    // while the Startlist.csv in place holds some, or cannot be read to tell.
    // Nothing is then written, so a file left empty by a failed copy never
    // wipes the camera's start list.
    std::optional<KeptStartlist> startlistKept;
    // Notes of the program that wrote the file, read past.
    std::size_t commentLines = 0;
    // What the operator should know although everything was written: the
    // event file's encoding when it was not cp1252, the lines where a
    // character cp1252 cannot hold became "?", and each race whose identifier
    // had characters a Windows file name cannot hold, which became "_".
    std::vector<Message> warnings;

    std::filesystem::path startlistPath;
    bool startlistWritten = false;
    std::string startlistError;
    // Startlist.csv is written only once every race has its backup file: the
    // camera would otherwise time races whose results lose TARVEL's names.
    // Startlist.csv was not written but the one already there stays whole,
    // so the camera still has the previous start list.
    bool previousStartlistKept = false;

    std::vector<std::string> backupFilesWritten; // race identifiers, in the order written
    std::vector<BackupFileFailure> backupFailures;

    bool succeeded() const {
        return !eventFileError && !notAnEventFile && !startlistKept && startlistWritten &&
               backupFailures.empty();
    }
};

// One start-list export: reads the event file, writes Startlist.csv into the
// start-list folder and one backup file "Temp" + race identifier per race into
// the backup folder.
ExportOutcome runExport(const ExportRequest& request);

} // namespace sibratarvel
