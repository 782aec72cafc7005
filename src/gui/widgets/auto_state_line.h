#pragma once

#include <QLabel>
#include <QString>

namespace sibratarvel {

// Why the automatic mode is not running, as the state line says it.
enum class StopReason {
    notStarted,       // not started since the program opened
    operatorStop,     // the operator's click on fonctionauto
    eventFileChosen,  // a click on an event file
    manualConversion, // the manual conversion button
    programEnd,       // "&Sortir", whose save may fail and leave the window open
};

// EtatAuto: the automatic mode's state in words and colour, beside its
// button, so that a mode stopped from elsewhere never goes unnoticed.
class AutoStateLine : public QLabel {
    Q_OBJECT

  public:
    explicit AutoStateLine(QWidget* parent);

    // Running; `lastPass` is the time of its last look at the camera folder.
    void showRunning(const QString& lastPass);
    // Stopped for `reason`, with the camera files that arrived since and are
    // not converted.
    void showStopped(StopReason reason, int pending);
};

// The reason as the state line and the journal say it.
QString stopReasonText(StopReason reason);

} // namespace sibratarvel
