/*
 * Checks the preview of a written LIF file: its header, its rows, the state told above them and
 * which race it follows. The fixture writes real files to a temporary folder mapped as D: and
 * builds the WrittenResult that goes with them, content hash included. The preview reads the file
 * again through the drive map, so a test can change or remove it after taking the hash. The tests
 * enter through open, offer and backToLatest, then read header, state, tone and rows.
 */
#include "app/race_preview.h"
#include "results/lif_file_reader.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

using Tone = RacePreview::Tone;

// A final of twelve as the conversion writes it (cp1252), the eleventh
// runner's club longer than any column, the twelfth unknown to the backup file.
std::string twelveRunners() {
    std::string lif = "5,F,1,1 500m CAM Finale,,,,,,,18:20:00.000\r\n";
    for (int place = 1; place <= 12; ++place) {
        const std::string club =
            place == 11 ? "ASSOCIATION SPORTIVE DES CHEMINOTS DE VILLENEUVE-SAINT-GEORGES"
                        : "AC LYON";
        // Bibs run from 101 to 111; the twelfth runner gets 999, the bib that the test passes as
        // unmatched.
        const std::string bib = place == 12 ? "999" : std::to_string(100 + place);
        // The seconds take the last digit of the place: place 10 gives 3:50.00 and place 11 gives
        // 3:51.00, the same time as place 1. \xE9 is the single cp1252 byte of é.
        lif += std::to_string(place) + "," + bib + ",," + "RUNNER" + std::to_string(place) +
               ",L\xE9o," + club + ",3:5" + std::to_string(place % 10) + ".00,\r\n";
    }
    return lif;
}

class RacePreviewTest : public ::testing::Test {
  protected:
    RacePreviewTest() { drives_.map("D", dir_.path()); }

    // A result written by this run: the hash of its bytes as written.
    WrittenResult written(const std::string& name, const std::string& bytes,
                          std::vector<std::pair<std::string, std::string>> unmatched = {}) {
        // The hash is taken from bytes, not from the disk, so a later write to the same name
        // leaves the result with the old hash.
        dir_.write(name, bytes);
        return {"D:\\" + name, lifContentHash(bytes), {}, std::move(unmatched)};
    }

    test::TempDir dir_;
    DriveMap drives_;
    // Declared after drives_, which it is built from.
    RacePreview preview_{drives_};
};

TEST_F(RacePreviewTest, ShowsEveryRunnerWithTheLongClubWholeAndTheUnmatchedBibMarked) {
    // The second argument says that this is the latest race, so no line about an older one appears
    // in the state.
    preview_.open(written("final.lif", twelveRunners(), {{"999", ""}}), true);
    EXPECT_EQ(preview_.header(), "1 500m CAM Finale\nÉpreuve 5 · tour F · série 1 · vent  · "
                                 "départ 18:20:00.000\n« D:\\final.lif »");
    EXPECT_EQ(preview_.state(), "");
    EXPECT_EQ(preview_.tone(), Tone::plain);
    const auto& rows = preview_.rows();
    ASSERT_EQ(rows.size(), 12U);
    EXPECT_EQ(rows[0].cells[0], "1");
    EXPECT_EQ(rows[0].cells[4], "Léo"); // cp1252 on the screen as UTF-8
    // The view elides the club; the model keeps it whole for the tool tip.
    EXPECT_EQ(rows[10].cells[RacePreview::kClubColumn],
              "ASSOCIATION SPORTIVE DES CHEMINOTS DE VILLENEUVE-SAINT-GEORGES");
    // Row 10 is place 11, as rows count from 0.
    EXPECT_EQ(rows[10].cells[6], "3:51.00");
    EXPECT_FALSE(rows[10].unmatched);
    EXPECT_TRUE(rows[11].unmatched);
    EXPECT_EQ(rows[11].cells[RacePreview::kRemarkColumn],
              "⚠ dossard absent de la sauvegarde : noms de la caméra");
    EXPECT_EQ(rows[10].cells[RacePreview::kRemarkColumn], "");
    EXPECT_TRUE(preview_.anyUnmatched());
}

