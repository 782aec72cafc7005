/*
 * Converts an event file into Startlist.csv and a backup file for each race that has athletes. The
 * file is read, decoded to cp1252 and checked before anything is written, so a refusal leaves both
 * folders as they were. A single pass over the lines then builds the start-list and backup lines,
 * while BackupWriter writes a race's file once the next race begins. Startlist.csv comes last, and
 * only if no backup failed. Failures are recorded in the outcome.
 */
#include "startlist/export_run.h"

#include "files/atomic_file.h"
#include "files/text_file.h"
#include "paths/file_name.h"
#include "startlist/event_encoding.h"
#include "startlist/event_file.h"
#include "startlist/race_identifier.h"
#include "startlist/race_naming.h"
#include "text/cp1252.h"
#include "text/french_count.h"
#include "text/lines.h"

namespace sibratarvel {

namespace {

// Eight separators put the distance in the ninth field and the name in the tenth:
// "12S2CAM;;;;;;;;100;50m CAM". racesIn later tells races from athletes by the first character
// alone.
std::string raceLine(const RaceValues& race) {
    return race.identifier + ";;;;;;;;" + race.distance + ";" + race.name;
}

// The leading ";" marks the line as an athlete's. The star layout keeps the event file's order of
// the two name fields; otherwise they are swapped.
std::string athleteLine(const AthleteEntry& a, CameraStyle cameraStyle) {
    const bool star = usesStarLayout(cameraStyle);
    std::string line = ";;;";
    line.append(a.lane).append(";").append(a.bib).append(";");
    line.append(star ? a.name3 : a.name4).append(";").append(star ? a.name4 : a.name3);
    line.append(";").append(a.club);
    return line;
}

// The round code replaces the round as read, and the trailing comma leaves a fifth field empty, so
// the line has as many fields as an athlete's backup line.
std::string headerBackupLine(const EventHeader& header, const RaceValues& race) {
    std::string line(header.eventNumber);
    line.append(",").append(race.roundCode).append(",").append(header.heat);
    line.append(",").append(race.name).append(",");
    return line;
}

std::string athleteBackupLine(const AthleteEntry& a) {
    std::string line(a.lane);
    line.append(",").append(a.bib).append(",").append(a.name4).append(",").append(a.name3);
    line.append(",").append(a.club);
    return line;
}

Message encodingWarning(const std::filesystem::path& eventFile, const EventText& text) {
    Message warning("le fichier ");
    warning.append(eventFile).append(" est en " + std::string(encodingName(text.encoding)) +
                                     " : il est lu converti en Windows-1252");
    if (!text.replacedLines.empty()) {
        constexpr std::size_t kNamed = 20;
        std::string lines;
        for (std::size_t i = 0; i < text.replacedLines.size() && i < kNamed; ++i) {
            lines += (i == 0 ? "" : ", ") + std::to_string(text.replacedLines[i]);
        }
        if (text.replacedLines.size() > kNamed) {
            lines += " et " + frenchCount(text.replacedLines.size() - kNamed, "autre", "autres");
        }
        warning.append(", des caractères que Windows-1252 n'a pas sont devenus « ? » (" +
                       std::string(text.replacedLines.size() == 1 ? "ligne " : "lignes ") + lines +
                       ")");
    }
    return warning;
}

// Compares position by position, so both strings must have the same length, as those from
// storableRaceIdentifier do. A character replaced twice is named once: "12S1A/B/C" lists a single
// "/".
Message identifierWarning(const std::string& identifier, const std::string& storable) {
    std::string characters;
    for (std::size_t i = 0; i < identifier.size(); ++i) {
        if (identifier[i] != storable[i] && characters.find(identifier[i]) == std::string::npos) {
            characters += identifier[i];
        }
    }
    std::string named;
    for (const char c : characters) {
        named += named.empty() ? "" : ", ";
        named += static_cast<unsigned char>(c) < 0x20
                     ? std::string("un caractère de contrôle")
                     : "« " + cp1252ToUtf8(std::string_view(&c, 1)) + " »";
    }
    return Message("la course « " + cp1252ToUtf8(identifier) + " » est nommée « " +
                   cp1252ToUtf8(storable) +
                   " » dans Startlist.csv et son fichier de sauvegarde : " + named +
                   (characters.size() == 1 ? " ne peut" : " ne peuvent") +
                   " pas figurer dans un nom de fichier de Windows");
}

// The races of a start list: its lines other than empty lines and athlete
// lines (those begin with ";"); none when there is no start list.
FileResult<std::size_t> racesIn(const std::filesystem::path& startlist) {
    // Only a definite absence counts as zero races; when the existence test itself fails, the read
    // below is tried so that its reason can be reported.
    std::error_code ec;
    if (!std::filesystem::exists(startlist, ec) && !ec) {
        return std::size_t{0};
    }
    const auto bytes = readWholeFile(startlist);
    if (!bytes) {
        return FileFailure{bytes.reason()};
    }
    std::size_t races = 0;
    LineCursor lines(*bytes);
    for (std::string_view line; lines.next(line);) {
        if (!line.empty() && line.front() != ';') {
            ++races;
        }
    }
    return races;
}

// A race's backup file holds every backup line of the run up to its last
// athlete. It is written once, when the race ends, with the content it would
// have after being rewritten at each of its athlete lines.
class BackupWriter {
  public:
    BackupWriter(const std::filesystem::path& folder, ExportOutcome& outcome)
        : folder_(folder), outcome_(outcome) {}

