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
    std::string firstOther;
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
    if (others > races + athletes) {
        return frenchCount(others, "ligne", "lignes") + " sur " +
               std::to_string(races + athletes + others) +
               " ne sont ni des courses ni des athlètes (" + firstOther + ")";
    }
    return std::nullopt;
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
