/*
 * Compares the French sentence that exportReport builds with a full expected text. The request and
 * the outcome are filled in by hand, so no export runs and the paths need not exist. Both tests
 * match the whole string, so a changed space or guillemet fails them as surely as a wrong count.
 */
#include "startlist/export_report.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

// Each counted thing of the export's account at 0, 1 and 2: French takes the
// singular for none and one.
struct Counts {
    std::size_t lines;
    std::size_t backups;
    std::size_t comments;
    const char* expected;
};

TEST(ExportReport, CountsSpeakFrench) {
    const ExportRequest request{"/m/meet.evt", CameraStyle::Star, "/m/tmp", "/m/csv"};
    // With no comment lines the last clause disappears, whereas no backup file is still reported
    // as "0 fichier".
    const Counts cases[] = {
        {0, 0, 0,
         "Startlist.csv écrit : « /m/csv/Startlist.csv » (0 ligne, depuis « /m/meet.evt ») ; "
         "0 fichier de sauvegarde écrit dans « /m/tmp »."},
        {1, 1, 1,
         "Startlist.csv écrit : « /m/csv/Startlist.csv » (1 ligne, depuis « /m/meet.evt ») ; "
         "1 fichier de sauvegarde écrit dans « /m/tmp » ; 1 ligne de commentaire ignorée."},
        {2, 2, 2,
         "Startlist.csv écrit : « /m/csv/Startlist.csv » (2 lignes, depuis « /m/meet.evt ») ; "
         "2 fichiers de sauvegarde écrits dans « /m/tmp » ; 2 lignes de commentaire ignorées."},
    };
    for (const auto& c : cases) {
        ExportOutcome outcome;
        outcome.startlistPath = "/m/csv/Startlist.csv";
        outcome.startlistWritten = true;
        // Only the number of entries reaches the sentence; the texts "x" and "1S1CAM" are filler.
        outcome.startListLines.assign(c.lines, "x");
        outcome.backupFilesWritten.assign(c.backups, "1S1CAM");
        outcome.commentLines = c.comments;
        EXPECT_EQ(exportReport(request, outcome).render(hostPathName), c.expected);
    }
}

TEST(ExportReport, ARefusedFileSaysWhatWasFoundAndThatNothingChanged) {
    const ExportRequest request{"/m/Startlist.csv", CameraStyle::Star, "/m/tmp", "/m/csv"};
    ExportOutcome outcome;
    // The reason alone turns the report into a refusal, and its text is set into the sentence
    // unchanged, between the path and the closing clause.
    outcome.notAnEventFile = "aucune ligne de course de la forme épreuve,tour,série,titre";
    EXPECT_EQ(exportReport(request, outcome).render(hostPathName),
              "Conversion evt -> csv refusée : « /m/Startlist.csv » n'est pas un fichier "
              "d'événements : aucune ligne de course de la forme épreuve,tour,série,titre ; "
              "Startlist.csv et les fichiers de sauvegarde restent tels quels.");
}

} // namespace
} // namespace sibratarvel
