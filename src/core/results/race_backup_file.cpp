#include "results/race_backup_file.h"

#include "platform/fields.h"
#include "platform/text.h"
#include "platform/text_lines.h"

namespace sibratarvel {

void RaceBackupFile::load() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    if (path_.empty()) {
        return;
    }
    std::string reason;
    auto reader = TextReader::open(path_, reason);
    if (!reader) {
        return;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path_, ec);
    if (!ec) {
        text_.reserve(static_cast<std::size_t>(size));
    }
    std::string line;
    while (reader->next(line)) {
        text_ += line;
        lineEnds_.push_back(text_.size());
    }
    // A backup file that cannot be read to its end is treated as absent: its
    // race's own lines stand last, so a partial file could give an earlier
    // race's names.
    if (reader->failed()) {
        text_.clear();
        lineEnds_.clear();
        return;
    }
    found_ = true;
}

bool RaceBackupFile::takeLastMatch(std::string_view text, std::initializer_list<Target> targets) {
    load();
    // Scanning from the end gives the last-match result while usually stopping
    // at the race's own lines, which stand last.
    std::vector<bool> decided(targets.size(), false);
    std::size_t open = targets.size();
    bool matched = false;
    const std::string_view all = text_;
    for (std::size_t i = lineEnds_.size(); i > 0 && open > 0; --i) {
        const std::size_t begin = i == 1 ? 0 : lineEnds_[i - 2];
        const std::string_view line = all.substr(begin, lineEnds_[i - 1] - begin);
        if (line.empty() || line.find(text) == std::string_view::npos) {
            continue;
        }
        matched = true;
        const auto fields = splitFields(line, ',');
        std::size_t t = 0;
        for (const Target& target : targets) {
            if (!decided[t] && target.field < fields.size()) {
                *target.value = trimTrailingSpaces(fields[target.field]);
                decided[t] = true;
                --open;
            }
            ++t;
        }
    }
    return matched;
}

} // namespace sibratarvel
