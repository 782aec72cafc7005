/*
 * Exercises the two manual conversions of the main window: event file to start list with backup
 * files, and camera file to LIF file. The successful runs are compared file by file with what the
 * command-line program writes from the same input, so both front ends must give the same bytes.
 * The export opens a separate window and does its work from the event loop, so the tests wait
 * until that window is gone before they look at the result; the camera conversion is finished when
 * its click returns. The failure tests damage one input or folder first, then check the status
 * line and what is left on disk.
 */
#include "meeting_window.h"
#include "windows/export_window.h"

#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using sibratarvel::ExportWindow;
using sibratarvel::test::folderContent;
using sibratarvel::test::MeetingWindow;
using sibratarvel::test::readBytes;
using sibratarvel::test::runCli;
using sibratarvel::test::TempDir;

namespace {

// runCli takes real paths of the test machine, whereas the window shows Windows paths such as
// D:\Meeting; this gives the former.
QString host(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Turns the window's numeric camera choice into the command-line option: 1 is star, other values
// give trelmora.
QString cameraOption(int cameraStyle) {
    return cameraStyle == 1 ? "star" : "trelmora";
}

// Lines in the sample meeting: its event file and the start list written from it.
int lineCount(const std::string& bytes) {
    // Counts line ends, so a last line without one would not be included.
    return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
}

} // namespace

class ConversionWindowTests : public QObject {
    Q_OBJECT

  private slots:
    void evtcsvWritesWhatTheCommandLineWrites_data();
    void evtcsvWritesWhatTheCommandLineWrites();
    void mssibraShowsTheRunUnderItsLabels();
    void exportFailuresAreReported_data();
    void exportFailuresAreReported();
    void aFileThatIsNoEventFileIsRefusedAndChangesNothing();
    void switchingTabsClosesMssibraBeforeItsRun();
    void cllifWritesWhatTheCommandLineWrites_data();
    void cllifWritesWhatTheCommandLineWrites();
    void cllifStopsTheAutomaticModeFirst();
    void conversionFailuresAreReported_data();
    void conversionFailuresAreReported();
};

void ConversionWindowTests::evtcsvWritesWhatTheCommandLineWrites_data() {
    QTest::addColumn<int>("cameraStyle");
    QTest::newRow("Star") << 1;
    QTest::newRow("Trelmora") << 0;
}

// The same meeting is exported by the window and by the command line into separate folders, once
// for each camera type.
void ConversionWindowTests::evtcsvWritesWhatTheCommandLineWrites() {
    QFETCH(int, cameraStyle);
    MeetingWindow meeting(cameraStyle);
    meeting.clickFile("Fichier", "meeting.evt");
    meeting.click("evtcsv");
    QTRY_VERIFY((meeting.window.findChild<sibratarvel::ExportWindow*>("MSSibra") == nullptr));
    // After the export window closes, the operator must be back on the main window without another
    // click.
    QTRY_COMPARE(QApplication::activeWindow(), &meeting.window);

    // The command line gets its own empty output folders, so nothing written by the window can
    // make the comparison succeed.
    TempDir cli;
    std::filesystem::create_directories(cli / "startlist");
    std::filesystem::create_directories(cli / "backup");
    QCOMPARE(runCli({"export", host(meeting.evt / "meeting.evt"), "--startlist-dir",
                     host(cli / "startlist"), "--backup-dir", host(cli / "backup"), "--camera",
                     cameraOption(cameraStyle)}),
             0);
    QCOMPARE(folderContent(meeting.startlist), folderContent(cli / "startlist"));
    QCOMPARE(folderContent(meeting.backup), folderContent(cli / "backup"));
    // Two empty folders would also compare equal.
    QVERIFY(!folderContent(meeting.backup).empty());

    const QString status = meeting.status();
    QVERIFY2(status.startsWith("Startlist.csv écrit : « D:\\Camera\\Startlist\\Startlist.csv » "),
             qPrintable(status));
    QVERIFY2(status.contains("7 fichiers de sauvegarde écrits dans « C:\\Sauvegarde »"),
             qPrintable(status));
    // SANS introduces the races left without a backup file; a complete export has no such part.
    QVERIFY(!status.contains("SANS"));
}

// Looks inside the export window at the end of its run: captions, proportions and contents of its
// three lists.
void ConversionWindowTests::mssibraShowsTheRunUnderItsLabels() {
    MeetingWindow meeting(1);
    meeting.clickFile("Fichier", "meeting.evt");
    meeting.click("evtcsv");
    auto* mssibra = meeting.window.findChild<sibratarvel::ExportWindow*>("MSSibra");
    QVERIFY(mssibra != nullptr);
    QCOMPARE(mssibra->windowTitle(), QString("MSSibra"));
    QCOMPARE(mssibra->objectName(), QString("MSSibra"));

    // The lists are read the moment the run closes the window.
    struct Seen {
        QStringList captions;
        QList<QSize> sizes;
        QList<QStringList> lines;
    } seen;
    // The window is destroyed soon after this signal, so its texts and sizes are copied into seen
    // now. The checks follow later, once the window is gone. The flag tells whether the export ran
    // before the window closed.
    connect(mssibra, &ExportWindow::closed, this, [&seen, mssibra](bool ran) {
        QVERIFY(ran);
        for (const char* name : {"Label1", "Label2", "Label3"}) {
            seen.captions << mssibra->findChild<QLabel*>(name)->text();
        }
        for (const char* name : {"List1", "List3", "TempLif"}) {
            auto* list = mssibra->findChild<QListView*>(name);
            seen.sizes << list->size();
            QStringList lines;
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                lines << list->model()->index(row, 0).data().toString();
            }
            seen.lines << lines;
        }
    });
    QTRY_VERIFY((meeting.window.findChild<sibratarvel::ExportWindow*>("MSSibra") == nullptr));

