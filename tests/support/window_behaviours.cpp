#include "support/window_behaviours.h"

#include "app/screen_text.h"
#include "results/lif_file_reader.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <fstream>

namespace sibratarvel::test {

namespace {

namespace fs = std::filesystem;

const std::string kSeries1 = "100M CAM SERIE 1.lif";

void dropCameraFile(const OperatorDriver& window, const std::string& sample) {
    const fs::path from = fs::path(SIBRATARVEL_SAMPLES) / sample;
    fs::copy_file(from, window.folders().camera / from.filename(),
                  fs::copy_options::overwrite_existing);
}

// The day's journal file, as the window writes it.
std::string dayJournal(const OperatorDriver& window) {
    return readBytes(window.folders().settings / "Journal-2016-06-15.txt");
}

bool startsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
std::size_t linesStarting(const std::vector<std::string>& lines, const std::string& start) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(),
                      [&](const std::string& line) { return startsWith(line, start); }));
}
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + '\n';
    }
    return text;
}

void exportStartlist(OperatorDriver& window) {
    window.selectPage(0);
    window.clickEventFile();
    window.clickExport();
    window.handleEvents();
    window.selectPage(1);
}

// A new camera file converts once it has stayed the same from one pass to
// the next; it is journaled, and the next passes leave it.
void convertsACameraFileDroppedWhileRunning(OperatorDriver& window) {
    exportStartlist(window);
    window.clickMarche();
    EXPECT_EQ(window.buttonCaption(), "&Arrêt");
    EXPECT_TRUE(startsWith(window.stateLine(), "Mode automatique : en marche — dernier passage à "))
        << window.stateLine();
    EXPECT_EQ(window.stateColour(), StateColour::green);

    dropCameraFile(window, "camera-star/1S1CAM.cl");
    window.pass(); // seen once: the camera may still be writing it
    EXPECT_FALSE(fs::exists(window.folders().lif / kSeries1));
    window.pass();
    ASSERT_TRUE(fs::exists(window.folders().lif / kSeries1));
    EXPECT_EQ(window.handedOver(), std::vector<std::string>{"1S1CAM.cl"});
    const std::string written = "Fichier LIF écrit : « D:\\Meeting\\Lif\\" + kSeries1 +
                                " » (depuis « D:\\Meeting\\Camera\\1S1CAM.cl »)";
    EXPECT_TRUE(startsWith(window.status(), written)) << window.status();
    const auto journal = window.journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_TRUE(startsWith(journal[0], "✔ ") && contains(journal[0], written)) << journal[0];
    EXPECT_TRUE(contains(dayJournal(window), written));

    window.pass();
    window.pass();
    EXPECT_EQ(window.journal(), journal) << "converted once";
    EXPECT_EQ(window.lifNames(), std::vector<std::string>{kSeries1});
}

// Each stop says why on the state line, in amber, and in the journal; a stop
// from outside while stopped changes nothing.
void checkStop(OperatorDriver& window, const std::function<void(OperatorDriver&)>& stop,
               const std::string& reason, const std::string& journaled) {
    EXPECT_EQ(window.stateLine(), "Mode automatique : arrêté (pas encore mis en marche)");
    EXPECT_EQ(window.stateColour(), StateColour::amber);
    dropCameraFile(window, "camera-star/1S1CAM.cl");
    window.clickMarche();
    EXPECT_EQ(window.stateColour(), StateColour::green);
    ASSERT_FALSE(window.journal().empty());
    EXPECT_TRUE(window.journal()[0].ends_with(
        " Mode automatique en marche : les fichiers caméra de « D:\\Meeting\\Camera » "
        "sont convertis dans « D:\\Meeting\\Lif »."))
        << window.journal()[0];

    stop(window);
    EXPECT_EQ(window.stateLine(), "Mode automatique : arrêté (" + reason + ")");
    EXPECT_EQ(window.stateColour(), StateColour::amber);
    const auto journal = window.journal();
    EXPECT_EQ(
        std::count_if(journal.begin(), journal.end(),
                      [&](const std::string& line) { return line.ends_with(" " + journaled); }),
        1)
        << joined(journal);
    EXPECT_TRUE(contains(dayJournal(window), " " + journaled + "\r\n")) << dayJournal(window);
    window.selectPage(0);
    window.clickEventFile();
    EXPECT_EQ(window.journal().size(), journal.size());
    EXPECT_EQ(window.stateLine(), "Mode automatique : arrêté (" + reason + ")");
}

void theOperatorsStopIsShownAndJournaled(OperatorDriver& window) {
    checkStop(
        window, [](OperatorDriver& w) { w.clickMarche(); }, "par l'opérateur",
        "Mode automatique arrêté par l'opérateur.");
}

void anEventFileClickStopIsShownAndJournaled(OperatorDriver& window) {
    checkStop(
        window,
        [](OperatorDriver& w) {
            w.selectPage(0);
            w.clickEventFile();
        },
        "fichier d'événements choisi",
        "ATTENTION Mode automatique arrêté : fichier d'événements choisi (« "
        "D:\\Meeting\\Evt\\meeting.evt ») ; les fichiers caméra ne sont plus convertis jusqu'à "
        "« Marche ».");
}

