#include "results/camera_file_reader.h"

#include "results/lif_file_name.h"
#include "startlist/race_identifier.h"
#include "text/columns.h"

namespace sibratarvel {

namespace {

constexpr std::string_view kWindLabel = "Vitesse du vent :";
constexpr std::string_view kStart = "D\xE9part"; // "Départ" in cp1252

bool contains(std::string_view line, std::string_view text) {
    return line.find(text) != std::string_view::npos;
}

std::string trimmed(std::string_view text) {
    return std::string(trimSpaces(text));
}

// The camera names its file after the race identifier it received, so the
// file's name carries what the race's backup line would: these values stand
// when no backup line says better, and stay empty for a name that is no race
// identifier rather than name another race.
void nameDefaults(std::string_view baseName, ReadingState& s) {
    auto numbers = readRaceIdentifier(baseName).value_or(RaceNumbers{});
    s.eventNumber = std::move(numbers.eventNumber);
    s.roundCode = std::move(numbers.roundCode);
    s.heat = std::move(numbers.heat);
}

// The camera writes "Pas de mesure" (or "Pas") after the wind label when it
// could not measure the wind, wherever the label stands.
bool windNotMeasured(std::string_view line, std::size_t labelPos) {
    const std::string_view after = trimLeadingSpaces(line.substr(labelPos - 1 + kWindLabel.size()));
    return after.substr(0, 3) == "Pas" && (after.size() == 3 || after[3] == ' ');
}

// Returns true when the line is a lookup point.
bool applyHeaderRule(std::string_view line, std::string_view baseName, CameraStyle cameraStyle,
                     ReadingState& s) {
    const std::size_t n = s.lineNumber;
    const std::size_t o = s.headerOffset;
    if (n == 1) {
        nameDefaults(baseName, s);
    } else if (n == 2) {
        s.headerOffset = startsWith(line, " ") ? 1 : 0;
    } else if (n == o + 10) {
        s.title = trimLeadingSpaces(line);
        s.titleRead = true;
        s.resultFileName = resultFileName(s.title);
    } else if (n == o + 12) {
        s.distance = trimmed(mid(line, 24, 10));
        const std::size_t p = findPos(line, kWindLabel);
        s.wind = p == 0                     ? std::string()
                 : windNotMeasured(line, p) ? std::string("NC")
                                            : trimmed(mid(line, p + 18, 5));
        return p != 0;
    } else if (n == o + 13) {
        if (!usesStarHeader(cameraStyle) || contains(line, kStart) || !contains(line, kWindLabel)) {
            return true;
        }
        s.wind =
            windNotMeasured(line, findPos(line, kWindLabel)) ? "NC" : trimmed(mid(line, 18, 5));
    } else if (n == o + 14) {
        if (contains(line, kStart)) {
            s.startTime = mid(line, 20, 15);
        }
        return true;
    }
    return false;
}

// The last `count` characters of the first `length` characters of the line.
std::string lastOfFirst(std::string_view line, std::size_t length, std::size_t count) {
    return trimmed(right(left(line, length), count));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A 400 m time read as minutes ("1:02.34") becomes seconds ("62.34"). A time
// whose minute characters are not digits is kept as read.
void minutesToSeconds(std::string& time) {
    if (time.size() != 7 || (time[0] != '1' && time[0] != '2')) {
        return;
    }
    const std::string_view last5 = right(time, 5);
    if (!isDigit(last5[0]) || !isDigit(last5[1])) {
        return;
    }
    const int minutes = (time[0] == '1' ? 60 : 120) + (last5[0] - '0') * 10 + (last5[1] - '0');
    time = std::to_string(minutes) + "." + std::string(right(last5, 2));
}

std::optional<ResultFields> readResultLine(std::string_view line, CameraStyle cameraStyle,
                                           const std::string& distance) {
    const bool star = usesStarLayout(cameraStyle);
    ResultFields f;
    f.rank = trimmed(left(line, 3));
    f.lane = lastOfFirst(line, 8, star ? 4 : f.rank.size() + 2);
    f.bib = lastOfFirst(line, 13 + f.lane.size(), 7);
    std::string name1 = trimmed(mid(line, 15, 16));
    std::string name2 = trimmed(star ? mid(line, 31, 16) : mid(line, 32, 15));
    f.surname = std::move(star ? name1 : name2);
    f.firstName = std::move(star ? name2 : name1);
    f.club = trimmed(mid(line, star ? 48 : 47, 26));
    f.time = trimmed(mid(line, 74, 15));

    // The camera flags a time with "*"; the older camera puts a space before it.
    if (const std::size_t p = findPos(f.time, "*"); p != 0) {
        if (star) {
            f.time.resize(p - 1);
        } else if (p > 1) {
            f.time.resize(p - 2);
        }
    }
    if (distance == "400 m") {
        minutesToSeconds(f.time);
    }
    if (f.time == "DQ" || f.time == "AB" || f.time == "NC" || f.time == "NP") {
        f.rank = std::move(f.time);
        f.time.clear();
    }
    if (f.rank.empty() && f.bib.empty() && f.lane.empty()) {
        return std::nullopt;
    }
    return f;
}

} // namespace

LineReport readCameraLine(std::string_view line, std::string_view baseName, CameraStyle cameraStyle,
                          ReadingState& state) {
    ++state.lineNumber;
    LineReport report;
    report.lookupPoint = applyHeaderRule(line, baseName, cameraStyle, state);
    // A listing may repeat its column headings on each page: each "Rang" line
    // moves the start of the results past itself and the rule under it.
    if (startsWith(line, "Rang")) {
        state.resultMark = state.lineNumber + 1;
        state.headerOffset = 1;
    } else if (state.resultMark != 0 && state.lineNumber > state.resultMark) {
        report.result = readResultLine(line, cameraStyle, state.distance);
    }
    return report;
}

} // namespace sibratarvel
