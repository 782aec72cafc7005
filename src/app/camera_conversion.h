#pragma once

#include "app/meeting_state.h"
#include "app/written_result.h"
#include "paths/drive_map.h"
#include "results/conversion_session.h"
#include "settings/camera_style.h"
#include "settings/journal.h"

#include <optional>
#include <string>

namespace sibratarvel {

// One camera file to convert, its places as the window shows them (Windows form).
struct CameraConversion {
    std::string cameraFile;   // full path of the camera file
    std::string cameraName;   // its name; the race backup file is found by its base name
    std::string lifFolder;    // where the LIF file goes, ending with a backslash
    std::string backupFolder; // the start-list backup folder
    CameraStyle cameraStyle = CameraStyle::Trelmora;
};

// What one conversion did, for the window to show.
struct ConversionReport {
    bool written = false;               // the LIF file holds this conversion's result
    bool unchanged = false;             // it held the same bytes already and was left as it was
    bool retryable = false;             // it failed on the output side and may succeed later
    std::string status;                 // what was written, or why nothing was
    std::string lifFolder;              // the folder it was to go to, as given
    std::optional<std::string> lifName; // the LIF file's name, once the run got that far
    std::vector<std::string> linesRead; // every camera-file line read, in order
    // How the journal marks it; nothing when no camera file was chosen.
    std::optional<JournalMark> mark;
    std::optional<WrittenResult> result; // what was written, for its preview
};

// The meeting's camera file, to be converted into its LIF folder.
CameraConversion cameraConversion(const MeetingState& meeting);

// Finds the places on the drive map and converts the camera file into a LIF
// file, within the program's session of conversions.
ConversionReport convertCameraFile(const DriveMap& drives, ConversionSession& session,
                                   const CameraConversion& request);

// The name of the result file to add to Listlif after a conversion, if any:
// one for each attempt told and each file written. A retry that says nothing
// new adds none: a LIF folder missing for an hour would add one a second.
std::optional<std::string> listedLifName(const ConversionReport& report, bool told);

} // namespace sibratarvel
