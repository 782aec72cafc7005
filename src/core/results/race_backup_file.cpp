#include "results/race_backup_file.h"

#include "startlist/race_identifier.h"
#include "text/columns.h"
#include "text/fields.h"
#include "text/lines.h"

#include <algorithm>
#include <functional>

namespace sibratarvel {

namespace {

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

// The backup line of a race: event number, round code, heat, name and an
// empty fifth field; its first three fields begin the race identifier that
// the export joined from them, the category code (three characters at most)
// standing after them. A competitor's line never reads so when its bib is
// empty (a relay team): the round code is never empty.
bool isLineOfRace(std::string_view line, std::string_view raceIdentifier) {
    if (std::count(line.begin(), line.end(), ',') != 4 || line.back() != ',') {
        return false;
    }
    const auto fields = splitFields(line, ',');
    if (fields[1].empty()) {
        return false;
    }
    const std::string numbers =
        storableRaceIdentifier(std::string(fields[0]).append(fields[1]).append(fields[2]));
    constexpr std::size_t kLongestCategory = 3;
    return raceIdentifier.starts_with(numbers) &&
           raceIdentifier.size() - numbers.size() <= kLongestCategory;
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
    found_ = static_cast<bool>(buffer_.read(path_));
}

bool RaceBackupFile::takeLastMatch(std::string_view text, std::initializer_list<Target> targets) {
    load();
    return takeLast(buffer_.text(), text, false, targets);
}

bool RaceBackupFile::takeLastRaceLineStartingWith(std::string_view raceIdentifier,
                                                  std::string_view text,
                                                  std::initializer_list<Target> targets) {
    load();
    const auto start = raceLinesStart(raceIdentifier);
    return start && takeLast(buffer_.text().substr(*start), text, true, targets);
}

std::optional<std::size_t> RaceBackupFile::raceLinesStart(std::string_view raceIdentifier) const {
    const std::string_view all = buffer_.text();
    for (std::size_t end = all.size();;) {
        const std::size_t begin = lineStart(all, end);
        if (begin < end && isLineOfRace(all.substr(begin, end - begin), raceIdentifier)) {
            return end;
        }
        if (begin == 0) {
            return std::nullopt;
        }
        end = begin - 1;
    }
}

bool RaceBackupFile::takeLast(std::string_view all, std::string_view text, bool atLineStart,
                              std::initializer_list<Target> targets) {
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        return false; // no line holds a line end
    }
    std::vector<bool> decided(targets.size(), false);
    std::size_t open = targets.size();
    bool matched = false;
    const auto take = [&](std::string_view line) {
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
    };
    if (text.empty() && !atLineStart) {
        // Every non-empty line contains the empty text. Walked from the end
        // without a list of the lines, which would outweigh the file.
        for (std::size_t end = all.size(); open > 0;) {
            const std::size_t begin = lineStart(all, end);
            if (begin < end) {
                take(all.substr(begin, end - begin));
            }
            if (begin == 0) {
                break;
            }
            end = begin - 1; // past one line-end character; a CR LF leaves an empty line
        }
        return matched;
    }
    // The text is searched backwards from the end of the file, where the
    // race's own lines stand, so a lookup usually reads only those. It holds
    // no line end, so every hit lies inside one line.
    const std::boyer_moore_horspool_searcher searcher(text.rbegin(), text.rend());
    for (auto from = all.rbegin(); open > 0;) {
        const auto hit = std::search(from, all.rend(), searcher);
        if (hit == all.rend()) {
            break;
        }
        const auto at = static_cast<std::size_t>(all.rend() - hit) - text.size();
        const std::size_t begin = lineStart(all, at);
        if (atLineStart && at != begin) {
            from = std::next(hit); // an earlier hit in this line may stand at its start
            continue;
        }
        take(all.substr(begin, lineEnd(all, at) - begin));
        from = all.rend() - static_cast<std::ptrdiff_t>(begin); // on before this line
    }
    return matched;
}

} // namespace sibratarvel
