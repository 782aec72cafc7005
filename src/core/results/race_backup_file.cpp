#include "results/race_backup_file.h"

#include "platform/fields.h"
#include "platform/text.h"

#include <algorithm>
#include <functional>

namespace sibratarvel {

namespace {

// The file is searched from its end in blocks of whole lines: the race's own
// lines stand last, so a lookup usually ends in the first block.
constexpr std::size_t kBlock = std::size_t{1} << 16;

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Lines end at CR LF, a lone CR or a lone LF, as everywhere the program reads text.
std::size_t lineStart(std::string_view all, std::size_t pos) {
    while (pos > 0 && !isLineEnd(all[pos - 1])) {
        --pos;
    }
    return pos;
}

std::size_t lineEnd(std::string_view all, std::size_t pos) {
    return std::min(all.find_first_of("\r\n", pos), all.size());
}

} // namespace

void RaceBackupFile::load() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    buffer_.clear();
    if (path_.empty()) {
        return;
    }
    // A backup file that cannot be read to its end is treated as absent: its
    // race's own lines stand last, so a partial file could give an earlier
    // race's names.
    std::string reason;
    found_ = buffer_.read(path_, reason) == FileBuffer::Outcome::read;
}

void RaceBackupFile::findLines(std::size_t begin, std::size_t end, std::string_view text) {
    hits_.clear();
    const std::string_view all = buffer_.text();
    if (text.empty()) {
        // Every non-empty line contains the empty text.
        for (std::size_t pos = begin; pos < end;) {
            const std::size_t stop = lineEnd(all, pos);
            if (stop > pos) {
                hits_.emplace_back(pos, stop);
            }
            pos = stop + 1;
        }
        return;
    }
    // The text holds no line end, so every hit lies inside one line.
    const std::boyer_moore_horspool_searcher searcher(text.begin(), text.end());
    const char* const base = all.data();
    for (std::size_t pos = begin; pos < end;) {
        const char* hit = std::search(base + pos, base + end, searcher);
        if (hit == base + end) {
            break;
        }
        const auto at = static_cast<std::size_t>(hit - base);
        const std::size_t stop = lineEnd(all, at);
        hits_.emplace_back(lineStart(all, at), stop);
        pos = stop; // one entry per line, however often it holds the text
    }
}

bool RaceBackupFile::takeLastMatch(std::string_view text, std::initializer_list<Target> targets) {
    load();
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        return false; // no line holds a line end
    }
    const std::string_view all = buffer_.text();
    std::vector<bool> decided(targets.size(), false);
    std::size_t open = targets.size();
    bool matched = false;
    for (std::size_t end = all.size(); end > 0 && open > 0;) {
        const std::size_t begin = lineStart(all, end > kBlock ? end - kBlock : 0);
        findLines(begin, end, text);
        for (auto hit = hits_.rbegin(); hit != hits_.rend() && open > 0; ++hit) {
            matched = true;
            const auto fields = splitFields(all.substr(hit->first, hit->second - hit->first), ',');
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
        end = begin;
    }
    return matched;
}

} // namespace sibratarvel
