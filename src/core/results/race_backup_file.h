#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace sibratarvel {

// The race backup file "Temp" + base name that the start-list export wrote:
// comma-separated lines, the race's own lines last, possibly after those of
// races exported before it. It is read at the first lookup and kept for the
// rest of the run.
class RaceBackupFile {
  public:
    // Nothing to look up when `path` is empty (the name cannot be a file name).
    explicit RaceBackupFile(std::filesystem::path path) : path_(std::move(path)) {}

    struct Target {
        std::size_t field;  // from 0
        std::string* value; // overwritten by that field, trailing spaces removed
    };

    // Every non-empty line containing `text` overwrites each target with its
    // field, so the last matching line decides; a matching line that lacks a
    // field leaves that target as the earlier lines left it. Targets stay as
    // they are when the file cannot be read. False when no line matched.
    bool takeLastMatch(std::string_view text, std::initializer_list<Target> targets);

    // The file could be read to its end (after the first lookup).
    bool found() const { return found_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    void load();

    std::filesystem::path path_;
    bool loaded_ = false;
    bool found_ = false;
    // The lines end to end in one buffer, found by their ends: a large file
    // costs two allocations rather than one per line.
    std::string text_;
    std::vector<std::size_t> lineEnds_;
};

} // namespace sibratarvel
