#include "results/conversion_run.h"

#include "files/atomic_file.h"
#include "files/name_length.h"
#include "files/open_file.h"
#include "files/text_file.h"
#include "paths/file_name.h"
#include "paths/path_text.h"
#include "results/camera_file_reader.h"
#include "results/lif_file_name.h"
#include "results/lif_records.h"
#include "results/race_backup_file.h"
#include "startlist/race_identifier.h"
#include "text/columns.h"
#include "text/cp1252.h"
#include "text/fields.h"
#include "text/french_count.h"
#include "text/lines.h"

#include <new>

namespace sibratarvel {

namespace {

std::string quotedCp1252(std::string_view text) {
    return "« " + cp1252ToUtf8(text) + " »";
}

// A camera listing is a few kilobytes; a file far larger is no listing, and
// reading it whole would hold the automatic mode up.
constexpr std::uintmax_t kLargestListing = std::uintmax_t{16} * 1024 * 1024;

// Why the file is not even read: a pipe or a device could block or never end.
std::optional<std::string> notAListingFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        return std::nullopt; // opening it says why
    }
    if (!std::filesystem::is_regular_file(status)) {
        return std::string(" n'est pas un fichier ordinaire : il n'est pas lu");
    }
    if (std::filesystem::file_size(file, ec) > kLargestListing && !ec) {
        return std::string(" dépasse 16 Mo : ce n'est pas un classement de la caméra");
    }
    return std::nullopt;
}

std::filesystem::path backupPath(const ConversionRequest& request, std::string_view baseName) {
    const std::string name = raceBackupFileName(baseName);
    return fileNameRefusal(name) ? std::filesystem::path() : childPath(request.backupFolder, name);
}

// The race a header record names: event number, round code, heat and title,
// the fields TARVEL places a result file by.
std::string raceOf(std::string_view header) {
    std::string race;
    const auto fields = splitFields(header, ',');
    for (std::size_t i = 0; i < 4 && i < fields.size(); ++i) {
        race.append(fields[i]).append(",");
    }
    return race;
}

// "12, S, 2, « 100m CAM »" for a message.
std::string raceForMessage(std::string_view header) {
    const auto fields = splitFields(header, ',');
    const auto field = [&](std::size_t i) {
        return i < fields.size() ? cp1252ToUtf8(fields[i]) : std::string();
    };
    return field(0) + ", " + field(1) + ", " + field(2) + ", « " + field(3) + " »";
}

// A header record has 12 fields (11 commas), a result record 8: a first line
// with fewer commas names no race.
bool isHeaderRecord(std::string_view line) {
    return std::count(line.begin(), line.end(), ',') >= 11;
}

class Conversion {
  public:
    Conversion(const ConversionRequest& request, ConversionBuffers& buffers,
               ConversionOutcome& outcome)
        : request_(request), buffers_(buffers), outcome_(outcome) {}

    void run() {
        if (request_.cameraFile.empty()) {
            stop(Message("aucun fichier de course (*.cl) n'est choisi"));
            return;
        }
        if (const auto refusal = notAListingFile(request_.cameraFile)) {
            stop(Message("le fichier de course ").append(request_.cameraFile).append(*refusal));
            return;
        }
        const auto file = openForReading(request_.cameraFile);
        if (!file) {
            stop(Message("impossible d'ouvrir le fichier de course ")
                     .append(request_.cameraFile)
                     .append(" : " + file.reason()));
            return;
        }
        // Read whole before any line counts: a read error then leaves nothing
        // half-done, and the result folder as it was.
        const auto text = buffers_.cameraFile.read(file->get());
        if (!text) {
            stop(Message("erreur de lecture du fichier de course ")
                     .append(request_.cameraFile)
                     .append(" : " + text.reason()));
            return;
        }
        // A listing is text: a NUL byte would be copied into TARVEL's file.
        if (text->find('\0') != std::string_view::npos) {
            stop(Message("le fichier de course ")
                     .append(request_.cameraFile)
                     .append(" contient des octets nuls : ce n'est pas un classement de la "
                             "caméra"));
            return;
        }
        LineCursor lines(*text);
        for (std::string_view line; lines.next(line);) {
            if (request_.lineLog) {
                request_.lineLog(line);
            }
            if (!backup_) {
                const auto dot = request_.cameraFileName.find('.');
                if (dot == std::string::npos) {
                    stop(Message("le nom du fichier de course " +
                                 quotedCp1252(request_.cameraFileName) +
                                 " n'a pas de « . » : la course ne peut pas en être tirée"));
                    return;
                }
                baseName_ = request_.cameraFileName.substr(0, dot);
                backup_.emplace(backupPath(request_, baseName_), buffers_.backupFile);
            }
            readLine(line);
        }
        if (const auto refusal = refusalReason()) {
            outcome_.otherCamera = refusal == otherCamera_;
            outcome_.failure = Message(*refusal).append(" ; aucun fichier de résultats écrit");
            return;
        }
        writeResultFile();
        if (outcome_.resultWritten) {
            warnAboutNames();
        }
    }