    QCOMPARE(seen.captions, QStringList({"Liste Fichier evt Tarvel", "Liste Fichier Startlist.csv",
                                         "Liste Fichier Tmp"}));
    // Also guards the indexing below: had the signal not come, the list would be empty.
    QCOMPARE(seen.sizes.size(), 3);
    const QSize list1 = seen.sizes[0], list3 = seen.sizes[1], tempLif = seen.sizes[2];
    // The second list is narrower than the first but keeps more than 80 percent of its width; the
    // third has exactly 60 percent, and the heights are equal.
    QVERIFY(list1.width() > list3.width() && list3.width() > list1.width() * 8 / 10);
    QCOMPARE(tempLif.width(), list1.width() * 6 / 10);
    QVERIFY(list1.height() == list3.height() && list3.height() == tempLif.height());

    const std::string evt = readBytes(meeting.evt / "meeting.evt");
    const std::string csv = readBytes(meeting.startlist / "Startlist.csv");
    QCOMPARE(seen.lines[0].size(), lineCount(evt));
    QCOMPARE(seen.lines[0].first(), QString("1,1,1,100m CAM"));
    // cp1252 names shown as the operator reads them.
    QCOMPARE(seen.lines[0][1], QString(",101,3,DUPONT,Théo,AC LYON"));
    // The list shows two lines fewer than the start list file holds. Row 0 is the first race and
    // row 1 its first athlete.
    QCOMPARE(seen.lines[1].size(), lineCount(csv) - 2);
    QCOMPARE(seen.lines[1][1], QString(";;;3;101;DUPONT;Théo;AC LYON"));
    // The third list has one line for each event line, with the round already turned into letters:
    // round 1 of the first race reads S.
    QCOMPARE(seen.lines[2].size(), seen.lines[0].size());
    QCOMPARE(seen.lines[2].first(), QString("1,S,1,100m CAM,"));
}

// Each row names a damage, whether a start list file must exist afterwards, and a part of the
// expected status. None of the four leaves a start list behind.
void ConversionWindowTests::exportFailuresAreReported_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("startlistWritten");
    QTest::addColumn<QString>("reported");
    QTest::newRow("no event file chosen")
        << "no choice" << false << "Conversion evt -> csv non faite : aucun fichier *.evt";
    QTest::newRow("event file gone") << "event file gone" << false
                                     << "Conversion evt -> csv arrêtée : le fichier « "
                                        "D:\\Meeting\\Evt\\meeting.evt » ne peut pas être lu";
    QTest::newRow("start list held by a folder")
        << "startlist blocked" << false
        << "Startlist.csv NON écrit : « D:\\Camera\\Startlist\\Startlist.csv »";
    // Without its backup files the camera keeps the start list it has.
    QTest::newRow("backup folder gone")
        << "backup gone" << false
        << "0 fichier de sauvegarde écrit dans « C:\\Sauvegarde » ; "
           "courses SANS fichier de sauvegarde : « 1S1CAM » (";
}

