/*
 * Puts one export's request and outcome into a single French sentence for the operator. A refused
 * export gets a complete sentence of its own and returns at once. Otherwise the start list's fate
 * comes first, and the backup count, ignored comment lines, failed races and warnings follow as
 * clauses opened by " ; " before the closing full stop. It only reads the outcome, so runExport
 * must have finished filling it.
 */
#include "startlist/export_report.h"

#include "text/cp1252.h"
#include "text/french_count.h"

namespace sibratarvel {

Message exportReport(const ExportRequest& request, const ExportOutcome& outcome) {
    Message report;
    if (outcome.notAnEventFile) {
        return report.append("Conversion evt -> csv refusée : ")
            .append(request.eventFile)
            .append(" n'est pas un fichier d'événements : " + *outcome.notAnEventFile +
                    " ; Startlist.csv et les fichiers de sauvegarde restent tels quels.");
    }
    // emptyEventFile picks the wording: a file with no byte at all is called empty, one with only
    // blank or comment lines is said to hold no race.
    if (outcome.startlistKept) {
        return report.append("Conversion evt -> csv refusée : ")
            .append(request.eventFile)
            .append(outcome.startlistKept->emptyEventFile
                        ? std::string(" est vide")
                        : std::string(" ne contient aucune course, rien que des lignes vides ou "
                                      "de commentaire"))
            .append(" ; le Startlist.csv en place, ")
            .append(outcome.startlistPath)
            .append(", " + outcome.startlistKept->holds +
                    ", reste tel quel, et les fichiers de sauvegarde aussi.");
    }
    // An unreadable event file goes on to the clauses below: runExport returned before writing, so
    // the backup count is zero and the folder is still named.
    if (outcome.eventFileError) {
        report.append("Conversion evt -> csv arrêtée : le fichier ")
            .append(request.eventFile)
            .append(" ne peut pas être lu (" + *outcome.eventFileError +
                    ") ; Startlist.csv n'est pas écrit");
    } else if (outcome.startlistWritten) {
        report.append("Startlist.csv écrit : ")
            .append(outcome.startlistPath)
            .append(" (" + frenchCount(outcome.startListLines.size(), "ligne", "lignes") +
                    ", depuis ")
            .append(request.eventFile)
            .append(")");
    } else {
        // startlistError holds either the failed write's reason or the notice that some races have
        // no backup file.
        report.append("Startlist.csv NON écrit : ")
            .append(outcome.startlistPath)
            .append(" (" + outcome.startlistError + ", depuis ")
            .append(request.eventFile)
            .append(")");
        if (outcome.previousStartlistKept) {
            report.append(" ; le Startlist.csv précédent est toujours en place");
        }
    }
    report.append(" ; " +
                  frenchCount(outcome.backupFilesWritten.size(), "fichier de sauvegarde écrit",
                              "fichiers de sauvegarde écrits") +
                  " dans ");
    report.append(request.backupFolder);
    if (outcome.commentLines > 0) {
        report.append(" ; " + frenchCount(outcome.commentLines, "ligne de commentaire ignorée",
                                          "lignes de commentaire ignorées"));
    }
    if (!outcome.backupFailures.empty()) {
        report.append(" ; courses SANS fichier de sauvegarde : ");
        const char* separator = "";
        for (const auto& failure : outcome.backupFailures) {
            // Race identifiers are cp1252 bytes like the decoded event text, while the report is
            // UTF-8, hence the conversion.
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
