#pragma once

#include <QLockFile>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>

namespace sibratarvel {

// One window per settings folder: two windows on the same settings would
// convert the same camera folder twice and overwrite each other's settings.
// The lock lies beside the settings folder, so that taking it never makes
// TmpSibra, whose absence the quit button reports.
class SettingsFolderLock {
  public:
    explicit SettingsFolderLock(const std::filesystem::path& settingsFolder);

    // Nothing when this window now holds the settings folder; otherwise what
    // to tell the operator, in French, naming where the settings are. A
    // refused claim changes no file.
    std::optional<QString> claim();

  private:
    std::filesystem::path settingsFolder_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace sibratarvel
