/*
 * Turns a conversion's outcome into one French sentence, branching first on resultWritten, so a
 * result file left unchanged is reported as a success too.
 */
#include "results/conversion_report.h"

namespace sibratarvel {

Message conversionReport(const ConversionRequest& request, const ConversionOutcome& outcome) {
    if (outcome.resultWritten) {
        Message report(outcome.resultUnchanged ? "Fichier LIF déjà à jour, laissé tel quel : "
                                               : "Fichier LIF écrit : ");
        report.append(outcome.resultFile)
            .append(" (depuis ")
            .append(request.cameraFile)
            .append(")");
        // Warnings follow in the order the run added them, as clauses of the same sentence; the
        // full stop comes after the last.
        for (const auto& warning : outcome.warnings) {
            report.append(" ; attention : ").append(warning);
        }
        return report.append(".");
    }
    return Message("Aucun fichier LIF écrit pour ")
        .append(request.cameraFile)
        .append(" : ")
        .append(outcome.failure)
        .append(".");
}

} // namespace sibratarvel
