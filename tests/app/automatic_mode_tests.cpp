/*
 * Drives AutomaticMode over real files in a temporary folder, with conversions answered from a
 * table and the listener's calls gathered in vectors. The usual path is toggle, drop, passes. A
 * file is converted at the second look that finds it, and toggle makes a look of its own, so a
 * file dropped before toggle needs one pass and one dropped after it needs two. The mode and the
 * tests share one MeetingState: the mode names the camera file there before a conversion, and the
 * tests change the LIF folder there. SlicedMode repeats this with a slice of zero, to stop between
 * files.
 */
#include "app/automatic_mode.h"
#include "support/temp_dir.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <thread>

namespace sibratarvel {
namespace {

using test::TempDir;

// The mode over a camera folder D:\cam and a LIF folder D:\lif of a temporary
// drive D, with a conversion that answers from a table by camera file name.
struct Machine {
    // The callbacks below capture this, so a Machine has to stay where it was built. The default
    // slice of a second leaves ample room for conversions that take no time, so a tick normally
    // runs a whole pass.
    explicit Machine(std::chrono::milliseconds slice = std::chrono::milliseconds(1000)) {
        std::filesystem::create_directories(dir / "cam");
        std::filesystem::create_directories(dir / "lif");
        // Drive D stands for the temporary folder, so "D:\\cam" in the meeting and dir / "cam" on
        // the disk are the same place.
        platform.drives = parseDriveMap("D=" + dir.path().string()).drives;
        // Read at each call, so a test that sets clock changes the time the mode sees next.
        platform.timeOfDay = [this] { return clock; };
        platform.today = [] { return std::string("2016-06-15"); };
        meeting.cameraFolder = "D:\\cam";
        meeting.lifFolder = "D:\\lif";
        mode = std::make_unique<AutomaticMode>(
            platform, meeting, [this] { return convert(); },
            AutomaticMode::Listener{
                [this](const std::string& message) { statuses.push_back(message); },
                [this](const std::string& line, bool notable) {
                    // A notable line is marked with "! ", so that one comparison checks both the
                    // text and the flag.
                    notes.push_back((notable ? "! " : "") + line);
                },
                [this](const ConversionReport& report, bool tell) {
                    // Reports that come with tell false are dropped here, so an empty told means
                    // that nothing was announced, not that nothing was converted.
                    if (tell) {
                        told.push_back(report.status);
                    }
                },
                [this](const std::string& folder, const std::string& line, bool gone) {
                    lifFolderLines.push_back((gone ? "✖ " : "↻ ") + folder + " " + line);
                }},
            slice);
    }

    ConversionReport convert() {
        // Recorded before anything else, so converted counts attempts, failed ones included.
        converted.push_back(meeting.cameraName);
        if (whileConverting) {
            // Runs before the outcome is looked up, so a test can change the disk or the table in
            // the middle of a conversion.
            whileConverting();
        }
        std::this_thread::sleep_for(conversionTime);
        // The table is keyed by the bare file name; a name that is not in it gets a report of
        // success. Erasing an entry is therefore how a test heals a file.
        if (const auto found = outcomes.find(meeting.cameraName); found != outcomes.end()) {
            return found->second;
        }
        ConversionReport report;
        report.written = true;
        report.mark = JournalMark::written;
        report.status = "écrit " + meeting.cameraFile;
        report.lifFolder = meeting.lifFolderText();
        report.lifName = meeting.cameraName + ".lif";
        return report;
    }

    // With retryable true the mode tries the file again at later passes; with false it leaves the
    // file alone until the camera style changes.
    static ConversionReport failure(const std::string& why, bool retryable) {
        ConversionReport report;
        report.mark = JournalMark::failed;
        report.retryable = retryable;
        report.status = why;
        return report;
    }
    // Both written and unchanged are set: the LIF file is there, but this conversion did not have
    // to touch it.
    static ConversionReport upToDate(const std::string& name) {
        ConversionReport report;
        report.written = true;
        report.unchanged = true;
        report.mark = JournalMark::written;
        report.status = "déjà à jour " + name;
        return report;
    }