void aManualConversionStopIsShownAndJournaled(OperatorDriver& window) {
    checkStop(
        window,
        [](OperatorDriver& w) {
            w.selectPage(1);
            w.clickCameraFile("1S1CAM.cl");
            w.clickConvert();
        },
        "conversion manuelle",
        "ATTENTION Mode automatique arrêté : conversion manuelle de « "
        "D:\\Meeting\\Camera\\1S1CAM.cl » ; les fichiers caméra ne sont plus convertis jusqu'à "
        "« Marche ».");
}

// A stop the operator did not ask for shows in the window's title until "Marche".
void aStopNotAskedForShowsInTheTitleUntilMarche(OperatorDriver& window) {
    const std::string title = kWindowTitle;
    window.clickMarche();
    EXPECT_EQ(window.title(), title);
    window.selectPage(0);
    window.clickEventFile();
    EXPECT_EQ(window.buttonCaption(), "&Marche");
    EXPECT_EQ(window.title(), "Mode automatique ARRÊTÉ — " + title);
    window.clickMarche();
    EXPECT_EQ(window.title(), title);
    // The operator's own stop leaves the title as it is.
    window.clickMarche();
    EXPECT_EQ(window.title(), title);
    EXPECT_EQ(window.stateLine(), "Mode automatique : arrêté (par l'opérateur)");
}

// Esc, the close box and "Sortir" ask first while the mode runs; No keeps it running.
void leavingWhileRunningIsAskedFirst(OperatorDriver& window) {
    window.clickMarche();
    for (const Leave way : {Leave::escape, Leave::closeBox, Leave::sortir}) {
        const auto asked = window.leave(way, false);
        ASSERT_TRUE(asked.has_value()) << static_cast<int>(way);
        EXPECT_EQ(asked->text, kQuitWhileRunning);
        EXPECT_TRUE(asked->noByDefault);
        EXPECT_TRUE(window.windowOpen());
        EXPECT_EQ(window.buttonCaption(), "&Arrêt") << "the mode goes on";
        EXPECT_EQ(window.stateColour(), StateColour::green);
    }
    ASSERT_TRUE(window.leave(Leave::escape, true).has_value());
    EXPECT_FALSE(window.windowOpen());
    // The day's journal says why the conversions stopped; the folders are saved.
    EXPECT_TRUE(dayJournal(window).ends_with("Mode automatique arrêté : sortie du programme.\r\n"))
        << dayJournal(window);
    EXPECT_TRUE(
        contains(readBytes(window.folders().settings / "TempDir.ini"), ";D:\\Meeting\\Lif;"));
}

// Stopped, nothing is asked.
void leavingWhileStoppedIsNotAsked(OperatorDriver& window) {
    EXPECT_FALSE(window.leave(Leave::escape, false).has_value());
    EXPECT_FALSE(window.windowOpen());
}

// A LIF folder gone while running: the state line turns amber with why, the
// failure is journaled once however many passes retry it, its healing once.
void aMissingLifFolderIsToldOnceAndItsReturnOnce(OperatorDriver& window) {
    exportStartlist(window);
    window.clickMarche();
    fs::remove_all(window.folders().lif);
    for (const char* name : {"1S1CAM.cl", "1S2CAM.cl", "2F1JUF.cl"}) {
        dropCameraFile(window, std::string("camera-star/") + name);
    }
    for (int n = 0; n < 5; ++n) {
        window.pass();
    }
    EXPECT_EQ(window.stateColour(), StateColour::amber);
    // Running, but the results do not reach TARVEL: the state line says why.
    EXPECT_TRUE(startsWith(window.stateLine(), "Mode automatique : en marche — ") &&
                contains(window.stateLine(), "D:\\Meeting\\Lif"))
        << window.stateLine();
    // One condition, one line, however many files wait for the folder.
    const std::string gone = "Aucun fichier LIF écrit : le dossier des fichiers LIF « "
                             "D:\\Meeting\\Lif » est introuvable ; 3 fichiers caméra "
                             "l'attendent, convertis dès son retour.";
    EXPECT_EQ(window.status(), gone);
    auto journal = window.journal();
    EXPECT_EQ(linesStarting(journal, "✖ "), 1U) << joined(journal);
    EXPECT_TRUE(contains(journal.at(0), gone)) << joined(journal);
    EXPECT_TRUE(window.handedOver().empty()) << "to be tried again";
    EXPECT_TRUE(window.lifNames().empty()) << "nothing tried while the folder is away";
    EXPECT_EQ(window.failuresLine(), "Aucun échec en attente");

    fs::create_directory(window.folders().lif);
    window.pass();
    EXPECT_TRUE(fs::exists(window.folders().lif / kSeries1));
    EXPECT_EQ(window.stateColour(), StateColour::green);
    EXPECT_EQ(window.handedOver().size(), 3U);
    const auto lifNames = window.lifNames();
    window.pass();
    window.pass();
    journal = window.journal();
    EXPECT_EQ(linesStarting(journal, "✖ "), 0U) << joined(journal);
    EXPECT_EQ(linesStarting(journal, "↻ "), 1U) << joined(journal);
    EXPECT_EQ(std::count_if(
                  journal.begin(), journal.end(),
                  [](const std::string& line) { return contains(line, "Fichier LIF écrit : "); }),
              3)
        << joined(journal);
    // Converted: nothing more.
    EXPECT_EQ(window.lifNames(), lifNames);
}

