#pragma once

#include "settings/camera_style.h"
#include "settings/settings_line.h"

#include <cstddef>
#include <string>

namespace sibratarvel {

// The meeting as the window holds it: what the pickers and the options dialog
// chose, read by the export, the conversions, the automatic mode and the
// settings line. Windows-form paths, UTF-8. Every view shows it and writes
// into it; none keeps a copy of its own in its controls.
struct MeetingState {
    std::string eventFolder;     // where the event files are listed
    std::string eventFile;       // NomFic: the folder text with separator, then the file chosen
    std::string startlistFolder; // where Startlist.csv goes
    std::string cameraFolder;    // where the camera drops its files
    std::string cameraFile;      // NomFic2: the folder text with separator, then the file chosen
    std::string cameraName;      // NomFic3: the name of the camera file chosen or converted last
    std::string lifFolder;       // where the LIF files go
    std::string backupFolder;    // where the race backup files go (the options dialog's folder)
    CameraStyle cameraStyle = CameraStyle::Trelmora;

    // The LIF folder with its separator, as the conversion takes it.
    std::string lifFolderText() const;
};

// The meeting's five folders, each chosen with its own picker, in the order
// of the settings line's fields 1 to 5.
enum class Chain : std::size_t {
    events = 1, // Fichier: the event files
    startlist,  // Dircsv: Startlist.csv
    camera,     // Repertoire2: the camera files
    lif,        // Filelif: the LIF files
    backup,     // the options dialog's TmpDir: the race backup files
};
inline constexpr Chain kChains[] = {Chain::events, Chain::startlist, Chain::camera, Chain::lif,
                                    Chain::backup};

// The six values of the settings line the state gives, in the line's order.
SettingsValues settingsValues(const MeetingState& state);

} // namespace sibratarvel
