#pragma once

#include "files/file_buffer.h"

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace sibratarvel {

// The race backup file "Temp" + base name that the start-list export wrote:
// comma-separated lines, the race's own lines last, possibly after those of
// races exported before it. It is read whole at the first lookup, into a
// buffer the caller keeps from one conversion to the next, and kept there for
// the rest of the run.
class RaceBackupFile {
  public:
    // Nothing to look up when `path` is empty (the name cannot be a file name).
    RaceBackupFile(std::filesystem::path path, FileBuffer& buffer)
        : path_(std::move(path)), buffer_(buffer) {}

    struct Target {
        std::size_t field;  // from 0
        std::string* value; // overwritten by that field, trailing spaces removed
    };

    // Every non-empty line containing `text` overwrites each target with its
    // field, so the last matching line decides; a matching line that lacks a
    // field leaves that target as the earlier lines left it. Targets stay as
    // they are when the file cannot be read. False when no line matched.
    bool takeLastMatch(std::string_view text, std::initializer_list<Target> targets);

    // The same for the lines of the race itself that begin with `text`: those
    // after the race's own line, the last line whose event number, round
    // code and heat begin `raceIdentifier` as the export joined them. None
    // when the file holds no such line: the lines of earlier races never
    // name a competitor of this one.
    bool takeLastRaceLineStartingWith(std::string_view raceIdentifier, std::string_view text,
                                      std::initializer_list<Target> targets);

    // The file could be read to its end (after the first lookup).
    bool found() const { return found_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    void load();
    // Where the race's own lines begin in the file, if the file names the race.
    std::optional<std::size_t> raceLinesStart(std::string_view raceIdentifier) const;
    bool takeLast(std::string_view all, std::string_view text, bool atLineStart,
                  std::initializer_list<Target> targets);

    std::filesystem::path path_;
    FileBuffer& buffer_;
    bool loaded_ = false;
    bool found_ = false;
};

} // namespace sibratarvel