// Another camera's file is refused with the window's own hint; ticking the
// camera style tries it again.
void anotherCamerasFileIsConvertedOnceTheStyleIsChanged(OperatorDriver& window) {
    exportStartlist(window);
    window.setStarCamera(false);
    dropCameraFile(window, "camera-star/1S1CAM.cl");
    window.clickMarche();
    window.pass();
    EXPECT_FALSE(fs::exists(window.folders().lif / kSeries1));
    // The window's operator reads its own check box, no option of another program.
    EXPECT_TRUE(
        window.status().ends_with("Pour la caméra Star : cocher « StartList pour Caméra Star »."))
        << window.status();
    EXPECT_FALSE(contains(window.status(), "--camera"));
    EXPECT_TRUE(startsWith(window.journal().at(0), "✖ "));

    window.setStarCamera(true);
    EXPECT_TRUE(fs::exists(window.folders().lif / kSeries1));
    EXPECT_TRUE(contains(dayJournal(window), "caméra changée, 1 fichier caméra refusé"))
        << dayJournal(window);
    const auto journal = window.journal();
    EXPECT_TRUE(startsWith(journal.at(0), "✔ ")) << joined(journal);
    EXPECT_EQ(linesStarting(journal, "✖ "), 0U) << joined(journal);
}

// The race just converted, in the preview: its title and the LIF file's rows.
void thePreviewShowsTheRaceConverted(OperatorDriver& window) {
    exportStartlist(window);
    dropCameraFile(window, "camera-star/1S1CAM.cl");
    window.clickMarche();
    window.pass();
    std::string reason;
    const auto lif = readLifFile(window.folders().lif / kSeries1, reason);
    ASSERT_TRUE(lif.has_value()) << reason;
    EXPECT_TRUE(startsWith(window.previewHeading(), "100m CAM Serie 1")) << window.previewHeading();
    const auto rows = window.previewRows();
    ASSERT_EQ(rows.size(), lif->rows.size());
    ASSERT_FALSE(rows.empty());
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const auto& file = lif->rows[n];
        ASSERT_GE(rows[n].size(), 7U);
        const std::vector<std::string> shown(rows[n].begin(), rows[n].begin() + 7);
        EXPECT_EQ(shown, (std::vector<std::string>{screenText(file.place), screenText(file.bib),
                                                   screenText(file.lane), screenText(file.surname),
                                                   screenText(file.firstName),
                                                   screenText(file.club), screenText(file.time)}))
            << "row " << n;
    }
}

// MSSibra closed before its export (another tab chosen, its close box) wrote
// nothing, and the status line says so; the next click exports.
void anExportWindowClosedBeforeItsExportSaysSo(OperatorDriver& window) {
    const std::vector<std::function<void(OperatorDriver&)>> closings = {
        [](OperatorDriver& w) { w.selectPage(1); },
        [](OperatorDriver& w) { w.closeExportWindow(); },
    };
    for (const auto& close : closings) {
        window.selectPage(0);
        window.clickEventFile();
        window.clickExport();
        close(window);
        window.handleEvents();
        EXPECT_EQ(window.status(), "Conversion evt -> csv non faite : la fenêtre MSSibra a été "
                                   "fermée avant l'export.");
        EXPECT_FALSE(fs::exists(window.folders().startlist / "Startlist.csv"));
        EXPECT_TRUE(fs::is_empty(window.folders().backup));
        EXPECT_TRUE(window.journal().empty()) << joined(window.journal());
    }

    exportStartlist(window);
    EXPECT_TRUE(fs::exists(window.folders().startlist / "Startlist.csv"));
    EXPECT_TRUE(startsWith(window.status(), "Startlist.csv écrit : ")) << window.status();
    EXPECT_EQ(window.journal().size(), 1U);
}

// The number the label beside the journal shows; none when it shows none.
int countIn(const std::string& label) {
    const auto digit = label.find_first_of("0123456789");
    return digit == std::string::npos ? 0 : std::stoi(label.substr(digit));
}

