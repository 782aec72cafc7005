/*
 * Maps one camera conversion from the window's Windows-form places to host paths, runs it in the
 * session and turns the outcome into a report for screen and journal. Places are checked first, so
 * an early return carries a status but no LIF name, lines or result. Once the session has run, its
 * texts and paths are brought to screen form, and a written LIF file is read back for its hash.
 */
#include "app/camera_conversion.h"

#include "app/screen_text.h"
#include "paths/file_name.h"
#include "results/conversion_report.h"
#include "results/conversion_run.h"
#include "results/lif_file_reader.h"

#include <utility>

namespace sibratarvel {

CameraConversion cameraConversion(const MeetingState& meeting) {
    return {meeting.cameraFile, meeting.cameraName, meeting.lifFolderText(), meeting.backupFolder,
            meeting.cameraStyle};
}

ConversionReport convertCameraFile(const DriveMap& drives, ConversionSession& session,
                                   const CameraConversion& request) {
    ConversionReport report;
    report.lifFolder = request.lifFolder;
    if (request.cameraFile.empty() || request.cameraFile.ends_with('\\')) {
        report.status = "Conversion cl -> lif non faite : aucun fichier *.cl n'est choisi.";
        return report;
    }
    // Above, the mark stays empty because no file was chosen. From here an early return counts as
    // failed, until the outcome sets the mark.
    report.mark = JournalMark::failed;
    if (request.lifFolder.empty()) {
        report.status = "Conversion cl -> lif non faite pour " + quotedText(request.cameraFile) +
                        " : aucun dossier *.lif n'est choisi.";
        return report;
    }
    ConversionRequest run;
    // The pairs hold pointers, so each pass reads from the request and fills the matching field of
    // the run. The first place on no drive ends the conversion before the session is touched.
    for (const auto& [place, host] : {std::pair{&request.cameraFile, &run.cameraFile},
                                      std::pair{&request.lifFolder, &run.resultFolder},
                                      std::pair{&request.backupFolder, &run.backupFolder}}) {
        const auto found = drives.toHost(*place);
        if (!found) {
            report.status = "Conversion cl -> lif non faite pour " +
                            quotedText(request.cameraFile) + " : " + quotedText(*place) +
                            " n'est sur aucun lecteur disponible.";
            return report;
        }
        *host = *found;
    }
    run.cameraFileName = cp1252FileName(request.cameraName);
    run.cameraStyle = request.cameraStyle;
    // Captures the report by reference: it must outlive every call the session makes to this log.
    run.lineLog = [&report](std::string_view line) {
        report.linesRead.push_back(screenText(line));
    };

    const auto outcome = session.convert(run);
    report.written = outcome.resultWritten;
    report.unchanged = outcome.resultUnchanged;
    report.retryable = outcome.retryable;
    // A run with two warnings that wrote its file is marked warned; with the same warnings and no
    // file it is failed.
    report.mark = !outcome.resultWritten     ? JournalMark::failed
                  : outcome.warnings.empty() ? JournalMark::written
                                             : JournalMark::warned;
    // Set outside the written case, so a failed run that had got as far as a name still reports
    // it.
    if (outcome.resultName) {
        report.lifName = screenText(*outcome.resultName);
    }
    if (outcome.resultWritten) {
        WrittenResult result{
            screenPath(outcome.resultFile, drives), std::nullopt, {}, outcome.unmatched};
        // Read back now, so that the preview can tell a file changed since.
        std::string unread;
        // If the read back fails, the hash stays empty and the conversion still counts as written.
        if (const auto written = readLifFile(outcome.resultFile, unread)) {
            result.contentHash = written->contentHash;
        }
        for (const auto& warning : outcome.warnings) {
            result.warnings.push_back(screenMessage(warning, drives));
        }
        report.result = std::move(result);
    }
    report.status = screenMessage(conversionReport(run, outcome), drives);
    // The hint names the opposite of the style just used: a star layout advises unticking the box,
    // any other advises ticking it.
    if (outcome.otherCamera) {
        // The window's own way to choose the other camera.
        report.status += usesStarLayout(request.cameraStyle)
                             ? " Pour la caméra Trelmora : décocher « StartList pour Caméra Star »."
                             : " Pour la caméra Star : cocher « StartList pour Caméra Star ».";
    }
    return report;
}

std::optional<std::string> listedLifName(const ConversionReport& report, bool told) {
    return told || report.written ? report.lifName : std::nullopt;
}

} // namespace sibratarvel
