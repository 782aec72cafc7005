/*
 * Exports the start list of one event file and reports how it went. The three places of the
 * request are mapped to host paths, the export runs on them, and its outcome is turned into a
 * journal mark and a status text. A refusal before the export returns early with only the status
 * and the mark.
 */
#include "actions/startlist_export.h"

#include "helpers/screen_lines.h"
#include "helpers/status_text.h"
#include "startlist/export_report.h"

#include <utility>

namespace sibratarvel {

StartlistExportReport exportStartlist(const DriveMap& drives, const StartlistExport& request) {
    StartlistExportReport report;
    if (request.eventFile.isEmpty() || request.eventFile.endsWith('\\')) {
        report.status = QStringLiteral("Conversion evt -> csv non faite : aucun fichier *.evt "
                                       "n'est choisi.");
        return report;
    }
    report.mark = JournalMark::failed;
    ExportRequest run;
    // The order here decides which place is named when several do not map: the event file, then
    // the backup folder, then the start list folder.
    for (const auto& [place, host] : {std::pair{request.eventFile, &run.eventFile},
                                      std::pair{request.backupFolder, &run.backupFolder},
                                      std::pair{request.startlistFolder, &run.startlistFolder}}) {
        const auto found = drives.toHost(place.toStdString());
        if (!found) {
            report.status = QStringLiteral("Conversion evt -> csv non faite pour %1 : %2 n'est "
                                           "sur aucun lecteur disponible.")
                                .arg(quoted(request.eventFile), quoted(place));
            return report;
        }
        *host = *found;
    }
    run.cameraStyle = request.cameraStyle;
    // The outcome is set only here, so it stays unset after a refusal and must be checked before
    // it is read.
    report.outcome = runExport(run);
    // Success is tested first: warnings turn a written export into warned, but never soften a
    // failed one.
    report.mark = !report.outcome->succeeded()       ? JournalMark::failed
                  : report.outcome->warnings.empty() ? JournalMark::written
                                                     : JournalMark::warned;
    report.status = screenMessage(exportReport(run, *report.outcome), drives);
    return report;
}

} // namespace sibratarvel