// An event file the export refuses (a result file, or a copy left empty,
// clicked by mistake) is journaled ✖, but the count beside the journal tells
// the camera files still without their LIF file, and nothing else.
void aRefusedEventFileIsNoFailureInWaiting(OperatorDriver& window) {
    const fs::path evt = window.folders().evt / "meeting.evt";
    const fs::path startlist = window.folders().startlist / "Startlist.csv";
    // Where there is no start list yet, a file of notes only gives the two empty lines.
    const std::string meeting = readBytes(evt);
    std::ofstream(evt, std::ios::binary | std::ios::trunc) << "; rien\r\n";
    exportStartlist(window);
    EXPECT_EQ(readBytes(startlist), "\r\n\r\n");
    std::ofstream(evt, std::ios::binary | std::ios::trunc) << meeting;
    exportStartlist(window);
    const std::string exported = readBytes(startlist);
    ASSERT_NE(exported, "\r\n\r\n");
    const auto refused = [&](const std::string& content, const std::string& said) {
        std::ofstream(evt, std::ios::binary | std::ios::trunc) << content;
        exportStartlist(window);
        EXPECT_TRUE(contains(window.status(), said)) << window.status();
        EXPECT_TRUE(startsWith(window.journal().at(0), "✖ ")) << window.journal().at(0);
        EXPECT_EQ(readBytes(startlist), exported);
    };
    refused("7,1,2,Boys 100 Meter Dash,+1.3,,,,,,15:04:12.31,\r\n"
            "1,405,5,Gilbertson,Jack,Westfield,11.23,,11.227,\r\n",
            "il ressemble à un fichier de résultats");
    refused("", "est vide");
    EXPECT_EQ(countIn(window.failuresLine()), 0) << window.failuresLine();

    // A camera file of the other camera writes no LIF file: that one waits.
    dropCameraFile(window, "camera-trelmora/1S1CAM.cl");
    window.clickCameraFile("1S1CAM.cl");
    window.clickConvert();
    EXPECT_FALSE(fs::exists(window.folders().lif / kSeries1));
    EXPECT_EQ(countIn(window.failuresLine()), 1) << window.failuresLine();
    refused("", "est vide");
    EXPECT_EQ(countIn(window.failuresLine()), 1) << window.failuresLine();
}

// F1 and "Fichier > Aide" hand the installed guide to the system's viewer; a
// guide missing is said on the status line, with where it should be.
void helpOpensTheGuide(OperatorDriver& window) {
    const auto guide = window.folders().guide;
    window.askHelp(Help::f1);
    window.askHelp(Help::menu);
    EXPECT_EQ(window.documentsOpened(), (std::vector<fs::path>{guide, guide}));
    fs::remove(guide);
    window.askHelp(Help::f1);
    EXPECT_EQ(window.documentsOpened().size(), 2U);
    EXPECT_TRUE(startsWith(
        window.status(),
        "Guide introuvable : « C:\\SibraTarvel\\share\\sibratarvel\\guide\\index.html »"))
        << window.status();
}

// ---- The same words and results on both windows ----

void writeSettingsLine(const OperatorDriver& window, const std::string& line) {
    std::ofstream(window.folders().settings / "TempDir.ini", std::ios::binary) << line;
}

// A settings line whose camera field is 2 (undecided) starts as Trelmora,
// and "Sortir" saves it so: the next start is Trelmora too.
void anUndecidedCameraInTheSettingsIsTrelmora(OperatorDriver& window) {
    window.closeWindow();
    writeSettingsLine(window, ";D:\\Meeting\\Evt;D:\\Meeting\\Csv;D:\\Meeting\\Camera;"
                              "D:\\Meeting\\Lif;D:\\Meeting\\Tmp;2;\r\n");
    window.openWindow();
    exportStartlist(window);
    // A Trelmora start list: its first line is no Star header.
    const std::string startlist = readBytes(window.folders().startlist / "Startlist.csv");
    EXPECT_FALSE(startlist.empty());
    ASSERT_FALSE(window.leave(Leave::sortir, true).has_value());
    EXPECT_TRUE(readBytes(window.folders().settings / "TempDir.ini").ends_with(";0;\r\n"))
        << readBytes(window.folders().settings / "TempDir.ini");
    // The same export with the camera unticked by hand writes the same start list.
    window.openWindow();
    window.setStarCamera(true);
    window.setStarCamera(false);
    exportStartlist(window);
    EXPECT_EQ(readBytes(window.folders().startlist / "Startlist.csv"), startlist);
}

// The count of the failures still open, with its sign, and its words when there is none.
void theOpenFailuresAreCountedInWords(OperatorDriver& window) {
    EXPECT_EQ(window.failuresLine(), "Aucun échec en attente");
    exportStartlist(window);
    fs::remove_all(window.folders().lif);
    dropCameraFile(window, "camera-star/1S1CAM.cl");
    dropCameraFile(window, "camera-star/1S2CAM.cl");
    for (const char* name : {"1S1CAM.cl", "1S2CAM.cl"}) {
        window.clickCameraFile(name);
        window.clickConvert();
    }
    EXPECT_EQ(window.failuresLine(), "✖ 2 échecs en attente");
    fs::create_directory(window.folders().lif);
    window.clickConvert();
    EXPECT_EQ(window.failuresLine(), "✖ 1 échec en attente");
}

// A window opened again shows the day's last race in the preview.
void aRestartShowsTheDaysLastRace(OperatorDriver& window) {
    exportStartlist(window);
    dropCameraFile(window, "camera-star/1S1CAM.cl");
    window.clickCameraFile("1S1CAM.cl");
    window.clickConvert();
    ASSERT_TRUE(startsWith(window.previewHeading(), "100m CAM Serie 1")) << window.previewHeading();
    const auto rows = window.previewRows();
    window.closeWindow();
    window.openWindow();
    EXPECT_TRUE(startsWith(window.previewHeading(), "100m CAM Serie 1")) << window.previewHeading();
    EXPECT_EQ(window.previewRows(), rows);
}

