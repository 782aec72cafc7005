#include "startlist/event_file.h"

#include "text/cp1252.h"
#include "text/fields.h"
#include "text/french_count.h"
#include "text/lines.h"

#include <algorithm>

namespace sibratarvel {

namespace {

// An event header line as a meet program writes it: event number, round,
// heat and title at least.
bool hasRaceForm(std::string_view line) {
    return classifyEventLine(line) == EventLineKind::Header &&
           std::count(line.begin(), line.end(), ',') >= 3;
}

bool isWholeNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isLetters(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// A time or a mark as result files write them: "11.84", "1:02.34", "6.45".
bool isTimeOrMark(std::string_view text) {
    std::size_t groups = 0;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(".:", from), text.size());
        if (!isWholeNumber(text.substr(from, end - from))) {
            return false;
        }
        ++groups;
        from = end + 1;
    }
    return groups > 1;
}

// A line of a result file (.lif, .lff): a place (or a status such as DQ),
// a bib, a lane, names and club, then a time or marks. A race line of an
// event file holds a title where the names stand and no time after them.
bool hasResultForm(std::string_view line) {
    if (classifyEventLine(line) != EventLineKind::Header) {
        return false;
    }
    const auto fields = splitFields(line, ',');
    constexpr std::size_t kFirstTime = 6; // after place, bib, lane, two names and club
    if (fields.size() <= kFirstTime || !(isWholeNumber(fields[0]) || isLetters(fields[0])) ||
        !(fields[2].empty() || isWholeNumber(fields[2]))) {
        return false;
    }
    return std::any_of(fields.begin() + kFirstTime, fields.end(), isTimeOrMark);
}

// The line as the operator would recognise it, short enough for a message.
std::string quotedLine(std::size_t number, std::string_view line) {
    constexpr std::size_t kShown = 60;
    return "ligne " + std::to_string(number) + " : « " + cp1252ToUtf8(line.substr(0, kShown)) +
           (line.size() > kShown ? "… »" : " »");
}

} // namespace

EventLineKind classifyEventLine(std::string_view line) {
    if (line.empty()) {
        return EventLineKind::Empty;
    }
    switch (line.front()) {
    case ',':
        return EventLineKind::Athlete;
    case ';':
        return EventLineKind::Comment;
    default:
        return EventLineKind::Header;
    }
}

std::optional<std::string> notAnEventFile(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return std::string("il contient des octets nuls, comme un fichier binaire");
    }
    std::size_t races = 0;
    std::size_t athletes = 0;
    std::size_t others = 0;
    std::size_t results = 0;
    std::string firstOther;
    std::string firstResult;
    LineCursor lines(text);
    std::size_t number = 0;
    for (std::string_view line; lines.next(line);) {
        ++number;
        switch (classifyEventLine(line)) {
        case EventLineKind::Athlete:
            ++athletes;
            break;
        case EventLineKind::Header:
            if (hasRaceForm(line)) {
                ++races;
                if (hasResultForm(line) && results++ == 0) {
                    firstResult = quotedLine(number, line);
                }
            } else if (others++ == 0) {
                firstOther = quotedLine(number, line);
            }
            break;
        case EventLineKind::Empty:
        case EventLineKind::Comment:
            break;
        }
    }
    if (races == 0 && athletes + others > 0) {
        return "aucune ligne de course de la forme épreuve,tour,série,titre" +
               (firstOther.empty() ? std::string() : " (" + firstOther + ")");
    }
    // A result file sits beside the event files and is the likeliest to be
    // picked by mistake; every result line would become a race.
    if (athletes == 0 && results > 0 && results * 2 >= races) {
        return "il ressemble à un fichier de résultats : aucune ligne d'athlète, et " +
               frenchCount(results, "ligne", "lignes") + " sur " + std::to_string(races) +
               " de la forme place,dossard,couloir,noms,club,temps (" + firstResult + ")";
    }
    if (others > races + athletes) {
        return frenchCount(others, "ligne", "lignes") + " sur " +
               std::to_string(races + athletes + others) +
               " ne sont ni des courses ni des athlètes (" + firstOther + ")";
    }
    return std::nullopt;
}

bool hasRaceLine(std::string_view text) {
    LineCursor lines(text);
    for (std::string_view line; lines.next(line);) {
        if (hasRaceForm(line)) {
            return true;
        }
    }
    return false;
}

EventHeader parseEventHeader(std::string_view line) {
    const auto fields = splitFields(line, ',');
    return {fieldAt(fields, 0), fieldAt(fields, 1), fieldAt(fields, 2), fieldAt(fields, 3)};
}

AthleteEntry parseAthleteLine(std::string_view line) {
    const auto fields = splitFields(line, ',');
    return {fieldAt(fields, 1), fieldAt(fields, 2), fieldAt(fields, 3), fieldAt(fields, 4),
            fieldAt(fields, 5)};
}

} // namespace sibratarvel
