#pragma once

#include "settings/platform.h"

#include <filesystem>
#include <optional>
#include <string>

// The operator's guide: a French page with its pictures, installed with the
// program and opened by F1 and "Fichier > Aide" in both windows.
namespace sibratarvel {

// Where the guide is installed: share/sibratarvel/guide/index.html beside the
// program's bin folder, /usr/share/sibratarvel/... for /usr/bin and
// C:\Program Files\SibraTarvel\share\sibratarvel\... for
// C:\Program Files\SibraTarvel\bin alike.
std::filesystem::path guideFile(const std::filesystem::path& programFolder);

// Opens the platform's guide; what the status line is to say when it could
// not be opened, nothing when it was.
std::optional<std::string> openGuide(const Platform& platform);

} // namespace sibratarvel