  private:
    // Stop mode: the run ends here and the result folder is left as it was.
    void stop(Message why) { outcome_.failure = std::move(why); }

    void readLine(std::string_view line) {
        const LineReport report = readCameraLine(line, baseName_, request_.cameraStyle, state_);
        if (report.lookupPoint) {
            titleLookup();
        }
        if (report.result) {
            checkLayout(line);
            athleteLookup(*report.result);
        }
    }

    // Each camera leaves one column blank between two fields where the other
    // camera writes a letter: column 31 (Trelmora, between the two names) and
    // column 47 (Star, between the second name and the club).
    void checkLayout(std::string_view line) {
        if (otherCamera_) {
            return;
        }
        const bool star = usesStarLayout(request_.cameraStyle);
        const std::size_t blank = star ? 47 : 31;
        if (line.size() >= blank && line[blank - 1] != ' ') {
            // Each front end says how its operator chooses the other camera.
            otherCamera_ = std::string("les colonnes de la ligne ") +
                           std::to_string(state_.lineNumber) + " sont celles de la caméra " +
                           (star ? "Trelmora" : "Star") + ", pas de la caméra " +
                           (star ? "Star" : "Trelmora") + " choisie";
        }
    }

    // What makes the file no result of this camera, or no result at all.
    std::optional<std::string> refusalReason() const {
        if (!state_.titleRead) {
            return "le fichier s'arrête avant le titre de la course (" +
                   frenchCount(state_.lineNumber, "ligne lue", "lignes lues") +
                   ") : vide, coupé, ou pas encore écrit en entier par la caméra";
        }
        if (state_.resultFileName.empty()) {
            return std::string("le titre de la course est vide : le fichier de résultats n'aurait "
                               "pas de nom");
        }
        if (state_.resultMark == 0) {
            return std::string("aucune ligne de titres de colonnes ne commence par « Rang » : ce "
                               "n'est pas un classement de la caméra, ou la caméra ne l'avait "
                               "pas fini");
        }
        return otherCamera_;
    }

    // Where the header's race numbers came from, when not from the race's backup line.
    std::string headerNote() const {
        if (header_.empty() || headerFromBackup_) {
            return {};
        }
        const auto numbers = readRaceIdentifier(baseName_);
        if (!numbers) {
            return "épreuve, tour et série laissés vides : le nom " + quotedCp1252(baseName_) +
                   " ne se lit pas comme une course (numéro d'épreuve, S, SF ou F, numéro de "
                   "série)";
        }
        return "épreuve, tour et série tirés du nom du fichier de course : " +
               cp1252ToUtf8(numbers->eventNumber) + ", " + cp1252ToUtf8(numbers->roundCode) + ", " +
               cp1252ToUtf8(numbers->heat);
    }

    void warnAboutNames() {
        const std::string header = headerNote();
        if (!backup_->found()) {
            Message warning("pas de fichier de sauvegarde ");
            if (backup_->path().empty()) {
                warning.append(quotedCp1252(raceBackupFileName(baseName_)));
            } else {
                warning.append(backup_->path());
            }
            outcome_.warnings.push_back(
                warning.append(" : les noms et les clubs sont ceux de la caméra" +
                               (header.empty() ? std::string() : " ; " + header)));
            return;
        }
        if (!header.empty()) {
            outcome_.warnings.push_back(
                Message("aucune ligne de la course dans le fichier de sauvegarde ")
                    .append(backup_->path())
                    .append(" : " + header));
        }
        if (!unmatched_.empty()) {
            Message warning("sans athlète dans le fichier de sauvegarde ");
            outcome_.warnings.push_back(warning.append(backup_->path())
                                            .append(", noms de la caméra gardés : " + unmatched_));
        }
    }

    void titleLookup() {
        skipMode_ = true;
        const bool matched = backup_->takeLastMatch(
            left(state_.title, 5),
            {{0, &state_.eventNumber}, {1, &state_.roundCode}, {2, &state_.heat}});
        if (content_.empty()) {
            header_ = headerRecord(state_);
            appendLine(content_, header_);
            headerFromBackup_ = matched;
        }
        state_.resultFileName = trimSpaces(state_.resultFileName);
    }

