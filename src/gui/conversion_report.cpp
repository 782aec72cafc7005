/*
 * Words the outcome of an export or a conversion as one French sentence for the status line.
 * exportReport gathers its clauses in a list and joins them at the end, so a clause that does not
 * apply leaves no stray separator; conversionReport picks one of two whole sentences. Both work
 * only from the outcome and the places handed to them and keep no state between calls.
 */
#include "conversion_report.h"

#include "screen_lines.h"
#include "status_text.h"

#include <QStringList>

namespace sibratarvel {

namespace {

QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}

QString backupCount(std::size_t count, const QString& folder) {
    // A count of one has a sentence of its own because noun and participle both change with the
    // number.
    const QString files = count == 1
                              ? QStringLiteral("1 fichier de sauvegarde écrit")
                              : QStringLiteral("%1 fichiers de sauvegarde écrits").arg(count);
    return files + QStringLiteral(" dans ") + quoted(folder);
}

} // namespace

QString exportReport(const ExportOutcome& outcome, const ExportPlaces& places) {
    QStringList parts;
    // Tested before startlistWritten, so an unreadable event file is named as the cause and
    // startlistError is not consulted.
    if (outcome.eventFileError) {
        parts << QStringLiteral("Conversion evt -> csv arrêtée : le fichier %1 ne peut pas être "
                                "lu (%2) ; Startlist.csv n'est pas écrit")
                     .arg(quoted(places.eventFile), utf8(*outcome.eventFileError));
    } else if (outcome.startlistWritten) {
        parts << QStringLiteral("Startlist.csv écrit : %1 (%2 lignes)")
                     .arg(quoted(places.startlistFile))
                     .arg(outcome.list3.size());
    } else {
        parts << QStringLiteral("Startlist.csv NON écrit : %1 (%2)")
                     .arg(quoted(places.startlistFile), utf8(outcome.startlistError));
    }
    // Given in each of the three cases above, so the operator sees the count even when the start
    // list was refused.
    parts << backupCount(outcome.backupFilesWritten.size(), places.backupFolder);
    if (!outcome.backupFailures.empty()) {
        QStringList races;
        for (const auto& failure : outcome.backupFailures) {
            races << QStringLiteral("%1 (%2)").arg(quoted(screenText(failure.raceIdentifier)),
                                                   utf8(failure.reason));
        }
        parts << QStringLiteral("courses SANS fichier de sauvegarde : ") + races.join(", ");
    }
    return parts.join(QStringLiteral(" ; ")) + QStringLiteral(".");
}

QString conversionReport(const ConversionOutcome& outcome, const QString& cameraFile,
                         const QString& resultFile) {
    if (outcome.resultWritten) {
        return QStringLiteral("Fichier LIF écrit : %1 (depuis %2).")
            .arg(quoted(resultFile), quoted(cameraFile));
    }
    // Both texts go in through a single arg call, so a "%2" inside the file's path is not taken
    // for the second place.
    return QStringLiteral("Aucun fichier LIF écrit pour %1 : %2.")
        .arg(quoted(cameraFile), utf8(outcome.failure));
}

} // namespace sibratarvel