// A pass with nothing new reads no list again: the camera file chosen stays chosen.
void aQuietPassKeepsTheCameraFileChosen(OperatorDriver& window) {
    exportStartlist(window);
    dropCameraFile(window, "camera-star/1S1CAM.cl");
    dropCameraFile(window, "camera-star/1S2CAM.cl");
    window.clickMarche();
    window.pass();
    window.pass();
    ASSERT_EQ(window.handedOver(), (std::vector<std::string>{"1S1CAM.cl", "1S2CAM.cl"}));
    window.clickCameraFile("1S2CAM.cl");
    EXPECT_EQ(window.selectedCameraFile(), "1S2CAM.cl");
    window.pass();
    window.pass();
    EXPECT_EQ(window.selectedCameraFile(), "1S2CAM.cl");
    // A race's file taken away leaves the files handed over; the one chosen stays chosen.
    fs::remove(window.folders().camera / "1S1CAM.cl");
    window.pass();
    EXPECT_EQ(window.handedOver(), std::vector<std::string>{"1S2CAM.cl"});
    EXPECT_EQ(window.selectedCameraFile(), "1S2CAM.cl");
}

// Form2's close box ends it: the next export makes it again, on the working
// folder, where the race backup files then go.
void theOptionsCloseBoxEndsTheDialog(OperatorDriver& window) {
    window.closeOptions();
    exportStartlist(window);
    const fs::path working = window.folders().settings.parent_path().parent_path() / "Travail";
    EXPECT_TRUE(fs::is_empty(window.folders().backup));
    EXPECT_FALSE(fs::is_empty(working));
    // The folders saved at the end are the ones used.
    ASSERT_FALSE(window.leave(Leave::sortir, true).has_value());
    EXPECT_TRUE(contains(readBytes(window.folders().settings / "TempDir.ini"), ";C:\\Travail;"))
        << readBytes(window.folders().settings / "TempDir.ini");
}

// The Version box: its title, its words and its two buttons.
void theVersionBoxIsTheSameOnBothWindows(OperatorDriver& window) {
    const VersionSeen box = window.showVersion();
    EXPECT_EQ(box.title, "Version Soft SibraTarvel");
    EXPECT_TRUE(startsWith(box.text, "Version 3.60.00 Juin 2016\n")) << box.text;
    EXPECT_TRUE(contains(box.text, "\nSibraTarvel ")) << box.text;
    EXPECT_TRUE(box.okAndCancel);
    EXPECT_TRUE(window.windowOpen());
}

// A settings line that cannot be saved when the window closes is kept in the
// day's journal: the window is gone, the journal says why the next start
// will not find the folders.
void aSettingsLineNotSavedAtCloseIsJournaled(OperatorDriver& window) {
    const fs::path settings = window.folders().settings / "TempDir.ini";
    fs::remove(settings);
    fs::create_directory(settings); // no file can take its name
    window.closeWindow();
    EXPECT_TRUE(contains(dayJournal(window), " ATTENTION Réglages non enregistrés"))
        << dayJournal(window);
    window.openWindow();
    EXPECT_TRUE(startsWith(window.journal().at(0), "⚠ ")) << joined(window.journal());
}

// ---- Lost or wrong data ----

// "Arrêt" in the middle of a pass counts the camera files it left behind.
void aStopMidPassCountsTheFilesLeft(OperatorDriver& window) {
    exportStartlist(window);
    for (const char* name : {"1S1CAM.cl", "1S2CAM.cl", "2F1JUF.cl", "4F1CAF.cl"}) {
        dropCameraFile(window, std::string("camera-star/") + name);
    }
    window.clickMarche();
    window.tickOnce(); // the first slice converts one file, then the window's events come
    ASSERT_EQ(window.lifNames().size(), 1U);
    window.clickMarche();
    EXPECT_EQ(window.stateLine(),
              "Mode automatique : arrêté (par l'opérateur) — 3 fichiers caméra non convertis");
}

// A failure closes once its file is found up to date, however many files the pass finds so.
void aFileFoundUpToDateClosesItsFailure(OperatorDriver& window) {
    exportStartlist(window);
    dropCameraFile(window, "camera-star/1S1CAM.cl");
    dropCameraFile(window, "camera-star/1S2CAM.cl");
    window.clickMarche();
    window.pass();
    window.pass();
    ASSERT_EQ(window.lifNames().size(), 2U);
    // The LIF folder gone while the camera writes both files again.
    const fs::path kept = window.folders().lif.parent_path() / "Lif.gardé";
    fs::rename(window.folders().lif, kept);
    dropCameraFile(window, "camera-star/1S1CAM.cl");
    dropCameraFile(window, "camera-star/1S2CAM.cl");
    window.pass();
    window.pass();
    ASSERT_NE(linesStarting(window.journal(), "✖ "), 0U) << joined(window.journal());
    // Back with the files as they were: both are up to date.
    fs::rename(kept, window.folders().lif);
    window.pass();
    const auto journal = window.journal();
    EXPECT_EQ(linesStarting(journal, "✖ "), 0U) << joined(journal);
    EXPECT_EQ(window.failuresLine(), "Aucun échec en attente");
    window.clickMarche();
    window.closeWindow();
    window.openWindow();
    EXPECT_EQ(linesStarting(window.journal(), "✖ "), 0U) << joined(window.journal());
    EXPECT_EQ(window.failuresLine(), "Aucun échec en attente");
}

