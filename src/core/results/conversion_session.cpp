#include "results/conversion_session.h"

namespace sibratarvel {

ConversionOutcome ConversionSession::convert(const ConversionRequest& request) {
    ConversionOutcome outcome = runConversion(request, buffers_);
    if (!outcome.resultWritten) {
        return outcome;
    }
    auto [entry, first] = writtenFrom_.try_emplace(outcome.resultFile, request.cameraFile);
    if (!first && entry->second != request.cameraFile) {
        outcome.warnings.push_back(Message("ce résultat remplace celui que ")
                                       .append(entry->second)
                                       .append(" avait écrit dans ")
                                       .append(outcome.resultFile)
                                       .append(" : deux courses portent le même titre"));
        entry->second = request.cameraFile;
    }
    return outcome;
}

} // namespace sibratarvel
