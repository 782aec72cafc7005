/*
 * Compares two start lists race by race and puts the outcome into a French phrase. Both lists are
 * first folded into a sorted map from race identifier to the full text of that race, so the
 * comparison needs one lookup per race and the results come out in identifier order. Identifiers
 * stay in cp1252 until the phrase is built, where they become UTF-8.
 */
#include "startlist/startlist_changes.h"

#include "text/cp1252.h"
#include "text/french_count.h"

#include <map>

namespace sibratarvel {

namespace {

// Each race's lines, by race identifier; a race given twice keeps both.
std::map<std::string, std::string> racesOf(const std::vector<std::string>& lines) {
    std::map<std::string, std::string> races;
    // Points into the map across iterations; std::map never moves its elements, so later
    // insertions leave it valid.
    std::string* current = nullptr;
    for (const auto& line : lines) {
        if (line.empty()) {
            continue;
        }
        // An athlete line starts with its empty fields; anything else opens a race.
        if (line.front() != ';') {
            // "12;x;y" gives the key "12"; without a semicolon the whole line is the key. A
            // repeated identifier finds its earlier entry and appends to it.
            current = &races[line.substr(0, line.find(';'))];
        } else if (current == nullptr) {
            current = &races[std::string()];
        }
        current->append(line).append("\r\n");
    }
    return races;
}

// Up to this many races changed, they are named.
constexpr std::size_t kNamed = 6;

std::string names(const std::vector<std::string>& races) {
    std::string text;
    for (const auto& race : races) {
        text += (text.empty() ? "" : ", ") + cp1252ToUtf8(race);
    }
    return text;
}

} // namespace

std::vector<std::string> startlistRaces(const std::vector<std::string>& lines) {
    std::vector<std::string> races;
    for (const auto& [identifier, content] : racesOf(lines)) {
        races.push_back(identifier);
    }
    return races;
}

StartlistChanges compareStartlists(const std::vector<std::string>& before,
                                   const std::vector<std::string>& after) {
    const auto old = racesOf(before);
    const auto now = racesOf(after);
    StartlistChanges changes;
    changes.races = now.size();
    for (const auto& [identifier, content] : now) {
        const auto was = old.find(identifier);
        // Position plays no part: a race that merely moved within the file lands in none of the
        // lists.
        if (was == old.end()) {
            changes.added.push_back(identifier);
        } else if (was->second != content) {
            changes.changed.push_back(identifier);
        }
    }
    for (const auto& [identifier, content] : old) {
        if (now.count(identifier) == 0) {
            changes.removed.push_back(identifier);
        }
    }
    return changes;
}

std::string describeChanges(const StartlistChanges& changes) {
    std::string text = " : " + frenchCount(changes.races, "course", "courses");
    if (changes.none()) {
        return text + ", aucune ajoutée, modifiée ni retirée";
    }
    const struct {
        const std::vector<std::string>& races;
        const char* singular;
        const char* plural;
    } kinds[] = {
        {changes.added, "ajoutée", "ajoutées"},
        {changes.changed, "modifiée", "modifiées"},
        {changes.removed, "retirée", "retirées"},
    };
    std::string named;
    for (const auto& kind : kinds) {
        if (kind.races.empty()) {
            continue;
        }
        text += ", " + frenchCount(kind.races.size(), kind.singular, kind.plural);
        named += (named.empty() ? "" : " ; ") +
                 std::string(kind.races.size() == 1 ? kind.singular : kind.plural) + " : " +
                 names(kind.races);
    }
    // The limit applies to the three lists together: 2 added, 3 changed and 1 removed make 6 and
    // are named; one more leaves only the counts.
    if (changes.added.size() + changes.changed.size() + changes.removed.size() <= kNamed) {
        text += " (" + named + ")";
    }
    return text;
}

} // namespace sibratarvel
