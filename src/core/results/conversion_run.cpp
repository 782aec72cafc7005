#include "results/conversion_run.h"

#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/file_name.h"
#include "platform/path_text.h"
#include "platform/text.h"
#include "platform/text_lines.h"
#include "results/camera_file_reader.h"
#include "results/lif_file_name.h"
#include "results/lif_records.h"
#include "results/race_backup_file.h"

namespace sibratarvel {

namespace {

std::string quoted(const std::filesystem::path& path) {
    return "« " + utf8Text(path) + " »";
}

std::string quotedCp1252(std::string_view text) {
    return "« " + cp1252ToUtf8(text) + " »";
}

std::filesystem::path backupPath(const ConversionRequest& request, std::string_view baseName) {
    const std::string name = "Temp" + std::string(baseName);
    return fileNameRefusal(name) ? std::filesystem::path() : childPath(request.backupFolder, name);
}

class Conversion {
  public:
    Conversion(const ConversionRequest& request, ConversionOutcome& outcome)
        : request_(request), outcome_(outcome) {}

    void run() {
        if (request_.cameraFile.empty()) {
            stop("aucun fichier de course (*.cl) n'est choisi");
            return;
        }
        std::string reason;
        auto reader = TextReader::open(request_.cameraFile, reason);
        if (!reader) {
            stop("impossible d'ouvrir le fichier de course " + quoted(request_.cameraFile) + " : " +
                 reason);
            return;
        }
        std::string line;
        while (reader->next(line)) {
            outcome_.linesRead.push_back(line);
            if (!backup_) {
                const auto dot = request_.cameraFileName.find('.');
                if (dot == std::string::npos) {
                    stop("le nom du fichier de course " + quotedCp1252(request_.cameraFileName) +
                         " n'a pas de « . » : la course ne peut pas en être tirée");
                    return;
                }
                baseName_ = request_.cameraFileName.substr(0, dot);
                backup_.emplace(backupPath(request_, baseName_));
            }
            readLine(line);
        }
        if (reader->failed()) {
            const std::string why = "erreur de lecture du fichier de course " +
                                    quoted(request_.cameraFile) + " : " + reader->failure();
            if (!skipMode_) {
                stop(why);
                return;
            }
            // Later lines are lost: a partial result file would give TARVEL a
            // wrong race, so the previous file, if any, stays as it was.
            outcome_.listlifEntry = state_.resultFileName + ".lif";
            outcome_.failure = why + " ; aucun fichier de résultats écrit";
            outcome_.resultFolderChanged = true;
            return;
        }
        reader.reset();
        writeResultFile();
    }

  private:
    void stop(std::string why) {
        outcome_.stopModeFailure = true;
        outcome_.failure = std::move(why);
    }

    void readLine(std::string_view line) {
        const LineReport report = readCameraLine(line, baseName_, request_.cameraStyle, state_);
        if (report.lookupPoint) {
            titleLookup();
        }
        if (report.result) {
            athleteLookup(*report.result);
        }
    }

    void titleLookup() {
        skipMode_ = true;
        backup_->takeLastMatch(
            left(state_.title, 5),
            {{0, &state_.eventNumber}, {1, &state_.roundCode}, {2, &state_.heat}});
        if (workList_.empty()) {
            workList_.push_back(headerRecord(state_));
        }
        state_.resultFileName = trimSpaces(state_.resultFileName);
    }

    void athleteLookup(ResultFields fields) {
        skipMode_ = true;
        const std::string search = fields.bib == "0" ? fields.lane + ",,," : "," + fields.bib + ",";
        backup_->takeLastMatch(search, {{2, &fields.name1}, {3, &fields.name2}, {4, &fields.club}});
        workList_.push_back(resultRecord(fields));
    }

    void writeResultFile() {
        const std::string name = state_.resultFileName + ".lif";
        outcome_.listlifEntry = name;
        const auto path = resultFilePath(request_.resultFolder, state_.resultFileName);
        std::string reason;
        if (!path) {
            reason = "le titre " + quotedCp1252(state_.title) + " donne le nom " +
                     quotedCp1252(name) + ", qui n'est pas un nom de fichier possible : " +
                     fileNameRefusal(name).value_or("");
        } else {
            outcome_.resultFile = *path;
            if (replaceFile(*path, joinLines(workList_), reason)) {
                outcome_.resultWritten = true;
                outcome_.resultFolderChanged = true;
                return;
            }
            reason = "impossible d'écrire " + quoted(*path) + " : " + reason;
        }
        outcome_.failure = reason + " ; aucun fichier de résultats écrit";
        // Before the first lookup the failure goes back to the caller and the
        // result folder is left as it was; afterwards the run ends normally.
        outcome_.stopModeFailure = !skipMode_;
        outcome_.resultFolderChanged = skipMode_;
    }

    const ConversionRequest& request_;
    ConversionOutcome& outcome_;
    ReadingState state_;
    std::string baseName_;
    std::optional<RaceBackupFile> backup_; // set at the first line, once the base name is known
    std::vector<std::string> workList_;
    bool skipMode_ = false;
};

} // namespace

ConversionOutcome runConversion(const ConversionRequest& request) {
    ConversionOutcome outcome;
    Conversion(request, outcome).run();
    return outcome;
}

} // namespace sibratarvel