void ConversionWindowTests::exportFailuresAreReported() {
    QFETCH(QString, damage);
    QFETCH(bool, startlistWritten);
    QFETCH(QString, reported);
    MeetingWindow meeting(1);
    if (damage != "no choice") {
        // Chosen before the damage is done, since a file has to be in the list to be clicked.
        meeting.clickFile("Fichier", "meeting.evt");
    }
    if (damage == "event file gone") {
        std::filesystem::remove(meeting.evt / "meeting.evt");
    } else if (damage == "startlist blocked") {
        // A folder with the name of the start list stops a file from being written there.
        std::filesystem::create_directory(meeting.startlist / "Startlist.csv");
    } else if (damage == "backup gone") {
        // remove deletes a folder just while it is empty, which holds here because no export has
        // run yet.
        std::filesystem::remove(meeting.backup);
    }
    meeting.click("evtcsv");
    QTRY_VERIFY((meeting.window.findChild<sibratarvel::ExportWindow*>("MSSibra") == nullptr));

    // The message can follow others in the status, so it is searched for anywhere in the text.
    QVERIFY2(meeting.status().contains(reported), qPrintable(meeting.status()));
    // Asks for a regular file because in one row a folder bears that name.
    QCOMPARE(std::filesystem::is_regular_file(meeting.startlist / "Startlist.csv"),
             startlistWritten);
    // The program goes on: the next export, once mended, writes.
    QVERIFY(meeting.window.isVisible());
}

// The camera keeps its start list when the operator picks the wrong file.
void ConversionWindowTests::aFileThatIsNoEventFileIsRefusedAndChangesNothing() {
    // A good export comes first, so that there are a start list and backup files that the refusal
    // must leave alone.
    MeetingWindow meeting(1);
    meeting.clickFile("Fichier", "meeting.evt");
    meeting.click("evtcsv");
    QTRY_VERIFY((meeting.window.findChild<sibratarvel::ExportWindow*>("MSSibra") == nullptr));
    const std::string startlist = readBytes(meeting.startlist / "Startlist.csv");
    const std::string backups = folderContent(meeting.backup);

    // A start list makes a realistic wrong file: its fields are separated by semicolons, so no
    // line has the comma form of a race.
    std::filesystem::copy_file(meeting.startlist / "Startlist.csv", meeting.evt / "erreur.evt");
    meeting.clickFile("Fichier", "erreur.evt");
    meeting.click("evtcsv");
    QTRY_VERIFY((meeting.window.findChild<sibratarvel::ExportWindow*>("MSSibra") == nullptr));

    const QString refusal = "Conversion evt -> csv refusée : « D:\\Meeting\\Evt\\erreur.evt » "
                            "n'est pas un fichier d'événements : aucune ligne de course de la "
                            "forme épreuve,tour,série,titre";
    QVERIFY2(meeting.status().startsWith(refusal), qPrintable(meeting.status()));
    const QStringList journal = meeting.entries("Journal");
    QVERIFY(!journal.isEmpty());
    // The newest journal entry stands first, so the refusal comes before the entry of the good
    // export.
    QVERIFY2(journal.first().startsWith("✖ ") && journal.first().contains(refusal),
             qPrintable(journal.first()));
    QCOMPARE(readBytes(meeting.startlist / "Startlist.csv"), startlist);
    QCOMPARE(folderContent(meeting.backup), backups);
}

