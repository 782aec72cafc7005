#include "service_control.h"
#include "service_journal.h"
#include "service_settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <ostream>

namespace sibratarvel::cli {
namespace {

using Arguments = std::vector<std::string>;

Arguments argumentsOf(std::string_view text) {
    auto result = watchArguments(text);
    if (const auto* why = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << "refused: " << *why;
        return {};
    }
    return std::get<Arguments>(result);
}

TEST(ServiceSettings, GiveWatchsCommandLineWithEachValueKeptWhole) {
    const struct {
        const char* what;
        std::string text;
        Arguments arguments;
    } cases[] = {
        {"every setting, CR LF, comments and blank lines",
         "# commentaire\r\n\r\nCAMERA_DIR=D:\\Sibra\\Resultats\r\nLIF_DIR=D:\\Tarvel\\Lif\r\n"
         "BACKUP_DIR=C:\\TmpSibra\\Sauvegarde\r\nCAMERA=star\r\nINTERVAL_MS=500\r\n",
         {"watch", "--lif-dir=D:\\Tarvel\\Lif", "--backup-dir=C:\\TmpSibra\\Sauvegarde",
          "--camera=star", "--interval-ms=500", "--", "D:\\Sibra\\Resultats"}},
        {"the optional settings left out, LF line ends, spaces around =",
         "LIF_DIR = D:\\Lif\nBACKUP_DIR =C:\\Tmp\nCAMERA_DIR= D:\\Cam\n",
         {"watch", "--lif-dir=D:\\Lif", "--backup-dir=C:\\Tmp", "--", "D:\\Cam"}},
        {"quoted values with spaces, a byte-order mark (Notepad's UTF-8)",
         "\xEF\xBB\xBF"
         "CAMERA_DIR=\"D:\\Sibra\\Ligne 2\"\nLIF_DIR=\"D:\\Tarvel\\Résultats lif\"\n"
         "BACKUP_DIR=C:\\Tmp\n",
         {"watch", "--lif-dir=D:\\Tarvel\\Résultats lif", "--backup-dir=C:\\Tmp", "--",
          "D:\\Sibra\\Ligne 2"}},
        {"saved in the ANSI code page by an older Notepad",
         "CAMERA_DIR=D:\\Cam\nLIF_DIR=D:\\R\xE9sultats\nBACKUP_DIR=C:\\Tmp\n",
         {"watch", "--lif-dir=D:\\Résultats", "--backup-dir=C:\\Tmp", "--", "D:\\Cam"}},
        // Outside text never turns into an option of the command.
        {"values that look like options",
         "CAMERA_DIR=--once\nLIF_DIR=--help\nBACKUP_DIR=-x\n",
         {"watch", "--lif-dir=--help", "--backup-dir=-x", "--", "--once"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(argumentsOf(c.text), c.arguments) << c.what;
    }
}

TEST(ServiceSettings, WrongSettingsAreRefusedWithTheirLine) {
    const std::string folders = "CAMERA_DIR=D:\\Cam\nLIF_DIR=D:\\Lif\nBACKUP_DIR=C:\\Tmp\n";
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {"CAMERA_DIR=D:\\Cam\nLIF_DIR=D:\\Lif\n", "BACKUP_DIR manque"},
        {folders + "CAMERA_DIRE=D:\\Cam\n", "ligne 4 : réglage inconnu « CAMERA_DIRE »"},
        {folders + "LIF_DIR=E:\\Lif\n", "ligne 4 : LIF_DIR est déjà donné ligne 2"},
        {"CAMERA_DIR=\n" + folders, "ligne 1 : CAMERA_DIR est vide"},
        {"CAMERA_DIR=\"\"\n" + folders, "ligne 1 : CAMERA_DIR est vide"},
        {folders + "D:\\Cam\n", "ligne 4 : « D:\\Cam » n'est pas de la forme NOM=valeur"},
        {"", "CAMERA_DIR manque"},
    };
    for (const auto& c : cases) {
        const auto result = watchArguments(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.why;
        EXPECT_EQ(std::get<std::string>(result), c.why);
    }
}

TEST(ServiceSettings, ANewSettingsFileNeedsOnlyItsFoldersChanged) {
    const auto arguments = argumentsOf(newSettingsText("ligne2"));
    EXPECT_EQ(arguments, (Arguments{"watch", "--lif-dir=D:\\Tarvel\\Lif",
                                    "--backup-dir=C:\\TmpSibra\\Sauvegarde", "--camera=trelmora",
                                    "--interval-ms=1000", "--", "D:\\Sibra\\Resultats"}));
    EXPECT_NE(newSettingsText("ligne2").find("service start --instance ligne2"), std::string::npos);
}

TEST(ServiceInstance, NamesAFileAndAServiceSafely) {
    for (const char* good : {"watch", "ligne2", "Arrivee_100m", "cam-2", "COM10", "CONSOLE"}) {
        EXPECT_FALSE(instanceNameRefusal(good)) << good;
    }
    for (const char* bad : {"", "..\\x", "a/b", "ligne 2", "arrivée", "con", "COM1", "lpt9", "a.b",
                            "abcdefghijklmnopqrstuvwxyz0123456"}) {
        EXPECT_TRUE(instanceNameRefusal(bad)) << bad;
    }
    EXPECT_EQ(serviceName("watch"), "sibratarvel-watch");
    EXPECT_EQ(serviceName("ligne2"), "sibratarvel-ligne2");
}

TEST(ServiceControl, AStopIsANormalEndAndAMissingFolderIsWatchedAgain) {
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

TEST(ServiceJournal, HoldsTheConvertedFilesAndEveryMessageOfTheDay) {
    test::TempDir dir;
    std::string today = "2026-05-14";
    ServiceJournal journal(
        dir / "watch", [] { return std::string("10:00:00"); }, [&today] { return today; });
    {
        LineSplitter output([&journal](std::string_view line) { journal.outputLine(line); });
        std::ostream out(&output);
        journal.message(MessageKind::information, "surveillance de « D:\\Cam »");
        out << "09:59:58 1S1CAM.cl -> D:\\Lif\\100M SERIE 1.lif\r\n";
        out << "09:59:59 1S2CAM.cl : aucun fichier lif écrit : pas de ligne Rang" << std::endl;
        journal.message(MessageKind::failure, "Aucun fichier LIF écrit pour « 1S2CAM.cl »");
        journal.message(MessageKind::warning,
                        "attention : 1S3CAM.cl : pas de fichier de sauvegarde");
        today = "2026-05-15"; // past midnight: the next day's journal
        out << "00:00:01 1S3CAM.cl -> D:\\Lif\\100M SERIE 3.lif" << std::flush;
    } // a line left unfinished is still journaled
    EXPECT_EQ(test::readBytes(dir / "watch" / "Journal-2026-05-14.txt"),
              "\xEF\xBB\xBF"
              "10:00:00 surveillance de « D:\\Cam »\r\n"
              "09:59:58 1S1CAM.cl -> D:\\Lif\\100M SERIE 1.lif\r\n"
              "10:00:00 ÉCHEC Aucun fichier LIF écrit pour « 1S2CAM.cl »\r\n"
              "10:00:00 ATTENTION 1S3CAM.cl : pas de fichier de sauvegarde\r\n");
    EXPECT_EQ(test::readBytes(dir / "watch" / "Journal-2026-05-15.txt"),
              "\xEF\xBB\xBF"
              "00:00:01 1S3CAM.cl -> D:\\Lif\\100M SERIE 3.lif\r\n");
}

} // namespace
} // namespace sibratarvel::cli
