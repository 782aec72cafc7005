#pragma once

#include "app/written_result.h"
#include "paths/drive_map.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sibratarvel {

// The preview of a race as every view shows it (Apercu): a result file read
// back from the disk as TARVEL will read it — its header, one row per result,
// the rows whose bib the race backup file did not hold, the conversion's
// warnings, and whether the file changed or went since it was written. It
// follows the newest result written until the operator opens an older one,
// and says so until the newest is opened again.
class RacePreview {
  public:
    // How the text above the rows is to be drawn.
    enum class Tone {
        plain,   // nothing to say, or a line of an earlier run
        warning, // warnings to read
        gone,    // the file changed or cannot be read: TARVEL will not read what was written
    };

    static constexpr std::size_t kColumns = 8;
    static constexpr std::size_t kClubColumn = 5;
    static constexpr std::size_t kRemarkColumn = 7;
    static const std::array<std::string, kColumns> kColumnTitles;

    struct Row {
        std::array<std::string, kColumns> cells; // UTF-8, as on screen
        bool unmatched = false;                  // its bib is not in the backup file
    };

    explicit RacePreview(const DriveMap& drives);

    // Shows `result`; `latest` when it is the newest result of the journal,
    // which the preview then follows as new ones are written. An older one
    // stays in view, said to be older, until backToLatest() or the newest is opened.
    void open(const WrittenResult& result, bool latest);
    // A new result was written: shown unless the operator opened an older one.
    void offer(const WrittenResult& result);
    // The newest result again (F5); false when none was written.
    bool backToLatest();
    // A journal line that wrote no result file.
    void showNothing(std::string why);

    // The race, its details and the file, one per line.
    const std::string& header() const { return header_; }
    // The file's state, the warnings and whether the race is an older one,
    // one per line; empty when there is nothing to say.
    const std::string& state() const { return state_; }
    Tone tone() const { return tone_; }
    const std::vector<Row>& rows() const { return rows_; }
    bool anyUnmatched() const;

  private:
    const DriveMap& drives_;
    std::string header_;
    std::string state_;
    Tone tone_ = Tone::plain;
    std::vector<Row> rows_;
    bool following_ = true;
    std::optional<WrittenResult> latest_; // the newest result written
};

} // namespace sibratarvel
