/*
 * Works out where the settings files lie from the paths it is given, without reading or creating
 * anything on disk itself.
 */
#include "settings/settings_folder.h"

#include <algorithm>
#include <array>

namespace sibratarvel {

bool inSystemPrefix(const std::filesystem::path& folder) {
    static const std::array<std::filesystem::path, 4> prefixes{"/usr", "/opt", "/bin", "/sbin"};
    // Resolves ".." in the text alone, so "/usr/../home/x" counts as "/home/x"; links are not
    // followed.
    const auto normal = folder.lexically_normal();
    // A prefix matches when the comparison runs through all its components: "/usr/bin" reaches the
    // end of "/usr", while "/home" differs from it at the second component.
    return std::any_of(prefixes.begin(), prefixes.end(), [&normal](const auto& prefix) {
        // Whole components only: /usr2 is not under /usr.
        return std::mismatch(prefix.begin(), prefix.end(), normal.begin(), normal.end()).first ==
               prefix.end();
    });
}

std::filesystem::path settingsFolder(const std::filesystem::path& programFolder,
                                     bool programFolderWritable,
                                     const std::filesystem::path& userConfigFolder) {
    const bool installed = !programFolderWritable || inSystemPrefix(programFolder);
    return (installed ? userConfigFolder : programFolder) / "TmpSibra";
}

std::optional<std::filesystem::path> dialogSettingsFile(const Platform& platform) {
#ifdef _WIN32
    return platform.drives.toHost(windowsDialogSettingsFile);
#else
    return platform.settingsFolder / "TempDir";
#endif
}

} // namespace sibratarvel