// A folder of the settings line that is not there keeps its place: the rest
// of the line is read, its picker's label names it in amber, the mode waits
// for it (never writing into the folder the lists start on), the settings
// line keeps it, and once it is back its picker shows it and the mode
// converts into it.
void aMissingFolderInTheSettingsIsAwaited(OperatorDriver& window) {
    const fs::path settings = window.folders().settings / "TempDir.ini";
    const std::string saved = readBytes(settings);
    window.closeWindow();
    const fs::path kept = window.folders().lif.parent_path() / "Lif.gardé";
    fs::rename(window.folders().lif, kept);
    window.openWindow();
    EXPECT_EQ(window.folderLabel(Chain::lif), (LabelSeen{"D:\\Meeting\\Lif\\", true}));
    EXPECT_TRUE(contains(window.status(), "attendu : « D:\\Meeting\\Lif » (champ 4)"))
        << window.status();
    // The fields after it: the backup folder and the Star camera.
    EXPECT_EQ(window.folderLabel(Chain::backup), (LabelSeen{"D:\\Meeting\\Tmp", false}));
    EXPECT_TRUE(window.starCamera());
    EXPECT_FALSE(window.folderLabel(Chain::camera).amber);
    // Closed while it is still missing: the settings line keeps it.
    window.closeWindow();
    EXPECT_EQ(readBytes(settings), saved);
    window.openWindow();
    exportStartlist(window);
    dropCameraFile(window, "camera-star/1S1CAM.cl");
    window.clickMarche();
    window.pass();
    window.pass();
    EXPECT_TRUE(window.lifNames().empty());
    EXPECT_EQ(window.stateColour(), StateColour::amber);
    const fs::path workingFolder =
        window.folders().settings.parent_path().parent_path() / "Travail";
    EXPECT_TRUE(fs::is_empty(workingFolder));
    fs::rename(kept, window.folders().lif);
    window.pass();
    window.pass();
    EXPECT_EQ(window.folderLabel(Chain::lif), (LabelSeen{"D:\\Meeting\\Lif\\", false}));
    EXPECT_TRUE(fs::exists(window.folders().lif / kSeries1)) << joined(window.journal());
    EXPECT_TRUE(fs::is_empty(workingFolder));
}

// The sample event file, and that file with one heat re-seeded: two
// athletes of the second heat swap lanes.
std::string sampleEvents() {
    return readBytes(fs::path(SIBRATARVEL_SAMPLES) / "meeting.evt");
}
std::string reseededEvents() {
    std::string events = sampleEvents();
    for (const auto& [from, to] : {std::pair{",105,3,", ",105,4,"}, {",106,4,", ",106,3,"}}) {
        const auto at = events.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        events.replace(at, std::string(from).size(), to);
    }
    return events;
}
// The meet manager saves the event file.
void saveEvents(const OperatorDriver& window, const std::string& content) {
    std::ofstream(window.folders().evt / "meeting.evt", std::ios::binary | std::ios::trunc)
        << content;
}
std::string startlist(const OperatorDriver& window) {
    return readBytes(window.folders().startlist / "Startlist.csv");
}
void followTheEventFile(OperatorDriver& window) {
    window.selectPage(0);
    window.clickEventFile();
    window.setFollowing(true);
    EXPECT_TRUE(window.following());
    window.waitForFollower();
}

// A followed event file reaches the camera's start list by itself each time
// the meet manager saves it, the mode running on; what changed is said.
void aFollowedEventFileReachesTheStartListByItself(OperatorDriver& window) {
    window.clickMarche();
    followTheEventFile(window);
    EXPECT_EQ(window.buttonCaption(), "&Marche") << "the click on the event file stops the mode";
    const auto first = window.journal();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(startsWith(first[0], "✔ ") &&
                contains(first[0], "Startlist.csv mis à jour depuis « meeting.evt » : 7 courses, "
                                   "7 ajoutées"))
        << joined(first);
    window.clickMarche();
    EXPECT_EQ(window.buttonCaption(), "&Arrêt");
    const std::string before = startlist(window);
    EXPECT_FALSE(before.empty());

    saveEvents(window, reseededEvents());
    window.waitForFollower();
    const auto journal = window.journal();
    EXPECT_TRUE(startsWith(journal.at(0), "✔ ") && contains(journal[0], "1 modifiée"))
        << joined(journal);
    EXPECT_NE(startlist(window), before);
    EXPECT_EQ(window.buttonCaption(), "&Arrêt") << "following leaves the mode running";
    EXPECT_EQ(window.stateColour(), StateColour::green);
}

