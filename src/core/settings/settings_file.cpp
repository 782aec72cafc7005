/*
 * Writes one settings line, with its line end, as the whole content of a file. The two savers
 * treat a missing folder differently: saveMainSettings writes first and creates the folder only
 * after a failure, without writing again, while writeSettingsFile creates the folder and then
 * writes.
 */
#include "settings/settings_file.h"

#include "files/atomic_file.h"
#include "text/lines.h"

namespace sibratarvel {

namespace {

FileResult<> writeLine(const std::filesystem::path& file, std::string_view line) {
    std::string content;
    appendLine(content, line);
    return replaceFile(file, content);
}

} // namespace

std::filesystem::path mainSettingsFile(const std::filesystem::path& settingsFolder) {
    return settingsFolder / "TempDir.ini";
}

SaveOutcome saveMainSettings(const std::filesystem::path& settingsFolder, std::string_view line) {
    SaveOutcome outcome;
    const auto written = writeLine(mainSettingsFile(settingsFolder), line);
    if (written) {
        outcome.result = SaveResult::Written;
        return outcome;
    }
    outcome.reason = written.reason();
    std::error_code ec;
    if (std::filesystem::exists(settingsFolder, ec)) {
        // The folder is there, so the reason of the failed write stands and the result stays
        // Failed.
        return outcome;
    }
    if (!std::filesystem::create_directories(settingsFolder, ec)) {
        outcome.reason = ec.message();
        return outcome;
    }
    outcome.result = SaveResult::FolderCreated;
    // The reason of the failed write is dropped: FolderCreated alone tells the caller that the
    // line is not on disk yet.
    outcome.reason.clear();
    return outcome;
}

bool writeSettingsFile(const std::filesystem::path& file, std::string_view line,
                       std::string& reason) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // An existing folder leaves ec clear, so the error code is tested and not the returned value.
    if (ec) {
        reason = ec.message();
        return false;
    }
    const auto written = writeLine(file, line);
    if (!written) {
        reason = written.reason();
    }
    return static_cast<bool>(written);
}

} // namespace sibratarvel