    // content_ is never cleared, so later files repeat earlier races: with 2 athletes in the first
    // race and 1 in the second, the files hold 3 and 5 lines. A header alone leaves nothing
    // pending, so a race without athletes gets no file, though its header line appears in the next
    // one written.
    void add(const std::string& line, bool athlete) {
        appendLine(content_, line);
        pending_ = pending_ || athlete;
    }

    // Has to run before the new race's header line is added, and flushes under the old identifier
    // first; otherwise the previous race's file would gain that header or take the new race's
    // name.
    void startRace(std::string identifier) {
        flush();
        identifier_ = std::move(identifier);
    }

    void flush() {
        if (!pending_) {
            return;
        }
        // Cleared before the attempt, so a failed race is recorded once and not tried again by the
        // next flush.
        pending_ = false;
        const std::string name = raceBackupFileName(identifier_);
        std::string reason;
        if (const auto refusal = fileNameRefusal(name)) {
            reason =
                "« " + cp1252ToUtf8(name) + " » n'est pas un nom de fichier possible : " + *refusal;
        } else if (const auto written = replaceFile(childPath(folder_, name), content_); written) {
            outcome_.backupFilesWritten.push_back(identifier_);
            return;
        } else {
            reason = written.reason();
        }
        outcome_.backupFailures.push_back({identifier_, reason});
    }

  private:
    const std::filesystem::path& folder_;
    ExportOutcome& outcome_;
    std::string content_;
    std::string identifier_;
    bool pending_ = false;
};

} // namespace

ExportOutcome runExport(const ExportRequest& request) {
    ExportOutcome outcome;
    outcome.startlistPath = request.startlistFolder / "Startlist.csv";

    auto bytes = readWholeFile(request.eventFile);
    if (!bytes) {
        outcome.eventFileError = bytes.reason();
        return outcome;
    }
    const EventText text = decodeEventText(std::move(*bytes));
    outcome.notAnEventFile = notAnEventFile(text.cp1252);
    if (outcome.notAnEventFile) {
        return outcome;
    }
    if (text.encoding != TextEncoding::Cp1252) {
        outcome.warnings.push_back(encodingWarning(request.eventFile, text));
    }

    // Past notAnEventFile, a text with no race line holds nothing but empty lines and comments. It
    // may replace a start list that is absent or has no race, but one that has races or cannot be
    // read is kept.
    if (!hasRaceLine(text.cp1252)) {
        const auto races = racesIn(outcome.startlistPath);
        const bool empty = text.cp1252.empty();
        if (!races) {
            outcome.startlistKept = KeptStartlist{empty, "illisible (" + races.reason() + ")"};
            return outcome;
        }
        if (*races > 0) {
            outcome.startlistKept =
                KeptStartlist{empty, "qui compte " + frenchCount(*races, "course", "courses")};
            return outcome;
        }
    }

    BackupWriter backups(request.backupFolder, outcome);
    RaceNamingState naming;
    for (const std::string_view line : splitLines(text.cp1252)) {
        outcome.eventLines.emplace_back(line);
        switch (classifyEventLine(line)) {
        case EventLineKind::Header: {
            const EventHeader header = parseEventHeader(line);
            RaceValues race = nameRace(header, naming);
            // The storable identifier must be in place before startRace and raceLine use it, so
            // that the first field of Startlist.csv and the backup file's name agree: "12S2CA?"
            // becomes "12S2CA_" in both.
            if (std::string storable = storableRaceIdentifier(race.identifier);
                storable != race.identifier) {
                outcome.warnings.push_back(identifierWarning(race.identifier, storable));
                race.identifier = std::move(storable);
            }
            backups.startRace(race.identifier);
            outcome.startListLines.push_back(raceLine(race));
            outcome.backupLines.push_back(headerBackupLine(header, race));
            backups.add(outcome.backupLines.back(), false);
            break;
        }
        case EventLineKind::Athlete: {
            const AthleteEntry athlete = parseAthleteLine(line);
            outcome.startListLines.push_back(athleteLine(athlete, request.cameraStyle));
            outcome.backupLines.push_back(athleteBackupLine(athlete));
            backups.add(outcome.backupLines.back(), true);
            break;
        }
        case EventLineKind::Comment:
            ++outcome.commentLines;
            break;
        case EventLineKind::Empty:
            break;
        }
    }
    // No header follows the last race, so its file is written here.
    backups.flush();
    // One failed backup is enough to hold back Startlist.csv; backup files already written stay in
    // place.
    if (!outcome.backupFailures.empty()) {
        outcome.startlistError = "des courses n'ont pas de fichier de sauvegarde";
        std::error_code ec;
        outcome.previousStartlistKept = std::filesystem::is_regular_file(outcome.startlistPath, ec);
        return outcome;
    }

    // These two empty lines are not in startListLines, so the reported line count leaves them out.
    std::string content = "\r\n\r\n";
    content += joinLines(outcome.startListLines);
    const auto written = replaceFile(outcome.startlistPath, content);
    outcome.startlistWritten = static_cast<bool>(written);
    if (!written) {
        outcome.startlistError = written.reason();
        // A failed replace leaves the target as it was.
        std::error_code ec;
        outcome.previousStartlistKept = std::filesystem::is_regular_file(outcome.startlistPath, ec);
    }
    return outcome;
}

} // namespace sibratarvel
