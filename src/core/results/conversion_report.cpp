#include "results/conversion_report.h"

namespace sibratarvel {

Message conversionReport(const ConversionRequest& request, const ConversionOutcome& outcome) {
    if (outcome.resultWritten) {
        return Message("Fichier LIF écrit : ")
            .append(outcome.resultFile)
            .append(" (depuis ")
            .append(request.cameraFile)
            .append(").");
    }
    return Message("Aucun fichier LIF écrit pour ")
        .append(request.cameraFile)
        .append(" : ")
        .append(outcome.failure)
        .append(".");
}

} // namespace sibratarvel