// An event file saved empty never replaces the start list: the refusal is
// shown in the journal and on the state line until a good one comes.
void aRefusedSaveKeepsTheStartListAndIsShown(OperatorDriver& window) {
    followTheEventFile(window);
    const std::string kept = startlist(window);
    ASSERT_FALSE(kept.empty());

    saveEvents(window, "");
    window.waitForFollower();
    EXPECT_EQ(startlist(window), kept);
    auto journal = window.journal();
    EXPECT_TRUE(startsWith(journal.at(0), "✖ ") && contains(journal[0], "meeting.evt"))
        << joined(journal);
    EXPECT_TRUE(contains(window.stateLine(), "Startlist.csv non mis à jour depuis « meeting.evt »"))
        << window.stateLine();
    EXPECT_EQ(window.stateColour(), StateColour::amber);
    EXPECT_EQ(window.failuresLine(), "Aucun échec en attente");

    saveEvents(window, reseededEvents());
    window.waitForFollower();
    journal = window.journal();
    EXPECT_TRUE(startsWith(journal.at(0), "✔ ")) << joined(journal);
    EXPECT_EQ(linesStarting(journal, "✖ "), 0U) << joined(journal);
    EXPECT_EQ(linesStarting(journal, "↻ "), 1U) << joined(journal);
    EXPECT_FALSE(contains(window.stateLine(), "Startlist.csv")) << window.stateLine();
}

// Following goes on after a restart, the settings line as it always was.
void followingGoesOnAfterARestart(OperatorDriver& window) {
    followTheEventFile(window);
    window.closeWindow();
    const std::string settings = readBytes(window.folders().settings / "TempDir.ini");
    EXPECT_EQ(settings, ";D:\\Meeting\\Evt;D:\\Meeting\\Csv;D:\\Meeting\\Camera;D:\\Meeting\\Lif;"
                        "D:\\Meeting\\Tmp;1;\r\n");
    window.openWindow();
    EXPECT_TRUE(window.following());
    saveEvents(window, reseededEvents());
    window.waitForFollower();
    EXPECT_TRUE(contains(window.journal().at(0), "1 modifiée")) << joined(window.journal());

    window.setFollowing(false);
    window.closeWindow();
    window.openWindow();
    EXPECT_FALSE(window.following());
}

// Lines the day's journal cannot take are kept and said on the state line
// until it takes them again, then written in their order.
void journalLinesKeptAreShownUntilWritten(OperatorDriver& window) {
    const fs::path file = window.folders().settings / "Journal-2016-06-15.txt";
    fs::remove(file);
    fs::create_directories(file); // no file can be written while a folder has its name
    window.clickMarche();
    EXPECT_TRUE(contains(window.stateLine(), " — 1 ligne pas encore écrite : Journal du jour non "
                                             "écrit : "))
        << window.stateLine();
    EXPECT_EQ(window.stateColour(), StateColour::amber);
    fs::remove(file);
    window.pass();
    EXPECT_FALSE(contains(window.stateLine(), "pas encore écrite")) << window.stateLine();
    EXPECT_EQ(window.stateColour(), StateColour::green);
    EXPECT_TRUE(contains(readBytes(file), "Mode automatique en marche")) << readBytes(file);
}

// Camera files written while the window was closed are counted at its start.
void cameraFilesWrittenWhileClosedAreCountedAtStart(OperatorDriver& window) {
    window.closeWindow();
    for (const char* name : {"1S1CAM.cl", "1S2CAM.cl", "2F1JUF.cl"}) {
        dropCameraFile(window, std::string("camera-star/") + name);
    }
    // The file system's clock is coarse: a file written just after the close
    // can carry the very time of the settings line's save.
    fs::last_write_time(window.folders().camera / "1S2CAM.cl",
                        fs::last_write_time(window.folders().settings / "TempDir.ini"));
    window.openWindow();
    EXPECT_EQ(window.stateLine(),
              "Mode automatique : arrêté (pas encore mis en marche) — 3 fichiers caméra non "
              "convertis");
}

// The end of the system's session keeps the day as a close does: the
// folders saved, the stop journaled.
void theEndOfTheSessionSavesAndJournalsTheStop(OperatorDriver& window) {
    window.setStarCamera(false);
    window.clickMarche();
    window.endSession();
    EXPECT_FALSE(window.windowOpen());
    EXPECT_TRUE(dayJournal(window).ends_with("Mode automatique arrêté : sortie du programme.\r\n"))
        << dayJournal(window);
    EXPECT_TRUE(readBytes(window.folders().settings / "TempDir.ini").ends_with(";0;\r\n"))
        << readBytes(window.folders().settings / "TempDir.ini");
}

