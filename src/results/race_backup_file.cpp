#include "results/race_backup_file.h"

#include "platform/fields.h"
#include "platform/text.h"
#include "platform/text_lines.h"

namespace sibratarvel {

void RaceBackupFile::load() {
    if (lines_) {
        return;
    }
    std::string reason;
    auto lines = path_.empty() ? std::nullopt : readAllLines(path_, reason);
    // A backup file that cannot be read is treated as absent: the camera's own
    // values stand.
    lines_ = lines ? std::move(*lines) : std::vector<std::string>{};
}

void RaceBackupFile::takeLastMatch(std::string_view text, std::initializer_list<Target> targets) {
    load();
    // Scanning from the end gives the last-match result while usually stopping
    // at the race's own lines, which stand last.
    std::vector<bool> decided(targets.size(), false);
    std::size_t open = targets.size();
    for (auto line = lines_->rbegin(); line != lines_->rend() && open > 0; ++line) {
        if (line->empty() || line->find(text) == std::string::npos) {
            continue;
        }
        const auto fields = splitFields(*line, ',');
        std::size_t i = 0;
        for (const Target& target : targets) {
            if (!decided[i] && target.field < fields.size()) {
                *target.value = trimTrailingSpaces(fields[target.field]);
                decided[i] = true;
                --open;
            }
            ++i;
        }
    }
}

} // namespace sibratarvel