// What the preview says above the rows, by the state of the file since it was written.
TEST_F(RacePreviewTest, SaysWhatBecameOfTheFile) {
    struct Case {
        const char* what;
        // A function, so that a case's file is prepared just before it is opened, not when the
        // table is built.
        std::function<WrittenResult()> result;
        std::string state;
        Tone tone;
    };
    const std::string race = "1,1,1,100m,,,,,,,\r\n1,101,4,A,B,C,10.00,\r\n";
    const std::vector<Case> cases{
        {"changed since",
         [&] {
             auto result = written("changed.lif", race);
             // A second runner is added after the hash was taken, so the file no longer matches
             // its result.
             dir_.write("changed.lif", race + "2,102,5,D,E,F,10.10,\r\n");
             return result;
         },
         "✖ Ce fichier a changé depuis que cette ligne l'a écrit : voici ce qu'il contient "
         "maintenant, que TARVEL lira.",
         Tone::gone},
        {"removed since",
         [&] {
             auto result = written("removed.lif", race);
             std::filesystem::remove(dir_ / "removed.lif");
             return result;
         },
         "✖ Ce fichier LIF ne peut plus être lu (", Tone::gone},
        {"on no drive",
         [&] {
             // Q: is not in the drive map, so the lookup fails before the hash can matter.
             return WrittenResult{"Q:\\race.lif", 1, {}, {}};
         },
         "✖ Ce fichier LIF ne peut plus être lu (il n'est sur aucun lecteur disponible)",
         Tone::gone},
        {"a line of an earlier run",
         [&] {
             auto result = written("earlier.lif", race);
             // Without a hash there is nothing to compare the file with, so the preview can warn
             // but not tell whether it changed.
             result.contentHash.reset();
             return result;
         },
         "Ligne d'un lancement précédent : le fichier est montré tel qu'il est, sans pouvoir "
         "dire s'il a changé depuis.",
         Tone::warning},
        {"a warning of the conversion",
         [&] {
             auto result = written("warned.lif", race);
             result.warnings = {"course remplacée"};
             return result;
         },
         "⚠ course remplacée", Tone::warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        preview_.open(c.result(), true);
        // Only the length of the expected text is compared, because the reason for a failed read
        // comes from the system.
        EXPECT_EQ(preview_.state().substr(0, c.state.size()), c.state);
        EXPECT_EQ(preview_.tone(), c.tone);
    }
}

TEST_F(RacePreviewTest, FollowsTheNewestRaceUntilAnOlderOneIsOpenedThenSaysSo) {
    const auto first = written("first.lif", "1,1,1,Premiere,,,,,,,\r\n");
    const auto second = written("second.lif", "2,1,1,Deuxieme,,,,,,,\r\n");
    const auto third = written("third.lif", "3,1,1,Troisieme,,,,,,,\r\n");
    // Before the first offer there is no race to go back to.
    EXPECT_FALSE(preview_.backToLatest()); // nothing written yet
    preview_.offer(first);
    preview_.offer(second);
    EXPECT_EQ(preview_.header().substr(0, 8), "Deuxieme");

    // Opening with false marks the race as older and stops the following, so the next offer must
    // not replace what is on the screen.
    preview_.open(first, false);
    preview_.offer(third); // written while the operator reads an older race
    EXPECT_EQ(preview_.header().substr(0, 8), "Premiere");
    EXPECT_EQ(preview_.state(), "Course plus ancienne que la dernière écrite, qui n'est plus "
                                "suivie : F5 pour revenir à la dernière.");
    EXPECT_EQ(preview_.tone(), Tone::warning);

    // The offer of third was kept though not shown, so going back leads there and not to second.
    EXPECT_TRUE(preview_.backToLatest());
    EXPECT_EQ(preview_.header().substr(0, 9), "Troisieme");
    EXPECT_EQ(preview_.state(), "");
    // The latest race is the one offered last, whatever its number: second replaces third here.
    preview_.offer(second);
    EXPECT_EQ(preview_.header().substr(0, 8), "Deuxieme"); // following again
}

} // namespace
} // namespace sibratarvel
