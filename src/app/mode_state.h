#pragma once

#include <string>

namespace sibratarvel {

// Why the automatic mode is not running, as the state line says it.
enum class StopReason {
    notStarted,       // not started since the program opened
    operatorStop,     // the operator's "Arrêt"
    eventFileChosen,  // a click on an event file
    manualConversion, // the manual conversion button
    programEnd,       // "&Sortir", whose save may fail and leave the window open
};

// The reason as the state line and the journal say it.
std::string stopReasonText(StopReason reason);

// The state line's colour: green while the results reach TARVEL, amber when
// they do not (stopped, or running with a folder missing). Never the red of a
// failure, and told apart by the words as well.
enum class StateColour { green, amber };

struct StateLine {
    std::string text;
    StateColour colour = StateColour::amber;
};

// The window's title, and what it begins with while the mode is stopped
// without the operator's "Arrêt", so that a window behind TARVEL shows it
// even on a task bar that cuts titles short.
inline constexpr const char* kWindowTitle = "Programme de Conversion TARVEL -> SIBRA";
inline constexpr const char* kStoppedTitlePrefix = "Mode automatique ARRÊTÉ — ";

// Asked before the window closes while the mode runs; the answer is No unless chosen.
inline constexpr const char* kQuitWhileRunning =
    "Le mode automatique est en marche : les fichiers caméra ne seront plus convertis. "
    "Quitter quand même ?";

} // namespace sibratarvel