    void athleteLookup(ResultFields fields) {
        skipMode_ = true;
        // The backup line holds TARVEL's first name in its third field and
        // the surname in its fourth.
        const std::initializer_list<RaceBackupFile::Target> names = {
            {2, &fields.firstName}, {3, &fields.surname}, {4, &fields.club}};
        bool matched = false;
        std::string who;
        if (fields.bib == "0") {
            who = "couloir " + cp1252ToUtf8(fields.lane);
            matched = backup_->takeLastMatch(fields.lane + ",,,", names);
        } else if (!fields.bib.empty()) {
            who = "dossard " + cp1252ToUtf8(fields.bib);
            matched = backup_->takeLastMatch("," + fields.bib + ",", names);
        } else if (!fields.lane.empty()) {
            // A relay team, or an athlete without a bib: the line of that lane
            // without a bib, never a line that merely holds an empty field,
            // and in this race only: a lane is no one's for the whole meeting.
            who = "couloir " + cp1252ToUtf8(fields.lane) + " sans dossard dans la course";
            matched = backup_->takeLastRaceLineStartingWith(baseName_, fields.lane + ",,", names);
        } else {
            who = "résultat sans dossard ni couloir (rang " + cp1252ToUtf8(fields.rank) + ")";
        }
        if (!matched) {
            unmatched_ += (unmatched_.empty() ? "" : ", ") + who;
            outcome_.unmatched.emplace_back(fields.bib, fields.lane);
        }
        appendLine(content_, resultRecord(fields));
    }

    // The result file may hold another race whose title gives the same name:
    // it is replaced, as TARVEL expects, but the operator is told which.
    std::optional<Message> anotherRaceIn(const std::filesystem::path& path) const {
        if (header_.empty()) {
            return std::nullopt;
        }
        auto reader = TextReader::open(path);
        std::string previous;
        if (!reader || !reader->next(previous) || !isHeaderRecord(previous) ||
            raceOf(previous) == raceOf(header_)) {
            return std::nullopt;
        }
        return Message("le fichier de résultats ")
            .append(path)
            .append(" tenait une autre course (" + raceForMessage(previous) +
                    ") : remplacé par celle-ci (" + raceForMessage(header_) + ")");
    }

    void writeResultFile() {
        const std::string name = state_.resultFileName + ".lif";
        outcome_.resultName = name;
        const auto path = resultFilePath(request_.resultFolder, state_.resultFileName);
        Message why;
        if (!path) {
            why.append("le titre " + quotedCp1252(state_.title) + " donne le nom " +
                       quotedCp1252(name) + ", qui n'est pas un nom de fichier possible : " +
                       fileNameRefusal(name).value_or(""));
        } else if (nameTooLongFor(request_.resultFolder, path->filename())) {
            why.append("le titre " + quotedCp1252(state_.title) + " donne le nom " +
                       quotedCp1252(name) + ", plus long qu'un nom de fichier ne peut l'être");
        } else {
            outcome_.resultFile = *path;
            // TARVEL would see a new file and import the same results again.
            if (holdsExactly(*path, content_)) {
                outcome_.resultWritten = true;
                outcome_.resultUnchanged = true;
                return;
            }
            auto replaced = anotherRaceIn(*path);
            const auto written = replaceFile(*path, content_, Durability::onDisk);
            if (written) {
                outcome_.resultWritten = true;
                outcome_.resultFolderChanged = true;
                if (replaced) {
                    outcome_.warnings.push_back(std::move(*replaced));
                }
                return;
            }
            why.append("impossible d'écrire ").append(*path).append(" : " + written.reason());
            outcome_.retryable = true;
        }
        outcome_.failure = why.append(" ; aucun fichier de résultats écrit");
        // Before the first lookup the result folder is left as it was.
        outcome_.resultFolderChanged = skipMode_;
    }

    const ConversionRequest& request_;
    ConversionBuffers& buffers_;
    ConversionOutcome& outcome_;
    ReadingState state_;
    std::string baseName_;
    std::optional<RaceBackupFile> backup_; // set at the first line, once the base name is known
    std::string content_;                  // the records of the result file, each ending in CR LF
    std::string header_;                   // its header record, once composed (never empty then)
    bool headerFromBackup_ = false;        // a backup line gave the race numbers of the header
    bool skipMode_ = false;
    std::optional<std::string> otherCamera_; // why the file looks like the other camera's
    std::string unmatched_;                  // results no backup line named, for the warning
};

} // namespace

ConversionOutcome runConversion(const ConversionRequest& request, ConversionBuffers& buffers) {
    ConversionOutcome outcome;
    try {
        Conversion(request, buffers, outcome).run();
    } catch (const std::bad_alloc&) {
        // The next camera file may well fit; this one is tried again only when it changes.
        outcome = ConversionOutcome();
        outcome.failure = Message("mémoire insuffisante pour convertir ")
                              .append(request.cameraFile)
                              .append(" ; aucun fichier de résultats écrit");
    }
    return outcome;
}

ConversionOutcome runConversion(const ConversionRequest& request) {
    ConversionBuffers buffers;
    return runConversion(request, buffers);
}

} // namespace sibratarvel
