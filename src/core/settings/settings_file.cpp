#include "settings/settings_file.h"

#include "files/atomic_file.h"
#include "text/lines.h"

namespace sibratarvel {

namespace {

bool writeLine(const std::filesystem::path& file, std::string_view line, std::string& reason) {
    std::string content;
    appendLine(content, line);
    const auto written = replaceFile(file, content);
    if (!written) {
        reason = written.reason();
    }
    return static_cast<bool>(written);
}

} // namespace

std::filesystem::path mainSettingsFile(const std::filesystem::path& settingsFolder) {
    return settingsFolder / "TempDir.ini";
}

SaveOutcome saveMainSettings(const std::filesystem::path& settingsFolder, std::string_view line) {
    SaveOutcome outcome;
    if (writeLine(mainSettingsFile(settingsFolder), line, outcome.reason)) {
        outcome.result = SaveResult::Written;
        outcome.reason.clear();
        return outcome;
    }
    std::error_code ec;
    if (std::filesystem::exists(settingsFolder, ec)) {
        return outcome;
    }
    if (!std::filesystem::create_directories(settingsFolder, ec)) {
        outcome.reason = ec.message();
        return outcome;
    }
    outcome.result = SaveResult::FolderCreated;
    outcome.reason.clear();
    return outcome;
}

bool writeSettingsFile(const std::filesystem::path& file, std::string_view line,
                       std::string& reason) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    return writeLine(file, line, reason);
}

} // namespace sibratarvel
