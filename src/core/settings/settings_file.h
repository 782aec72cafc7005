#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Where the settings lines live and how they are written.
namespace sibratarvel {

// "TmpSibra" under the program folder, and the main settings file in it.
std::filesystem::path mainSettingsFolder(const std::filesystem::path& programFolder);
std::filesystem::path mainSettingsFile(const std::filesystem::path& programFolder);

// The options dialog's own settings file, on drive C whatever the program folder.
inline constexpr std::string_view dialogSettingsFile = "c:\\TmpSibra\\TempDir";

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
// missing it only creates the folder, so the operator's next attempt saves.
SaveOutcome saveMainSettings(const std::filesystem::path& programFolder, std::string_view line);

// Writes `line` and its CR LF over `file`, creating its folder first when it
// is missing. False with `reason` when it cannot.
bool writeSettingsFile(const std::filesystem::path& file, std::string_view line,
                       std::string& reason);

} // namespace sibratarvel
