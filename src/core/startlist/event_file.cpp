#include "startlist/event_file.h"

#include "text/fields.h"

namespace sibratarvel {

EventLineKind classifyEventLine(std::string_view line) {
    if (line.empty()) {
        return EventLineKind::Empty;
    }
    return line.front() == ',' ? EventLineKind::Athlete : EventLineKind::Header;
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