    void drop(const std::string& name) { dir.write("cam/" + name, "camera " + name); }

    // Ticks as the view's timer gives them, each pass run to its end.
    void passes(int n) {
        for (int i = 0; i < n; ++i) {
            mode->tick();
            // With a slice of zero a tick returns before the pass is over; without this loop the
            // next tick would go on with the old pass instead of starting another.
            while (mode->passUnderWay()) {
                mode->continuePass();
            }
        }
    }

    TempDir dir;
    Platform platform;
    MeetingState meeting;
    std::string clock = "12:34:56";
    std::chrono::milliseconds conversionTime{0}; // how long each conversion takes
    std::function<void()> whileConverting;       // what happens meanwhile
    std::map<std::string, ConversionReport> outcomes;
    std::vector<std::string> converted;
    std::vector<std::string> told;
    std::vector<std::string> notes;
    std::vector<std::string> statuses;
    std::vector<std::string> lifFolderLines;
    // Declared last, so it is destroyed first, while the vectors and the meeting that its
    // callbacks use still exist.
    std::unique_ptr<AutomaticMode> mode;
};

struct Mode : ::testing::Test, Machine {};

TEST_F(Mode, StartsAndStopsWithItsCaptionsAndIntervals) {
    EXPECT_FALSE(mode->running());
    EXPECT_EQ(mode->interval(), std::chrono::milliseconds(4000));
    EXPECT_EQ(mode->buttonCaption(), "&Marche");
    EXPECT_EQ(mode->clock(), "");
    EXPECT_EQ(mode->stateLine().text, "Mode automatique : arrêté (pas encore mis en marche)");
    EXPECT_EQ(mode->stateLine().colour, StateColour::amber);

    mode->toggle();
    EXPECT_TRUE(mode->running());
    EXPECT_TRUE(mode->asksBeforeQuit());
    EXPECT_EQ(mode->interval(), std::chrono::milliseconds(4000));
    EXPECT_EQ(mode->buttonCaption(), "&Arrêt");
    // The time is there before any tick: toggle has already made a pass of its own.
    EXPECT_EQ(mode->stateLine().text, "Mode automatique : en marche — dernier passage à 12:34:56");
    EXPECT_EQ(mode->stateLine().colour, StateColour::green);
    EXPECT_EQ(notes.back(), "Mode automatique en marche : les fichiers caméra de « D:\\cam » "
                            "sont convertis dans « D:\\lif ».");
    clock = "12:35:00";
    passes(1);
    // The wait stays at 4000 ms through the start and drops to 1000 ms after the first ticked
    // pass.
    EXPECT_EQ(mode->interval(), std::chrono::milliseconds(1000));
    EXPECT_EQ(mode->clock(), "12:35:00");
}

// Each row of the table is one way to stop and what it must leave behind. The program's end
// differs from the others: it keeps the button and the clock as they were while running. The
// blanks around the manual conversion's caption and clock are part of the comparison.
TEST_F(Mode, EachStopSaysItsReasonAndOnlyTheOperatorsLeavesTheTitleAlone) {
    struct Stop {
        const char* how;
        std::function<void(AutomaticMode&)> stop;
        std::string state;
        std::string note;
        std::string button;
        std::string clock;
        bool unasked;
    };
    const std::vector<Stop> stops = {
        {"operator", [](AutomaticMode& m) { m.toggle(); }, "par l'opérateur",
         "Mode automatique arrêté par l'opérateur.", "&Marche", "En Attente", false},
        {"event file", [](AutomaticMode& m) { m.stopForEventFile("D:\\Evt\\a.evt"); },
         "fichier d'événements choisi",
         "! Mode automatique arrêté : fichier d'événements choisi (« D:\\Evt\\a.evt ») ; les "
         "fichiers caméra ne sont plus convertis jusqu'à « Marche ».",
         "&Marche", "En Attente", true},
        {"manual conversion",
         [](AutomaticMode& m) { m.stopForManualConversion("D:\\cam\\1S1CAM.cl"); },
         "conversion manuelle",
         "! Mode automatique arrêté : conversion manuelle de « D:\\cam\\1S1CAM.cl » ; les "
         "fichiers caméra ne sont plus convertis jusqu'à « Marche ».",
         " &Marche ", " En Attente ", true},
        {"program end", [](AutomaticMode& m) { m.stopAtEnd(); }, "sortie du programme",
         "Mode automatique arrêté : sortie du programme.", "&Arrêt", "12:34:56", true},
    };
    for (const auto& kind : stops) {
        // A fresh machine for each row, so that no note, caption or title is left over from the
        // stop before; the fixture's own is not used here.
        Machine m;
        m.mode->toggle();
        kind.stop(*m.mode);
        EXPECT_FALSE(m.mode->running()) << kind.how;
        EXPECT_EQ(m.mode->stateLine().text, "Mode automatique : arrêté (" + kind.state + ")");
        EXPECT_EQ(m.notes.back(), kind.note);
        EXPECT_EQ(m.mode->buttonCaption(), kind.button) << kind.how;
        EXPECT_EQ(m.mode->clock(), kind.clock) << kind.how;
        EXPECT_EQ(m.mode->stoppedUnasked(), kind.unasked) << kind.how;
        EXPECT_EQ(m.mode->windowTitle(),
                  std::string(kind.unasked ? "Mode automatique ARRÊTÉ — " : "") +
                      "Programme de Conversion TARVEL -> SIBRA");
        EXPECT_FALSE(m.mode->asksBeforeQuit());

        // A stop while stopped says nothing; "Marche" gives the title back.
        const auto said = m.notes.size();
        m.mode->stopForEventFile("D:\\Evt\\a.evt");
        EXPECT_EQ(m.notes.size(), said);
        // A restart clears the flag whatever the cause of the stop was, and the title loses its
        // prefix with it.
        m.mode->toggle();
        EXPECT_FALSE(m.mode->stoppedUnasked());
        EXPECT_EQ(m.mode->windowTitle(), "Programme de Conversion TARVEL -> SIBRA");
    }
}

TEST_F(Mode, ConvertsEachSettledFileOnceInNameOrder) {
    mode->toggle();
    drop("B.cl");
    drop("a.cl");
    passes(1);
    EXPECT_TRUE(converted.empty()); // seen once: the camera may still be writing
    passes(1);
    // The order takes no account of case: by byte value "B" would come before "a".
    EXPECT_EQ(converted, (std::vector<std::string>{"a.cl", "B.cl"}));
    EXPECT_EQ(mode->handedOver(), (std::vector<std::string>{"a.cl", "B.cl"}));
    // The meeting is left on the last file converted, not put back to what it held before the
    // pass.
    EXPECT_EQ(meeting.cameraFile, "D:\\cam\\B.cl");
    EXPECT_EQ(statuses.back(), "2 fichiers LIF écrits ce passage dans « D:\\lif\\ » ; le dernier "
                               ": « B.cl.lif » (depuis « B.cl »).");
    passes(3);
    // Three more passes over the same two files add nothing, because both are already in
    // handedOver.
    EXPECT_EQ(converted.size(), 2U);
}

TEST_F(Mode, AFailureThatRepeatsIsToldOnceAndItsHealingOnce) {
    const std::string gone = "Aucun fichier LIF écrit pour « D:\\cam\\a.cl » : dossier absent.";
    outcomes["a.cl"] = failure(gone, true);
    mode->toggle();
    drop("a.cl");
    passes(10);
    // Ten passes: the first only sees the file, the nine others each try it.
    EXPECT_EQ(converted.size(), 9U); // tried at every pass once settled
    EXPECT_EQ(told, std::vector<std::string>{gone});
    EXPECT_EQ(mode->stateLine().colour, StateColour::amber);
    EXPECT_NE(mode->stateLine().text.find(gone), std::string::npos);

    outcomes.erase("a.cl");
    passes(10);
    // The ten passes after the healing add a single line, since the file is handed over at the
    // first of them and not tried again.
    EXPECT_EQ(told, (std::vector<std::string>{gone, "écrit D:\\cam\\a.cl"}));
    EXPECT_EQ(mode->stateLine().colour, StateColour::green);
}

#ifndef _WIN32
// A camera folder on a share or a Linux disk may hold names the cl list
// leaves out: never converted, each said once in the journal.
TEST_F(Mode, NamesItWillNotConvertAreSaidOnce) {
    mode->toggle();
    drop("a.cl");
    drop(".b.cl");
    drop("c:d.cl");
    passes(10);
    EXPECT_EQ(converted, std::vector<std::string>{"a.cl"});
    std::vector<std::string> said;
    // The start of the mode is noted too, so the lines about refused names are picked out before
    // the comparison.
    for (const auto& note : notes) {
        if (note.find("n'est pas converti") != std::string::npos) {
            said.push_back(note);
        }
    }
    EXPECT_EQ(said, (std::vector<std::string>{
                        "! Mode automatique : « .b.cl » n'est pas converti : son nom commence par "
                        "un point : c'est un fichier caché.",
                        "! Mode automatique : « c:d.cl » n'est pas converti : son nom contient « : "
                        "», qu'un nom de fichier de Windows ne peut pas porter."}));
}
#endif

TEST_F(Mode, ARefusedFileIsToldOnceAndTriedAgainWhenTheCameraStyleChanges) {
    const std::string other = "Aucun fichier LIF écrit pour « D:\\cam\\a.cl » : autre caméra.";
    outcomes["a.cl"] = failure(other, false);
    mode->toggle();
    drop("a.cl");
    passes(10);
    // Ten passes but one attempt: the failure is not retryable, unlike the one that is tried nine
    // times above.
    EXPECT_EQ(converted.size(), 1U);
    EXPECT_EQ(told, std::vector<std::string>{other});

    outcomes.erase("a.cl");
    mode->cameraStyleChanged();
    EXPECT_EQ(notes.back(), "Mode automatique : caméra changée, 1 fichier caméra refusé essayé de "
                            "nouveau.");
    // No pass is run between the change of style and this check: the refused file is converted
    // within the call itself.
    EXPECT_EQ(told.back(), "écrit D:\\cam\\a.cl");
    // Nothing refused: a change of style tries nothing.
    mode->cameraStyleChanged();
    // One attempt refused and one after the first change make 2; the second change adds none.
    EXPECT_EQ(converted.size(), 2U);
}

TEST_F(Mode, APassOverFilesAlreadyUpToDateWritesOneLine) {
    for (const char* name : {"a.cl", "b.cl", "c.cl"}) {
        drop(name);
        outcomes[name] = upToDate(name);
    }
    mode->toggle();
    // The files were there when toggle looked, so this one pass finds them settled and converts
    // all three.
    passes(1);
    EXPECT_EQ(converted.size(), 3U);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(notes.back(), "Mode automatique : 3 fichiers caméra déjà à jour dans « D:\\lif » "
                            "(fichiers LIF laissés tels quels).");

    // One alone is told as any other.
    drop("d.cl");
    outcomes["d.cl"] = upToDate("d.cl");
    // The new file needs both passes, one to be seen and one to be converted.
    passes(2);
    EXPECT_EQ(told, std::vector<std::string>{"déjà à jour d.cl"});
}

TEST_F(Mode, AMissingLifFolderTurnsTheStateLineAmberWithItsCause) {
    mode->toggle();
    // The camera folder is empty here: the state line must turn amber even when no file is
    // waiting.
    std::filesystem::remove_all(dir / "lif");
    passes(1);
    EXPECT_EQ(mode->stateLine().colour, StateColour::amber);
    EXPECT_EQ(mode->stateLine().text,
              "Mode automatique : en marche — dernier passage à 12:34:56 — le dossier des "
              "fichiers LIF « D:\\lif » est introuvable : aucun fichier LIF ne peut y être écrit");
    std::filesystem::create_directories(dir / "lif");
    passes(1);
    EXPECT_EQ(mode->stateLine().colour, StateColour::green);
}

// A LIF folder gone is one condition: one line however many camera files
// wait for it, one line when it is back, and no file tried meanwhile.
TEST_F(Mode, AMissingLifFolderIsOneLineForAllItsFilesAndItsReturnOne) {
    mode->toggle();
    std::filesystem::remove_all(dir / "lif");
    for (const char* name : {"a.cl", "b.cl", "c.cl"}) {
        drop(name);
    }
    passes(5);
    // The folder is checked before the files are tried, so five passes make no attempt and the
    // three files show up only as the count in the line.
    EXPECT_TRUE(converted.empty());
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(lifFolderLines,
              std::vector<std::string>{
                  "✖ D:\\lif Aucun fichier LIF écrit : le dossier des fichiers LIF « D:\\lif » "
                  "est introuvable ; 3 fichiers caméra l'attendent, convertis dès son retour."});
    EXPECT_EQ(mode->stateLine().colour, StateColour::amber);

    std::filesystem::create_directories(dir / "lif");
    // One pass is enough: the files settled while the LIF folder was away and need no second look.
    passes(1);
    EXPECT_EQ(converted, (std::vector<std::string>{"a.cl", "b.cl", "c.cl"}));
    ASSERT_EQ(lifFolderLines.size(), 2U);
    EXPECT_EQ(lifFolderLines[1], "↻ D:\\lif Dossier des fichiers LIF « D:\\lif » de nouveau "
                                 "là : les fichiers caméra qui l'attendaient y sont convertis.");
    EXPECT_EQ(mode->stateLine().colour, StateColour::green);
}

// Gone in the middle of a pass: the file that found it gone and those after
// it wait together, said in one line.
TEST_F(Mode, ALifFolderGoneMidPassMakesTheRestWait) {
    for (const char* name : {"a.cl", "b.cl", "c.cl"}) {
        drop(name);
    }
    // The failure is retryable and the hook below removes the folder during the same conversion,
    // so the mode has to see that the folder, not the file, is the cause.
    outcomes["b.cl"] =
        failure("Aucun fichier LIF écrit pour « D:\\cam\\b.cl » : dossier absent.", true);
    mode->toggle();
    whileConverting = [this] {
        if (meeting.cameraName == "b.cl") {
            std::filesystem::remove_all(dir / "lif");
        }
    };
    passes(3);
    EXPECT_EQ(converted, (std::vector<std::string>{"a.cl", "b.cl"}));
    // The failure of b.cl is not told on its own; it is covered by the folder's line, whose count
    // of 2 is b.cl and c.cl.
    EXPECT_EQ(told, std::vector<std::string>{"écrit D:\\cam\\a.cl"});
    ASSERT_EQ(lifFolderLines.size(), 1U);
    EXPECT_NE(lifFolderLines[0].find("2 fichiers caméra l'attendent"), std::string::npos)
        << lifFolderLines[0];

    whileConverting = nullptr;
    outcomes.erase("b.cl");
    std::filesystem::create_directories(dir / "lif");
    passes(1);
    // b.cl appears twice, for the attempt that failed and the one after the folder's return; a.cl
    // was done before the loss and is not converted again.
    EXPECT_EQ(converted, (std::vector<std::string>{"a.cl", "b.cl", "b.cl", "c.cl"}));
    EXPECT_EQ(lifFolderLines.size(), 2U);
}

TEST_F(Mode, AMissingCameraFolderIsSaidOnceAndShownOnTheStateLine) {
    std::filesystem::remove_all(dir / "cam");
    mode->toggle();
    // Five passes and the one made by toggle all miss the folder, yet a single status may say so.
    passes(5);
    EXPECT_EQ(std::count_if(statuses.begin(), statuses.end(),
                            [](const std::string& s) { return s.find("introuvable") != s.npos; }),
              1);
    EXPECT_EQ(mode->stateLine().colour, StateColour::amber);
    std::filesystem::create_directories(dir / "cam");
    passes(1);
    EXPECT_EQ(mode->stateLine().colour, StateColour::green);
}

TEST_F(Mode, ANewLifFolderGetsEveryFileAgain) {
    drop("a.cl");
    mode->toggle();
    passes(1);
    // The meeting changes first and the mode is told after: its note already names the new folder,
    // which it reads from the meeting.
    meeting.lifFolder = "D:\\lif2";
    std::filesystem::create_directories(dir / "lif2");
    mode->lifFolderChanged();
    EXPECT_EQ(notes.back(), "! Mode automatique : nouveau dossier des fichiers LIF « D:\\lif2 » ; "
                            "tous les fichiers caméra y seront convertis à nouveau.");
    EXPECT_TRUE(mode->handedOver().empty());
    // Forgetting what was handed over does not make the file unsettled, so a single pass converts
    // it again.
    passes(1);
    EXPECT_EQ(converted, (std::vector<std::string>{"a.cl", "a.cl"}));
}

TEST_F(Mode, WhileStoppedTheFilesThatArriveAreCounted) {
    // Counted from the window's opening, before any start.
    EXPECT_TRUE(mode->countsPending());
    drop("a.cl");
    drop("b.cl");
    // A file counts from the first look; it need not settle as it must for a conversion.
    EXPECT_TRUE(mode->countPending());
    EXPECT_EQ(mode->stateLine().text, "Mode automatique : arrêté (pas encore mis en marche) — 2 "
                                      "fichiers caméra non convertis");
    meeting.cameraFile = "D:\\cam\\b.cl";
    meeting.cameraName = "b.cl";
    // The file is the one the meeting names, set just above as a choice in the window would. It is
    // converted at once, with no pass, and leaves the count of files waiting.
    EXPECT_TRUE(mode->convertByHand().written);
    EXPECT_EQ(converted, std::vector<std::string>{"b.cl"});
    mode->countPending();
    EXPECT_EQ(mode->stateLine().text, "Mode automatique : arrêté (pas encore mis en marche) — 1 "
                                      "fichier caméra non converti");
    mode->toggle();
    EXPECT_FALSE(mode->countsPending());
}

struct SlicedMode : ::testing::Test, Machine {
    // Each file takes longer than the watch's own look at the folder, so
    // that each slice ends after one file.
    SlicedMode() : Machine(std::chrono::milliseconds(0)) {
        // Set after the Machine is built, which is early enough because building it converts
        // nothing.
        conversionTime = std::chrono::milliseconds(50);
    }
};

TEST_F(SlicedMode, APassYieldsAfterEachFileItsTimeIsUp) {
    for (const char* name : {"a.cl", "b.cl", "c.cl"}) {
        drop(name);
    }
    mode->toggle();
    mode->tick();
    EXPECT_TRUE(mode->passUnderWay());
    EXPECT_EQ(converted, std::vector<std::string>{"a.cl"});
    mode->continuePass();
    EXPECT_EQ(converted, (std::vector<std::string>{"a.cl", "b.cl"}));
    // Two calls cover c.cl and the end of the pass, whichever of them ends it; one made with no
    // pass under way does nothing.
    mode->continuePass();
    mode->continuePass();
    EXPECT_FALSE(mode->passUnderWay());
    EXPECT_EQ(converted, (std::vector<std::string>{"a.cl", "b.cl", "c.cl"}));
    // The pass's account covers its slices.
    EXPECT_EQ(statuses.back().substr(0, 22), "3 fichiers LIF écrits");

    // A tick during a pass goes on with it.
    drop("f.cl");
    drop("g.cl");
    // This pass only sees the two files; the tick after it converts f.cl and stops, and the next
    // one takes g.cl and ends the pass: 3 + 2 = 5.
    passes(1);
    mode->tick();
    EXPECT_TRUE(mode->passUnderWay());
    mode->tick();
    EXPECT_FALSE(mode->passUnderWay());
    EXPECT_EQ(converted.size(), 5U);
    EXPECT_EQ(statuses.back().substr(0, 22), "2 fichiers LIF écrits");

    // A stop ends the pass under way.
    drop("d.cl");
    drop("e.cl");
    passes(1);
    mode->tick();
    mode->toggle();
    EXPECT_FALSE(mode->passUnderWay());
    mode->continuePass();
    // d.cl was converted before the stop and makes 6; e.cl stays unconverted, since the stopped
    // pass cannot be continued.
    EXPECT_EQ(converted.size(), 6U);
}

} // namespace
} // namespace sibratarvel
