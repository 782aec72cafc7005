/*
 * Gives each stop reason its French wording; without a default case, compilers can warn about a
 * reason added but not handled here.
 */
#include "app/mode_state.h"

namespace sibratarvel {

std::string stopReasonText(StopReason reason) {
    switch (reason) {
    case StopReason::notStarted:
        return "pas encore mis en marche";
    case StopReason::operatorStop:
        return "par l'opérateur";
    case StopReason::eventFileChosen:
        return "fichier d'événements choisi";
    case StopReason::manualConversion:
        return "conversion manuelle";
    case StopReason::programEnd:
        return "sortie du programme";
    }
    return {};
}

} // namespace sibratarvel
