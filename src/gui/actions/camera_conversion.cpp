/*
 * Converts one camera file into a LIF file through the conversion session and gathers what the
 * window has to say about it. The request's places are checked and mapped to host paths first, and
 * each refusal returns early with its own status text. Only then does the session run, and its
 * outcome fills the report: flags, journal mark, names, the written result and the closing status.
 */
#include "actions/camera_conversion.h"

#include "helpers/screen_lines.h"
#include "helpers/status_text.h"
#include "paths/file_name.h"
#include "results/conversion_report.h"
#include "results/conversion_run.h"
#include "results/lif_file_reader.h"

#include <utility>

namespace sibratarvel {

ConversionReport convertCameraFile(const DriveMap& drives, ConversionSession& session,
                                   const CameraConversion& request) {
    ConversionReport report;
    report.lifFolder = request.lifFolder;
    // A path ending in a backslash, such as "C:\CL\", names a folder with no file after it, so it
    // counts as no choice. This return leaves the mark as the report starts with it; the later
    // refusals carry failed.
    if (request.cameraFile.isEmpty() || request.cameraFile.endsWith('\\')) {
        report.status = QStringLiteral("Conversion cl -> lif non faite : aucun fichier *.cl n'est "
                                       "choisi.");
        return report;
    }
    report.mark = JournalMark::failed;
    if (request.lifFolder.isEmpty()) {
        report.status = QStringLiteral("Conversion cl -> lif non faite pour %1 : aucun dossier "
                                       "*.lif n'est choisi.")
                            .arg(quoted(request.cameraFile));
        return report;
    }
    ConversionRequest run;
    // Each pair ties a Windows-form place to the field of run that takes its host path. The first
    // place that does not map ends the conversion before the session is called.
    for (const auto& [place, host] : {std::pair{request.cameraFile, &run.cameraFile},
                                      std::pair{request.lifFolder, &run.resultFolder},
                                      std::pair{request.backupFolder, &run.backupFolder}}) {
        const auto found = drives.toHost(place.toStdString());
        if (!found) {
            report.status = QStringLiteral("Conversion cl -> lif non faite pour %1 : %2 n'est "
                                           "sur aucun lecteur disponible.")
                                .arg(quoted(request.cameraFile), quoted(place));
            return report;
        }
        *host = *found;
    }
    run.cameraFileName = cp1252FileName(request.cameraName.toStdString());
    run.cameraStyle = request.cameraStyle;
    // The callback writes into the local report, so it must not be called after this function
    // returns.
    run.lineLog = [&report](std::string_view line) { report.linesRead << screenText(line); };

    const auto outcome = session.convert(run);
    report.written = outcome.resultWritten;
    report.unchanged = outcome.resultUnchanged;
    report.retryable = outcome.retryable;
    // Warnings matter only once a result was written; without one the mark is failed, however many
    // there are.
    report.mark = !outcome.resultWritten     ? JournalMark::failed
                  : outcome.warnings.empty() ? JournalMark::written
                                             : JournalMark::warned;
    if (outcome.resultName) {
        report.lifName = screenText(*outcome.resultName);
    }
    report.lifFolderChanged = outcome.resultFolderChanged;
    if (outcome.resultWritten) {
        WrittenResult result{
            screenPath(outcome.resultFile, drives), std::nullopt, {}, outcome.unmatched};
        // Read back now, so that the preview can tell a file changed since.
        std::string unread;
        // A failed read-back leaves contentHash unset and its reason unused; the conversion still
        // counts as written.
        if (const auto written = readLifFile(outcome.resultFile, unread)) {
            result.contentHash = written->contentHash;
        }
        for (const auto& warning : outcome.warnings) {
            result.warnings << screenMessage(warning, drives);
        }
        report.result = std::move(result);
    }
    report.status = screenMessage(conversionReport(run, outcome), drives);
    return report;
}

} // namespace sibratarvel
