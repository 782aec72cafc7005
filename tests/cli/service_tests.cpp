/*
 * Checks what lets the watcher run as a service: its settings file, instance names, the decision
 * taken when a watch ends, the messages about a missing folder, and the daily journal. Settings
 * pass through two stages: reading the text gives either options or a fault with its key and line,
 * and a separate step then looks for the folders on disk. Most rules are tables of input and
 * expected result, walked by a loop that labels each failure. The journal gets its clock and date
 * as functions, so a test can cross midnight without waiting.
 */
#include "paths/path_text.h"
#include "service_control.h"
#include "service_journal.h"
#include "service_settings.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace sibratarvel::cli {
namespace {

// For texts that should be accepted. A fault is recorded with ADD_FAILURE, since the fatal ASSERT
// macros cannot be used in a function that returns a value; the caller then goes on with default
// settings, and its own comparisons may fail too.
ServiceSettings settingsOf(std::string_view bytes) {
    auto result = readServiceSettings(bytes);
    if (const auto* fault = std::get_if<SettingsFault>(&result)) {
        ADD_FAILURE() << "refused: " << fault->key << " line " << fault->line << ": " << fault->why;
        return {};
    }
    return std::get<ServiceSettings>(result);
}

// What a test compares: the options as text.
std::string optionsOf(const ServiceSettings& s) {
    // The order is camera folder, result folder, backup folder, camera style, interval. The
    // expected strings in the tables below follow it.
    const auto& w = s.watch;
    return utf8Text(w.cameraFolder) + " | " + utf8Text(w.conversion.resultFolder) + " | " +
           utf8Text(w.conversion.backupFolder) + " | " +
           (w.conversion.cameraStyle == CameraStyle::Star ? "star" : "trelmora") + " | " +
           std::to_string(w.intervalMs);
}

// The same settings as Notepad saves them in UTF-16 ("Unicode").
std::string utf16(std::string_view utf8, bool bigEndian) {
    // The byte order mark comes first, in the same byte order as the text that follows.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        char32_t point = c;
        if (c >= 0xC0) { // the two-byte sequences these tests hold (é, «, »)
            // Joins the low five bits of the first byte and the low six of the second, and ++i
            // skips that second byte. For é, 0xC3 0xA9 gives 3 << 6 | 0x29 = 0xE9. A longer
            // sequence, such as the one for €, would come out wrong, so the texts passed in must
            // not hold one.
            point = static_cast<char32_t>((c & 0x1F) << 6 | (utf8[++i] & 0x3F));
        }
        const char high = static_cast<char>(point >> 8);
        const char low = static_cast<char>(point & 0xFF);
        // The braces build a string of these two characters. With parentheses the first would be
        // taken as a repeat count.
        out += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

TEST(ServiceSettings, GiveWatchsOptionsWithEachValueKeptWhole) {
    // The rows give their keys in different orders, while the expected text has one fixed order.
    // Where CAMERA and INTERVAL_MS are left out, trelmora and 1000 are expected.
    const struct {
        const char* what;
        std::string text;
        const char* options;
    } cases[] = {
        {"every setting, CR LF, comments and blank lines",
         "# commentaire\r\n\r\nCAMERA_DIR=D:\\Sibra\\Resultats\r\nLIF_DIR=D:\\Tarvel\\Lif\r\n"
         "BACKUP_DIR=C:\\TmpSibra\\Sauvegarde\r\nCAMERA=star\r\nINTERVAL_MS=500\r\n",
         "D:\\Sibra\\Resultats | D:\\Tarvel\\Lif | C:\\TmpSibra\\Sauvegarde | star | 500"},
        {"the optional settings left out, LF line ends, spaces around =",
         "LIF_DIR = D:\\Lif\nBACKUP_DIR =C:\\Tmp\nCAMERA_DIR= D:\\Cam\n",
         "D:\\Cam | D:\\Lif | C:\\Tmp | trelmora | 1000"},
        {"quoted values with spaces, the camera in capitals",
         "CAMERA_DIR=\"D:\\Sibra\\Ligne 2\"\nLIF_DIR=\"D:\\Tarvel\\Résultats lif\"\n"
         "BACKUP_DIR=C:\\Tmp\nCAMERA=STAR\n",
         "D:\\Sibra\\Ligne 2 | D:\\Tarvel\\Résultats lif | C:\\Tmp | star | 1000"},
        // Outside text never turns into an option of watch.
        {"values that look like options", "CAMERA_DIR=--once\nLIF_DIR=--help\nBACKUP_DIR=-x\n",
         "--once | --help | -x | trelmora | 1000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(optionsOf(settingsOf(c.text)), c.options) << c.what;
    }
}

TEST(ServiceSettings, ReadAlikeWhateverNotepadSavedThemIn) {
    const std::string utf8 = "# Réglages\r\nCAMERA_DIR=D:\\Caméra\r\nLIF_DIR=D:\\Résultats lif\r\n"
                             "BACKUP_DIR=C:\\Tmp\r\n";
    // One result for all five encodings. The accented letters are inside the folder names, so a
    // wrong guess at the encoding changes the compared text.
    const char* expected = "D:\\Caméra | D:\\Résultats lif | C:\\Tmp | trelmora | 1000";
    // The ANSI row can be told from UTF-8 because 0xE9 is followed by a plain letter, where UTF-8
    // would need a continuation byte.
    const struct {
        const char* encoding;
        std::string bytes;
    } cases[] = {
        {"UTF-8", utf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8},
        {"ANSI (Windows-1252)", "# R\xE9glages\r\nCAMERA_DIR=D:\\Cam\xE9ra\r\n"
                                "LIF_DIR=D:\\R\xE9sultats lif\r\nBACKUP_DIR=C:\\Tmp\r\n"},
        {"UTF-16 LE (Notepad's Unicode)", utf16(utf8, false)},
        {"UTF-16 BE", utf16(utf8, true)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(optionsOf(settingsOf(c.bytes)), expected) << c.encoding;
    }
}

TEST(ServiceSettings, WrongSettingsNameTheirKeyAndLine) {
    const std::string folders = "CAMERA_DIR=D:\\Cam\nLIF_DIR=D:\\Lif\nBACKUP_DIR=C:\\Tmp\n";
    const struct {
        std::string text;
        const char* key;
        std::size_t line;
        const char* why;
    } cases[] = {
        {"CAMERA_DIR=D:\\Cam\nLIF_DIR=D:\\Lif\n", "BACKUP_DIR", 0, "réglage manquant"},
        {"", "CAMERA_DIR", 0, "réglage manquant"},
        {folders + "CAMERA_DIRE=D:\\Cam\n", "CAMERA_DIRE", 4,
         "réglage inconnu (réglages : CAMERA_DIR, LIF_DIR, BACKUP_DIR, CAMERA, INTERVAL_MS, "
         "EVENT_FILE, STARTLIST_DIR)"},
        {folders + "LIF_DIR=E:\\Lif\n", "LIF_DIR", 4, "déjà donné ligne 2"},
        {"CAMERA_DIR=\n" + folders, "CAMERA_DIR", 1, "valeur vide"},
        {"CAMERA_DIR=\"\"\n" + folders, "CAMERA_DIR", 1, "valeur vide"},
        {folders + "D:\\Cam\n", "", 4, "« D:\\Cam » n'est pas de la forme NOM=valeur"},
        {folders + "CAMERA=stra\n", "CAMERA", 4,
         "« stra » n'est pas un modèle de caméra : star ou trelmora"},
        {folders + "INTERVAL_MS=0\n", "INTERVAL_MS", 4,
         "« 0 » n'est pas un nombre entier de millisecondes supérieur à 0"},
        {folders + "INTERVAL_MS=1s\n", "INTERVAL_MS", 4,
         "« 1s » n'est pas un nombre entier de millisecondes supérieur à 0"},
        {folders + "INTERVAL_MS=99999999999\n", "INTERVAL_MS", 4,
         "« 99999999999 » n'est pas un nombre entier de millisecondes supérieur à 0"},
        {"CAMERA_DIR=D:\\C" + std::string(1, '\0') + "am\n" + folders, "CAMERA_DIR", 1,
         "la valeur contient un caractère de contrôle"},
    };
    for (const auto& c : cases) {
        const auto result = readServiceSettings(c.text);
        // ASSERT ends the test at the first accepted text, because std::get on the wrong
        // alternative would throw.
        ASSERT_TRUE(std::holds_alternative<SettingsFault>(result)) << c.why;
        const auto& fault = std::get<SettingsFault>(result);
        EXPECT_EQ(fault.key, c.key) << c.why;
        EXPECT_EQ(fault.line, c.line) << c.why;
        EXPECT_EQ(fault.why, c.why);
    }
}

// An event file followed into a start-list folder: both or neither, empty
// meaning none, and a settings file older than the setting reads as before.
TEST(ServiceSettings, EventFileAndStartListFolderGoTogether) {
    const std::string folders = "CAMERA_DIR=D:\\Cam\nLIF_DIR=D:\\Lif\nBACKUP_DIR=C:\\Tmp\n";
    const struct {
        std::string text;
        const char* followed; // event file | start-list folder
    } cases[] = {
        {folders, " | "},
        {folders + "EVENT_FILE=\nSTARTLIST_DIR=\n", " | "},
        {folders + "EVENT_FILE=\"\"\nSTARTLIST_DIR=\"\"\n", " | "},
        {folders + "EVENT_FILE=\"D:\\Tarvel\\Evt\\Meeting du 14.evt\"\n"
                   "STARTLIST_DIR=D:\\Sibra\\Liste\n",
         "D:\\Tarvel\\Evt\\Meeting du 14.evt | D:\\Sibra\\Liste"},
    };
    for (const auto& c : cases) {
        const auto settings = settingsOf(c.text);
        EXPECT_EQ(utf8Text(settings.watch.eventFile) + " | " +
                      utf8Text(settings.watch.startlistFolder),
                  c.followed)
            << c.text;
        // Converting to std::string compares the characters; two const char pointers would be
        // compared by address.
        EXPECT_EQ(settings.watch.followsEventFile(), std::string(c.followed) != " | ");
        EXPECT_EQ(optionsOf(settings), "D:\\Cam | D:\\Lif | C:\\Tmp | trelmora | 1000");
    }
    // The fault belongs to the setting that lacks a value. If STARTLIST_DIR is absent its line is
    // 0; if it is present but empty its own line is given, 5 after the three folders and
    // EVENT_FILE.
    const struct {
        std::string text;
        const char* key;
        std::size_t line;
    } faults[] = {
        {folders + "EVENT_FILE=D:\\m.evt\n", "STARTLIST_DIR", 0},
        {folders + "EVENT_FILE=D:\\m.evt\nSTARTLIST_DIR=\n", "STARTLIST_DIR", 5},
        {folders + "EVENT_FILE=\nSTARTLIST_DIR=D:\\Liste\n", "EVENT_FILE", 4},
    };
    for (const auto& f : faults) {
        const auto result = readServiceSettings(f.text);
        ASSERT_TRUE(std::holds_alternative<SettingsFault>(result)) << f.text;
        const auto& fault = std::get<SettingsFault>(result);
        EXPECT_EQ(fault.key, f.key) << f.text;
        EXPECT_EQ(fault.line, f.line) << f.text;
        EXPECT_NE(fault.why.find("les deux vont ensemble"), std::string::npos) << fault.why;
    }
}

TEST(ServiceSettings, AFaultNamesTheFileTheLineAndTheKey) {
    const std::filesystem::path file = "/etc/watch.conf";
    EXPECT_EQ(settingsFaultMessage(file, {"CAMERA", 18, "« stra » n'est pas un modèle"})
                  .render(hostPathName),
              "réglages « /etc/watch.conf », ligne 18, CAMERA : « stra » n'est pas un modèle");
    EXPECT_EQ(settingsFaultMessage(file, {"LIF_DIR", 0, "réglage manquant"}).render(hostPathName),
              "réglages « /etc/watch.conf », LIF_DIR : réglage manquant");
    EXPECT_EQ(settingsFaultMessage(file, {"", 3, "« x » n'est pas de la forme NOM=valeur"})
                  .render(hostPathName),
              "réglages « /etc/watch.conf », ligne 3 : « x » n'est pas de la forme NOM=valeur");
}

// The commands said to the operator are typed as the README gives them: no
// --instance for the service given by default.
TEST(ServiceSettings, TheCommandsSaidNameAnInstanceOnlyWhenItIsNotTheDefault) {
    const struct {
        const char* instance;
        const char* start;
        const char* stop;
    } cases[] = {
        {"watch", "sibratarvel-cli service start", "sibratarvel-cli service stop"},
        {"ligne2", "sibratarvel-cli service start --instance ligne2",
         "sibratarvel-cli service stop --instance ligne2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.instance);
        EXPECT_EQ(serviceCommand("start", c.instance), c.start);
        EXPECT_EQ(serviceCommand("stop", c.instance), c.stop);
        const std::string text = newSettingsText(c.instance);
        // The CR LF after the command matters for the default instance: without it, the shorter
        // command would also match one that goes on with --instance.
        EXPECT_NE(text.find(std::string(": ") + c.start + "\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string(": ") + c.stop + "\r\n"), std::string::npos) << text;
    }
    EXPECT_EQ(newSettingsText("watch").find("--instance"), std::string::npos);
}

TEST(ServiceSettings, ANewSettingsFileIsRefusedUntilItsFoldersAreGiven) {
    const std::string text = newSettingsText("ligne2");
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF# ")) << "Notepad needs the mark to read UTF-8";
    EXPECT_NE(text.find("service start --instance ligne2"), std::string::npos);
    // The template must read without a fault; it is refused only at the next step, when the
    // folders are checked.
    const auto settings = settingsOf(text);
    EXPECT_EQ(
        optionsOf(settings),
        "D:\\Sibra\\Resultats | D:\\Tarvel\\Lif | C:\\TmpSibra\\Sauvegarde | trelmora | 1000");
    const auto fault = missingFolder(settings);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->key, "CAMERA_DIR");
    const auto before = text.substr(0, text.find("\r\nCAMERA_DIR=") + 2);
    EXPECT_EQ(fault->line,
              static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1);
    // An example path left in place gets its own message, different from the one for a folder that
    // cannot be found.
    EXPECT_EQ(fault->why, "« D:\\Sibra\\Resultats » est encore l'exemple du modèle : y écrire le "
                          "dossier où la caméra écrit ses fichiers *.cl");
    EXPECT_FALSE(settings.watch.followsEventFile()) << "a new service follows no event file";
    EXPECT_NE(text.find("\r\nEVENT_FILE=\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nSTARTLIST_DIR=\r\n"), std::string::npos);
}

TEST(ServiceSettings, EveryFolderMustExist) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "camera");
    std::filesystem::create_directories(dir / "lif");
    std::filesystem::create_directories(dir / "backup");
    // Builds an absolute UTF-8 path below the temporary folder, whether or not anything exists
    // there.
    const auto name = [&dir](const char* folder) { return utf8Text(dir / folder); };
    const auto settings = [&](const char* camera, const char* lif, const char* backup) {
        return settingsOf("CAMERA_DIR=" + name(camera) + "\nLIF_DIR=" + name(lif) +
                          "\nBACKUP_DIR=" + name(backup) + "\n");
    };
    EXPECT_FALSE(missingFolder(settings("camera", "lif", "backup")));
    // A start-list folder is needed only when an event file is followed.
    const auto base = "CAMERA_DIR=" + name("camera") + "\nLIF_DIR=" + name("lif") +
                      "\nBACKUP_DIR=" + name("backup") + "\nEVENT_FILE=" + name("m.evt") + "\n";
    // No m.evt is ever created, so the event file itself may be absent. The lif folder is given a
    // second time here, which shows that two settings may share a folder.
    EXPECT_FALSE(missingFolder(settingsOf(base + "STARTLIST_DIR=" + name("lif") + "\n")));
    const auto noList = missingFolder(settingsOf(base + "STARTLIST_DIR=" + name("liste") + "\n"));
    ASSERT_TRUE(noList);
    EXPECT_EQ(noList->key, "STARTLIST_DIR");
    // STARTLIST_DIR is the fifth line of the text, which shows that the settings remember where
    // each key was read.
    EXPECT_EQ(noList->line, 5U);
    const struct {
        const char *camera, *lif, *backup;
        const char* key;
        std::size_t line;
    } cases[] = {
        {"cam", "lif", "backup", "CAMERA_DIR", 1},
        {"camera", "lif/x", "backup", "LIF_DIR", 2},
        {"camera", "lif", "backup/none", "BACKUP_DIR", 3},
    };
    for (const auto& c : cases) {
        const auto fault = missingFolder(settings(c.camera, c.lif, c.backup));
        ASSERT_TRUE(fault) << c.key;
        EXPECT_EQ(fault->key, c.key);
        EXPECT_EQ(fault->line, c.line);
        EXPECT_TRUE(fault->why.ends_with(" introuvable ou n'est pas un dossier")) << fault->why;
    }
}

TEST(ServiceInstance, NamesAFileAndAServiceSafely) {
    // COM10 and CONSOLE only begin like the reserved Windows device names; the whole name has to
    // match for a refusal.
    for (const char* good : {"watch", "ligne2", "Arrivee_100m", "cam-2", "COM10", "CONSOLE"}) {
        EXPECT_FALSE(instanceNameRefusal(good)) << good;
    }
    // "con" and "lpt9" show that reserved names are refused in lower case too. The last name has
    // 33 characters and is refused for its length; the longest accepted above has 12, so this test
    // does not fix the exact limit.
    for (const char* bad : {"", "..\\x", "a/b", "ligne 2", "arrivée", "con", "COM1", "lpt9", "a.b",
                            "abcdefghijklmnopqrstuvwxyz0123456"}) {
        EXPECT_TRUE(instanceNameRefusal(bad)) << bad;
    }
    EXPECT_EQ(serviceName("watch"), "sibratarvel-watch");
    EXPECT_EQ(serviceName("ligne2"), "sibratarvel-ligne2");
}

TEST(ServiceControl, AStopIsANormalEndAndAMissingFolderIsWatchedAgain) {
    // A requested stop wins over any status: even 2 then ends without an error. Without a stop, 1
    // means watch again and 2 is handed on as the service error.
    const struct {
        int status;
        bool stopRequested;
        bool watchAgain;
        unsigned long serviceError;
    } cases[] = {
        {0, true, false, 0},  // stopped by the service manager
        {1, true, false, 0},  // stopped while a folder was missing
        {1, false, true, 0},  // a folder missing at start: a memory card not yet in
        {2, false, false, 2}, // wrong settings: not tried again until they are put right
        {2, true, false, 0},  {0, false, false, 0},
    };
    for (const auto& c : cases) {
        const auto next = afterWatch(c.status, c.stopRequested);
        EXPECT_EQ(next.watchAgain, c.watchAgain) << c.status << ' ' << c.stopRequested;
        EXPECT_EQ(next.serviceError, c.serviceError) << c.status << ' ' << c.stopRequested;
    }
}

TEST(ServiceControl, AMissingFolderIsSaidOnceThenOnceAnHourAndItsReturnOnce) {
    using Say = FolderWait::Say;
    FolderWait wait;
    // The argument tells whether the folder is missing at this try, and the answer is what to say
    // about it.
    EXPECT_EQ(wait.next(false), Say::nothing) << "there from the start";
    EXPECT_EQ(wait.next(true), Say::missing);
    // Dividing two durations gives a plain number of tries, so the test follows kRetryDelay if it
    // changes.
    const auto triesAnHour = std::chrono::hours(1) / kRetryDelay;
    int said = 0;
    // The first message came at try 0 above. With N tries an hour the loop covers tries 1 to 2N -
    // 1, so it holds the repeat due after one hour and stops before the one due after two. If N
    // were 120, that would be tries 1 to 239.
    for (long long i = 1; i < 2 * triesAnHour; ++i) {
        said += wait.next(true) == Say::missing ? 1 : 0;
    }
    EXPECT_EQ(said, 1) << "once more in the hour that followed";
    EXPECT_EQ(wait.next(false), Say::back);
    EXPECT_EQ(wait.next(false), Say::nothing);
    // Coming back resets the wait, so a new absence does not have to sit out the hour.
    EXPECT_EQ(wait.next(true), Say::missing) << "missing again: said at once";
}

TEST(ServiceJournal, HoldsTheConvertedFilesAndEveryMessageOfTheDay) {
    test::TempDir dir;
    std::string today = "2026-05-14";
    // The date function captures today by reference, so assigning to it later changes the
    // journal's day. The folder "watch" is not created here; the journal has to make it.
    ServiceJournal journal(
        dir / "watch", [] { return std::string("10:00:00"); }, [&today] { return today; });
    {
        // The splitter is the stream's buffer and hands over one line at a time. It must outlive
        // the stream and end before the journal, which this inner block ensures.
        LineSplitter output([&journal](std::string_view line) { journal.outputLine(line); });
        std::ostream out(&output);
        journal.message(MessageKind::information, "surveillance de « D:\\Cam »");
        out << "09:59:58 1S1CAM.cl -> D:\\Lif\\100M SERIE 1.lif\r\n";
        // This line reports no written file, and the expected journal does not contain it; the
        // failure message that follows records the event instead.
        out << "09:59:59 1S2CAM.cl : aucun fichier lif écrit : pas de ligne Rang" << std::endl;
        journal.message(MessageKind::failure, "Aucun fichier LIF écrit pour « 1S2CAM.cl »");
        journal.message(MessageKind::warning,
                        "attention : 1S3CAM.cl : pas de fichier de sauvegarde");
        today = "2026-05-15"; // past midnight: the next day's journal
        // A flush does not end a line. This one has no line end, so it is handed over when the
        // splitter is destroyed at the closing brace.
        out << "00:00:01 1S3CAM.cl -> D:\\Lif\\100M SERIE 3.lif" << std::flush;
    } // a line left unfinished is still journaled
    // The mark is a literal of its own because a hex escape takes in every hex digit after it:
    // "\xBF10" would be read as one escape. Converted lines keep the time they came with, while
    // messages get the journal's 10:00:00. A warning's leading "attention : " is replaced by the
    // word in capitals.
    EXPECT_EQ(test::readBytes(dir / "watch" / "Journal-2026-05-14.txt"),
              "\xEF\xBB\xBF"
              "10:00:00 surveillance de « D:\\Cam »\r\n"
              "09:59:58 1S1CAM.cl -> D:\\Lif\\100M SERIE 1.lif\r\n"
              "10:00:00 ÉCHEC Aucun fichier LIF écrit pour « 1S2CAM.cl »\r\n"
              "10:00:00 ATTENTION 1S3CAM.cl : pas de fichier de sauvegarde\r\n");
    // A new day starts a new file with its own mark, and its line ends in CR LF although none was
    // written to the stream.
    EXPECT_EQ(test::readBytes(dir / "watch" / "Journal-2026-05-15.txt"),
              "\xEF\xBB\xBF"
              "00:00:01 1S3CAM.cl -> D:\\Lif\\100M SERIE 3.lif\r\n");
}

} // namespace
} // namespace sibratarvel::cli