// Between the click and the run there is a moment in which the operator can still leave. Doing so
// must cancel the export without writing anything.
void ConversionWindowTests::switchingTabsClosesMssibraBeforeItsRun() {
    MeetingWindow meeting(1);
    meeting.clickFile("Fichier", "meeting.evt");
    meeting.click("evtcsv");
    // The window is still open right after the click, because the event loop has not yet had a
    // chance to start the run.
    QVERIFY(!(meeting.window.findChild<sibratarvel::ExportWindow*>("MSSibra") == nullptr));
    meeting.window.findChild<QTabBar*>("tbsOptions")->setCurrentIndex(1);
    QTRY_VERIFY((meeting.window.findChild<sibratarvel::ExportWindow*>("MSSibra") == nullptr));

    QVERIFY(!std::filesystem::exists(meeting.startlist / "Startlist.csv"));
    // The cancelled export is reported, so the operator does not take the closed window for a
    // finished run.
    QVERIFY(meeting.status().contains("fermée avant l'export"));
    QTRY_COMPARE(QApplication::activeWindow(), &meeting.window);

    // The next click runs the export as usual.
    meeting.window.findChild<QTabBar*>("tbsOptions")->setCurrentIndex(0);
    meeting.click("evtcsv");
    QTRY_VERIFY((meeting.window.findChild<sibratarvel::ExportWindow*>("MSSibra") == nullptr));
    QVERIFY(std::filesystem::exists(meeting.startlist / "Startlist.csv"));
}

void ConversionWindowTests::cllifWritesWhatTheCommandLineWrites_data() {
    QTest::addColumn<int>("cameraStyle");
    QTest::addColumn<QString>("sample");
    QTest::newRow("Star") << 1 << "camera-star";
    QTest::newRow("Trelmora") << 0 << "camera-trelmora";
}

// Compares the LIF folder with the command line's, then repeats the conversion and moves on to a
// second file to see which lists grow and which are replaced.
void ConversionWindowTests::cllifWritesWhatTheCommandLineWrites() {
    QFETCH(int, cameraStyle);
    QFETCH(QString, sample);
    MeetingWindow meeting(cameraStyle);
    meeting.clickFile("Fichier", "meeting.evt");
    // Exported first so that the race backup files exist. The command line below reads the same
    // backup folder, so both conversions start from equal data.
    meeting.click("evtcsv");
    QTRY_VERIFY((meeting.window.findChild<sibratarvel::ExportWindow*>("MSSibra") == nullptr));
    meeting.dropCameraFile(sample.toStdString() + "/1S1CAM.cl");
    meeting.window.findChild<QTabBar*>("tbsOptions")->setCurrentIndex(1);
    meeting.clickFile("Fichier2", "1S1CAM.cl");
    meeting.click("cllif");

    TempDir cli;
    std::filesystem::create_directories(cli / "lif");
    QCOMPARE(runCli({"convert", host(meeting.camera / "1S1CAM.cl"), "--lif-dir", host(cli / "lif"),
                     "--backup-dir", host(meeting.backup), "--camera", cameraOption(cameraStyle)}),
             0);
    QCOMPARE(folderContent(meeting.lif), folderContent(cli / "lif"));

    QCOMPARE(meeting.entries("Listlif"), QStringList({"100M CAM SERIE 1.lif"}));
    QCOMPARE(meeting.entries("Filelif"), QStringList({"100M CAM SERIE 1.lif"}));
    QCOMPARE(meeting.entries("List1"), QStringList());
    const auto cameraLines = meeting.entries("List3");
    // List3 shows the camera file line by line, with cp1252 accents decoded.
    QCOMPARE(cameraLines.size(), lineCount(readBytes(meeting.camera / "1S1CAM.cl")));
    QVERIFY(cameraLines.contains("Départ             14:02:10.250"));
    QCOMPARE(meeting.status(),
             QString("Fichier LIF écrit : « D:\\Meeting\\Lif\\100M CAM SERIE 1.lif » "
                     "(depuis « D:\\Camera\\Results\\1S1CAM.cl »)."));

    // A second conversion writes the same file again and logs it twice; the
    // camera lines are those of the last run only, however many runs went before.
    meeting.click("cllif");
    QCOMPARE(folderContent(meeting.lif), folderContent(cli / "lif"));
    // Listlif is a log and grows with each run, although the folder still holds a single file.
    QCOMPARE(meeting.entries("Listlif"),
             QStringList({"100M CAM SERIE 1.lif", "100M CAM SERIE 1.lif"}));
    QCOMPARE(meeting.entries("List3"), cameraLines);
    meeting.dropCameraFile(sample.toStdString() + "/1S2CAM.cl");
    meeting.clickFile("Fichier2", "1S2CAM.cl");
    meeting.click("cllif");
    // The second file's lines replace the first one's: the count is its own, and the start time of
    // heat 1 is gone.
    QCOMPARE(meeting.entries("List3").size(), lineCount(readBytes(meeting.camera / "1S2CAM.cl")));
    QVERIFY(!meeting.entries("List3").contains("Départ             14:02:10.250"));
}

