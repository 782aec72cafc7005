#include "widgets/auto_state_line.h"

namespace sibratarvel {

namespace {

// Green while it runs, amber when stopped: never the red of a failure, and
// told apart by the words as well as the colour.
const QString kRunningStyle =
    QStringLiteral("QLabel { color: white; background: rgb(0, 110, 0); padding: 2px 6px; }");
const QString kStoppedStyle = QStringLiteral(
    "QLabel { color: black; background: rgb(255, 176, 0); padding: 2px 6px; font-weight: bold; }");

} // namespace

AutoStateLine::AutoStateLine(QWidget* parent) : QLabel(parent) {
    setObjectName("EtatAuto");
    setWordWrap(true);
    showStopped(StopReason::notStarted, 0);
}

void AutoStateLine::showRunning(const QString& lastPass) {
    setText(QStringLiteral("Mode automatique : en marche — dernier passage à %1").arg(lastPass));
    setStyleSheet(kRunningStyle);
}

void AutoStateLine::showStopped(StopReason reason, int pending) {
    QString text = QStringLiteral("Mode automatique : arrêté (%1)").arg(stopReasonText(reason));
    if (pending > 0) {
        text += pending == 1 ? QStringLiteral(" — 1 fichier caméra non converti")
                             : QStringLiteral(" — %1 fichiers caméra non convertis").arg(pending);
    }
    setText(text);
    setStyleSheet(kStoppedStyle);
}

QString stopReasonText(StopReason reason) {
    switch (reason) {
    case StopReason::notStarted:
        return QStringLiteral("pas encore mis en marche");
    case StopReason::operatorStop:
        return QStringLiteral("par l'opérateur");
    case StopReason::eventFileChosen:
        return QStringLiteral("fichier d'événements choisi");
    case StopReason::manualConversion:
        return QStringLiteral("conversion manuelle");
    case StopReason::programEnd:
        return QStringLiteral("sortie du programme");
    }
    return {};
}

} // namespace sibratarvel
