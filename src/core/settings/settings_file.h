#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// How the settings lines are written.
namespace sibratarvel {

// The main settings file in the settings folder TmpSibra.
std::filesystem::path mainSettingsFile(const std::filesystem::path& settingsFolder);

enum class SaveResult {
    Written,       // the file holds the line
    FolderCreated, // TmpSibra was missing: it now exists, nothing was written
    Failed,        // TmpSibra exists but the file could not be written
};

struct SaveOutcome {
    SaveResult result = SaveResult::Failed;
    std::string reason; // why, when not written
};

// Writes the main settings file with `line` and its CR LF. When TmpSibra is
// missing it only creates the folder (and the user's configuration folder
// above it, for an installed program), so the operator's next attempt saves.
SaveOutcome saveMainSettings(const std::filesystem::path& settingsFolder, std::string_view line);

// Writes `line` and its CR LF over `file`, creating its folder first when it
// is missing. False with `reason` when it cannot.
bool writeSettingsFile(const std::filesystem::path& file, std::string_view line,
                       std::string& reason);

} // namespace sibratarvel
