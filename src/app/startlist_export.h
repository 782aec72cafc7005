#pragma once

#include "paths/drive_map.h"
#include "settings/journal.h"
#include "startlist/export_run.h"

#include <optional>
#include <string>

namespace sibratarvel {

// One start-list export, its places as the window shows them (Windows form).
struct StartlistExport {
    std::string eventFile;       // full path of the event file
    std::string startlistFolder; // where Startlist.csv goes
    std::string backupFolder;    // where the race backup files go
    CameraStyle cameraStyle = CameraStyle::Trelmora;
};

// What the export did, for the window to show.
struct StartlistExportReport {
    std::optional<ExportOutcome> outcome; // nothing when it could not start
    std::string status;                   // what was written, or why nothing was
    // How the journal marks it; nothing when no event file was chosen.
    std::optional<JournalMark> mark;
};

// Finds the places on the drive map and runs the export.
StartlistExportReport exportStartlist(const DriveMap& drives, const StartlistExport& request);

} // namespace sibratarvel
