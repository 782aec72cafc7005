#include "startlist/export_report.h"

#include "text/cp1252.h"

namespace sibratarvel {

Message exportReport(const ExportRequest& request, const ExportOutcome& outcome) {
    Message report;
    if (outcome.eventFileError) {
        report.append("Conversion evt -> csv arrêtée : le fichier ")
            .append(request.eventFile)
            .append(" ne peut pas être lu (" + *outcome.eventFileError +
                    ") ; Startlist.csv n'est pas écrit");
    } else if (outcome.startlistWritten) {
        report.append("Startlist.csv écrit : ")
            .append(outcome.startlistPath)
            .append(" (" + std::to_string(outcome.startListLines.size()) + " lignes, depuis ")
            .append(request.eventFile)
            .append(")");
    } else {
        report.append("Startlist.csv NON écrit : ")
            .append(outcome.startlistPath)
            .append(" (" + outcome.startlistError + ", depuis ")
            .append(request.eventFile)
            .append(")");
        if (outcome.previousStartlistKept) {
            report.append(" ; le Startlist.csv précédent est toujours en place");
        }
    }
    const auto count = outcome.backupFilesWritten.size();
    report.append(count == 1
                      ? std::string(" ; 1 fichier de sauvegarde écrit dans ")
                      : " ; " + std::to_string(count) + " fichiers de sauvegarde écrits dans ");
    report.append(request.backupFolder);
    if (!outcome.backupFailures.empty()) {
        report.append(" ; courses SANS fichier de sauvegarde : ");
        const char* separator = "";
        for (const auto& failure : outcome.backupFailures) {
            report.append(separator).append("« " + cp1252ToUtf8(failure.raceIdentifier) + " » (" +
                                            failure.reason + ")");
            separator = ", ";
        }
    }
    for (const auto& warning : outcome.warnings) {
        report.append(" ; attention : ").append(warning);
    }
    report.append(".");
    return report;
}

} // namespace sibratarvel
