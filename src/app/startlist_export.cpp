/*
 * Translates the three places of a request from Windows form to host paths, runs the export and
 * reports how it went. The first place that is on no available drive ends the work before
 * runExport(), leaving outcome empty.
 */
#include "app/startlist_export.h"

#include "app/screen_text.h"
#include "startlist/export_report.h"

#include <utility>

namespace sibratarvel {

StartlistExportReport exportStartlist(const DriveMap& drives, const StartlistExport& request) {
    StartlistExportReport report;
    // A trailing backslash means a folder with no file name after it. mark stays empty on this
    // return, unlike the later ones.
    if (request.eventFile.empty() || request.eventFile.ends_with('\\')) {
        report.status = "Conversion evt -> csv non faite : aucun fichier *.evt n'est choisi.";
        return report;
    }
    // Set before the lookup, so a place that is not found is reported as failed.
    report.mark = JournalMark::failed;
    ExportRequest run;
    for (const auto& [place, host] : {std::pair{&request.eventFile, &run.eventFile},
                                      std::pair{&request.backupFolder, &run.backupFolder},
                                      std::pair{&request.startlistFolder, &run.startlistFolder}}) {
        const auto found = drives.toHost(*place);
        if (!found) {
            report.status = "Conversion evt -> csv non faite pour " +
                            quotedText(request.eventFile) + " : " + quotedText(*place) +
                            " n'est sur aucun lecteur disponible.";
            return report;
        }
        *host = *found;
    }
    run.cameraStyle = request.cameraStyle;
    report.outcome = runExport(run);
    // Warnings matter only once the export has succeeded; a failed one is marked failed with or
    // without them.
    report.mark = !report.outcome->succeeded()       ? JournalMark::failed
                  : report.outcome->warnings.empty() ? JournalMark::written
                                                     : JournalMark::warned;
    report.status = screenMessage(exportReport(run, *report.outcome), drives);
    return report;
}

} // namespace sibratarvel
