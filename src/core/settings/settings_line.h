#pragma once

#include "settings/camera_style.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The settings line: ";" field 1 ";" ... ";" field 6 ";". Fields 1 to 5 are
// folders, field 6 the camera style. Nothing is quoted or escaped.
namespace sibratarvel {

struct SettingsValues {
    // Windows-form folders, UTF-8: evt files, Startlist.csv, cl files, lif
    // files, start-list backup folder.
    std::array<std::string, 5> folders;
    CameraStyle cameraStyle = CameraStyle::Trelmora;
};

struct BuiltSettingsLine {
    std::string line; // cp1252, without its line end
    std::size_t unwritable =
        0; // 1-5: the folder cp1252 cannot hold (line is then empty); 0 when built
};

// Field 6 is "0" for Trelmora and "1" for any other style.
BuiltSettingsLine buildSettingsLine(const SettingsValues& values);

// The pieces of a cp1252 settings line split at every ";", as UTF-8: piece 0
// comes before the first ";", pieces 1 to 6 are the fields.
std::vector<std::string> settingsPieces(std::string_view line);

// The style field 6 gives the check box: an integer 0, 1 or 2; nothing for
// anything else (empty, not a number, out of range).
std::optional<CameraStyle> parseCameraStyle(std::string_view field);

// What the options dialog writes over its file when it cannot read it.
inline constexpr std::string_view defaultDialogLine = ";c:\\;c:\\;c:\\;c:\\;c:\\;;";

} // namespace sibratarvel