// The day's journal cut in the middle of a line, or holding what is no
// journal line: a new entry starts a line of its own, and what is not a
// journal line is never shown as a success.
void aDamagedJournalIsNeitherGluedNorShownAsSuccesses(OperatorDriver& window) {
    window.closeWindow();
    const fs::path journal = window.folders().settings / "Journal-2016-06-15.txt";
    {
        std::ofstream file(journal, std::ios::binary);
        file
            << "14:00:00 Mode automatique en marche : les fichiers caméra de « D:\\Meeting\\Camera "
               "» sont convertis dans « D:\\Meeting\\Lif ».\r\n";
        file << std::string("\x00\x01\x02\xFF\xFE", 5) << "\r\n";
        file << "14:01:00 Fichier LIF écrit : « D:\\Meeting\\Li"; // cut here
    }
    window.openWindow();
    auto lines = window.journal();
    ASSERT_EQ(lines.size(), 3U) << joined(lines);
    EXPECT_TRUE(startsWith(lines[2], "● 14:00:00 Mode automatique en marche")) << lines[2];
    EXPECT_EQ(linesStarting(lines, "✔ "), 0U) << joined(lines);
    exportStartlist(window);
    const std::string text = dayJournal(window);
    const auto cut = text.find("« D:\\Meeting\\Li\r\n");
    ASSERT_NE(cut, std::string::npos) << text;
    EXPECT_TRUE(contains(text.substr(cut), " Startlist.csv écrit : ")) << text;
    lines = window.journal();
    EXPECT_TRUE(startsWith(lines.at(0), "✔ ") && contains(lines.at(0), " Startlist.csv écrit : "))
        << lines.at(0);
}
} // namespace

const std::vector<WindowBehaviour>& windowBehaviours() {
    static const std::vector<WindowBehaviour> table = {
        {"ConvertsACameraFileDroppedWhileRunning", convertsACameraFileDroppedWhileRunning},
        {"TheOperatorsStopIsShownAndJournaled", theOperatorsStopIsShownAndJournaled},
        {"AnEventFileClickStopIsShownAndJournaled", anEventFileClickStopIsShownAndJournaled},
        {"AManualConversionStopIsShownAndJournaled", aManualConversionStopIsShownAndJournaled},
        {"AStopNotAskedForShowsInTheTitleUntilMarche", aStopNotAskedForShowsInTheTitleUntilMarche},
        {"LeavingWhileRunningIsAskedFirst", leavingWhileRunningIsAskedFirst},
        {"LeavingWhileStoppedIsNotAsked", leavingWhileStoppedIsNotAsked},
        {"AMissingLifFolderIsToldOnceAndItsReturnOnce",
         aMissingLifFolderIsToldOnceAndItsReturnOnce},
        {"AnotherCamerasFileIsConvertedOnceTheStyleIsChanged",
         anotherCamerasFileIsConvertedOnceTheStyleIsChanged},
        {"ThePreviewShowsTheRaceConverted", thePreviewShowsTheRaceConverted},
        {"AnExportWindowClosedBeforeItsExportSaysSo", anExportWindowClosedBeforeItsExportSaysSo},
        {"HelpOpensTheGuide", helpOpensTheGuide},
        {"ARefusedEventFileIsNoFailureInWaiting", aRefusedEventFileIsNoFailureInWaiting},
        {"AnUndecidedCameraInTheSettingsIsTrelmora", anUndecidedCameraInTheSettingsIsTrelmora},
        {"TheOpenFailuresAreCountedInWords", theOpenFailuresAreCountedInWords},
        {"ARestartShowsTheDaysLastRace", aRestartShowsTheDaysLastRace},
        {"AQuietPassKeepsTheCameraFileChosen", aQuietPassKeepsTheCameraFileChosen},
        {"TheOptionsCloseBoxEndsTheDialog", theOptionsCloseBoxEndsTheDialog},
        {"TheVersionBoxIsTheSameOnBothWindows", theVersionBoxIsTheSameOnBothWindows},
        {"ASettingsLineNotSavedAtCloseIsJournaled", aSettingsLineNotSavedAtCloseIsJournaled},
        {"AStopMidPassCountsTheFilesLeft", aStopMidPassCountsTheFilesLeft},
        {"AFileFoundUpToDateClosesItsFailure", aFileFoundUpToDateClosesItsFailure},
        {"CameraFilesWrittenWhileClosedAreCountedAtStart",
         cameraFilesWrittenWhileClosedAreCountedAtStart},
        {"TheEndOfTheSessionSavesAndJournalsTheStop", theEndOfTheSessionSavesAndJournalsTheStop},
        {"ADamagedJournalIsNeitherGluedNorShownAsSuccesses",
         aDamagedJournalIsNeitherGluedNorShownAsSuccesses},
        {"AFollowedEventFileReachesTheStartListByItself",
         aFollowedEventFileReachesTheStartListByItself},
        {"ARefusedSaveKeepsTheStartListAndIsShown", aRefusedSaveKeepsTheStartListAndIsShown},
        {"FollowingGoesOnAfterARestart", followingGoesOnAfterARestart},
        {"JournalLinesKeptAreShownUntilWritten", journalLinesKeptAreShownUntilWritten},
        {"AMissingFolderInTheSettingsIsAwaited", aMissingFolderInTheSettingsIsAwaited},
    };
    return table;
}

void PrintTo(const WindowBehaviour& behaviour, std::ostream* out) {
    *out << behaviour.name;
}

std::string behaviourName(const ::testing::TestParamInfo<WindowBehaviour>& behaviour) {
    return behaviour.param.name;
}

} // namespace sibratarvel::test
