#pragma once

#include "settings/platform.h"

#include <filesystem>
#include <optional>
#include <string_view>

// Where the settings files lie.
namespace sibratarvel {

// The settings folder TmpSibra. A program run from a folder it can write (a
// portable copy, the build tree) keeps it beside itself, as it always did. An
// installed one keeps it in the user's configuration folder: its own folder is
// not the user's to write, and a system prefix such as /usr is left to the
// package manager even when root runs the program.
std::filesystem::path settingsFolder(const std::filesystem::path& programFolder,
                                     bool programFolderWritable,
                                     const std::filesystem::path& userConfigFolder);

// True when `folder` (absolute) lies in a prefix where packages install programs.
bool inSystemPrefix(const std::filesystem::path& folder);

// The options dialog's own file as the program has always named it.
inline constexpr std::string_view windowsDialogSettingsFile = "c:\\TmpSibra\\TempDir";

// The options dialog's own file: "c:\TmpSibra\TempDir" on Windows; elsewhere
// drive C: is the root of the file system, so it lives in the settings folder
// beside the main settings file. Nothing when drive C: is not mapped.
std::optional<std::filesystem::path> dialogSettingsFile(const Platform& platform);

} // namespace sibratarvel