// Clicking the manual button while the mode runs must stop the timer and still convert, in that
// one click.
void ConversionWindowTests::cllifStopsTheAutomaticModeFirst() {
    MeetingWindow meeting(1);
    meeting.dropCameraFile("camera-star/1S1CAM.cl");
    meeting.window.findChild<QTabBar*>("tbsOptions")->setCurrentIndex(1);
    meeting.click("fonctionauto");
    auto* timer = meeting.window.findChild<QTimer*>("Timer1");
    QVERIFY(timer->isActive());
    // The file was there before the start, so the first timeout converts it and leaves it chosen
    // for the manual button.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    QCOMPARE(meeting.entries("Listlif").size(), 1);

    meeting.click("cllif");
    QVERIFY(!timer->isActive());
    QCOMPARE(meeting.window.findChild<QPushButton*>("fonctionauto")->text(), QString(" &Marche "));
    QCOMPARE(meeting.window.findChild<QLabel*>("Heure")->text(), QString(" En Attente "));
    // Then the file the first tick handed over is converted once more.
    QCOMPARE(meeting.entries("Listlif").size(), 2);
}

// A missing camera file ends the run before anything is logged. A missing LIF folder is noticed
// later, when the file has been read, and the run still leaves one entry in Listlif.
void ConversionWindowTests::conversionFailuresAreReported_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reported");
    QTest::addColumn<int>("listlifEntries");
    QTest::newRow("no camera file chosen")
        << "no choice"
        << "Conversion cl -> lif non faite : aucun fichier *.cl" << 0;
    QTest::newRow("camera file gone (stop mode)")
        << "camera file gone"
        << "Aucun fichier LIF écrit pour « D:\\Camera\\Results\\1S1CAM.cl » : impossible "
           "d'ouvrir"
        << 0;
    QTest::newRow("lif folder gone (skip mode)")
        << "lif folder gone"
        << "Aucun fichier LIF écrit pour « D:\\Camera\\Results\\1S1CAM.cl » : " << 1;
}

void ConversionWindowTests::conversionFailuresAreReported() {
    QFETCH(QString, damage);
    QFETCH(QString, reported);
    QFETCH(int, listlifEntries);
    MeetingWindow meeting(1);
    meeting.dropCameraFile("camera-star/1S1CAM.cl");
    meeting.window.findChild<QTabBar*>("tbsOptions")->setCurrentIndex(1);
    // As in the export failures, the file is clicked first and damaged afterwards.
    if (damage != "no choice") {
        meeting.clickFile("Fichier2", "1S1CAM.cl");
    }
    if (damage == "camera file gone") {
        std::filesystem::remove(meeting.camera / "1S1CAM.cl");
    } else if (damage == "lif folder gone") {
        // The folder is still empty here, so a plain remove is enough.
        std::filesystem::remove(meeting.lif);
    }
    meeting.click("cllif");

    QVERIFY2(meeting.status().startsWith(reported), qPrintable(meeting.status()));
    QCOMPARE(meeting.entries("Listlif").size(), listlifEntries);
    // A failed conversion is reported in the status line and leaves the program open.
    QVERIFY(meeting.window.isVisible());
    // is_empty throws for a folder that does not exist, so the row that removed it is left out.
    if (damage != "lif folder gone") {
        QVERIFY(std::filesystem::is_empty(meeting.lif));
    }
}

QTEST_MAIN(ConversionWindowTests)

#include "conversion_window_tests.moc"
