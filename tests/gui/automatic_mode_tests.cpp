/*
 * Drives the automatic mode of the main window, which watches the camera folder and converts what
 * arrives into LIF files. The tests put sample camera files in the folder, fire the window's
 * timers by hand and then read its lists, labels and status line, so no test waits for a real
 * interval. A file present when the mode starts is converted by the first tick; one that arrives
 * later needs two ticks, because it must be seen unchanged once. What was already converted is
 * remembered across ticks and restarts, so the order of drops, clicks and ticks decides each
 * expected list.
 */
#include "meeting_window.h"
#include "widgets/pickers/folder_list.h"
#include "windows/export_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using sibratarvel::FolderList;
using sibratarvel::MainWindow;
using sibratarvel::test::MeetingWindow;
using sibratarvel::test::readBytes;
using sibratarvel::test::WindowTree;

namespace {

// A meeting on the camera page, with the start list exported so that the
// conversions find the race backup files.
struct Running : MeetingWindow {
    Running() : MeetingWindow(1) {
        clickFile("Fichier", "meeting.evt");
        click("evtcsv");
        // The export runs from the event loop after the click. The disappearance of its window is
        // the sign that it has ended.
        QTRY_VERIFY((window.findChild<sibratarvel::ExportWindow*>("MSSibra") == nullptr));
        window.findChild<QTabBar*>("tbsOptions")->setCurrentIndex(1);
        timer = window.findChild<QTimer*>("Timer1");
        button = window.findChild<QPushButton*>("fonctionauto");
        heure = window.findChild<QLabel*>("Heure");
    }

    // A tick as Timer1 gives it, without waiting for it, and the slices of
    // its pass, which the window runs between its other events.
    void tick() {
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        auto* slices = window.findChild<QTimer*>("passSlices");
        // The slice timer stops when the pass has nothing left to do. Running it dry here means
        // that a test can check the lists as soon as tick returns.
        while (slices->isActive()) {
            QMetaObject::invokeMethod(slices, "timeout", Qt::DirectConnection);
        }
    }

    QStringList lifFiles() const {
        QStringList names;
        for (const auto& entry : std::filesystem::directory_iterator(lif)) {
            names << QString::fromStdString(entry.path().filename().string());
        }
        // directory_iterator gives no fixed order, so the names are sorted before they are
        // compared.
        names.sort();
        return names;
    }

    QString state() const { return window.findChild<QLabel*>("EtatAuto")->text(); }
    // The count of waiting camera files, as its timer would run it.
    void countPending() {
        QMetaObject::invokeMethod(window.findChild<QTimer*>("pendingCount"), "timeout",
                                  Qt::DirectConnection);
    }

    QTimer* timer;
    QPushButton* button;
    QLabel* heure;
};

const QString kSeries1 = "100M CAM SERIE 1.lif";
const QString kSeries2 = "100M CAM SERIE 2.lif";

} // namespace

class AutomaticModeTests : public QObject {
    Q_OBJECT

  private slots:
    void statesAndIntervals();
    void eachNewFileIsConvertedOnceInNameOrder();
    void theFirstTickConvertsTheWholeFolderAndTheStartSelectsItsFirstFile();
    void outsideStopsAndARestartConvertingWhatArrived();
    void aNewLifFolderGetsEveryFileAgain();
    void aFailedConversionIsShownAndNotRetried();
    void aStartWithTheWorkingFolderSavedConverts();
    void whileStoppedTheCameraFilesThatArriveAreCounted();
};

// The interval is 4000 ms up to the first tick and 1000 ms from then on. Stopping does not bring
// the long interval back.
void AutomaticModeTests::statesAndIntervals() {
    {
        // A window just opened, in its own scope so that it is gone before the next one is built:
        // the time label stays empty until the mode has been used.
        MeetingWindow started(1);
        QVERIFY(!started.window.findChild<QTimer*>("Timer1")->isActive());
        QCOMPARE(started.window.findChild<QLabel*>("Heure")->text(), QString());
    }
    Running meeting;
    QVERIFY(!meeting.timer->isActive());
    QCOMPARE(meeting.timer->interval(), 4000);
    QCOMPARE(meeting.button->text(), QString("&Marche"));

    meeting.click("fonctionauto");
    QVERIFY(meeting.timer->isActive());
    QCOMPARE(meeting.timer->interval(), 4000);
    QCOMPARE(meeting.button->text(), QString("&Arrêt"));
    QCOMPARE(meeting.heure->text(), QString("12:34:56"));

    meeting.tick();
    QVERIFY(meeting.timer->isActive());
    QCOMPARE(meeting.timer->interval(), 1000);

    // The same button starts and stops the mode, and its caption names what the next click will
    // do.
    meeting.click("fonctionauto");
    QVERIFY(!meeting.timer->isActive());
    QCOMPARE(meeting.button->text(), QString("&Marche"));
    QCOMPARE(meeting.heure->text(), QString("En Attente"));

    // After the first tick every start waits 1000 ms.
    meeting.click("fonctionauto");
    QVERIFY(meeting.timer->isActive());
    QCOMPARE(meeting.timer->interval(), 1000);
    QCOMPARE(meeting.button->text(), QString("&Arrêt"));
}

// Follows files that arrive while the mode runs. Listlif is a log in order of conversion, whereas
// List2 holds the camera files in name order, so a late file lands at the end of one and in the
// middle of the other.
void AutomaticModeTests::eachNewFileIsConvertedOnceInNameOrder() {
    Running meeting;
    meeting.click("fonctionauto");
    QCOMPARE(meeting.entries("Listlif"), QStringList());

    meeting.dropCameraFile("camera-star/1S1CAM.cl");
    meeting.dropCameraFile("camera-star/4F1CAF.cl");
    // Seen once: the camera may still be writing them.
    meeting.tick();
    QCOMPARE(meeting.entries("List2"), QStringList());
    QCOMPARE(meeting.entries("Listlif"), QStringList());
    // Unchanged an interval later: converted.
    meeting.tick();
    QCOMPARE(meeting.entries("List2"), QStringList({"1S1CAM.cl", "4F1CAF.cl"}));
    const QStringList twoFiles = meeting.entries("Listlif");
    QCOMPARE(twoFiles.size(), 2);
    QCOMPARE(twoFiles.first(), kSeries1);
    // Two files in one pass share a single status message: the number written, then the last one
    // with its source.
    QCOMPARE(meeting.status(), "2 fichiers LIF écrits ce passage dans « D:\\Meeting\\Lif\\ » ; "
                               "le dernier : « " +
                                   twoFiles.last() + " » (depuis « 4F1CAF.cl »).");

    // Nothing new: nothing converted.
    meeting.tick();
    QCOMPARE(meeting.entries("Listlif"), twoFiles);

    // A name between two converted ones is converted once, the others not again.
    meeting.dropCameraFile("camera-star/1S2CAM.cl");
    // The first of these ticks notices the file, the second converts it.
    meeting.tick();
    meeting.tick();
    QCOMPARE(meeting.entries("Listlif"), twoFiles + QStringList({kSeries2}));
    QCOMPARE(meeting.entries("List2"), QStringList({"1S1CAM.cl", "1S2CAM.cl", "4F1CAF.cl"}));
    QCOMPARE(meeting.window.findChild<QLabel*>("NomFic2")->text(),
             QString("D:\\Camera\\Results\\1S2CAM.cl"));
    // With a single file in the pass the status names it directly instead of giving a count.
    QVERIFY(meeting.status().startsWith("Fichier LIF écrit : « D:\\Meeting\\Lif\\" + kSeries2));
    QVERIFY(meeting.entries("Filelif").contains(kSeries2));
    meeting.tick();
    QCOMPARE(meeting.entries("Listlif").size(), 3);
}

void AutomaticModeTests::theFirstTickConvertsTheWholeFolderAndTheStartSelectsItsFirstFile() {
    Running meeting;
    // Dropped out of name order on purpose, since the conversion has to follow the names.
    for (const char* name : {"1S2CAM.cl", "1S1CAM.cl", "2F1JUF.cl"}) {
        meeting.dropCameraFile(std::string("camera-star/") + name);
    }
    meeting.click("fonctionauto");
    // The start itself converts nothing but takes the first look at the folder, which is why one
    // tick is enough below.
    QCOMPARE(meeting.entries("List2"), QStringList());
    QCOMPARE(meeting.window.findChild<QListWidget*>("Fichier2")->currentRow(), 0);
    meeting.tick();
    QCOMPARE(meeting.entries("List2"), QStringList({"1S1CAM.cl", "1S2CAM.cl", "2F1JUF.cl"}));
    // The two known names are checked in order; the relay is covered by the counts.
    QCOMPARE(meeting.entries("Listlif").mid(0, 2), QStringList({kSeries1, kSeries2}));
    QCOMPARE(meeting.entries("Listlif").size(), 3);
    QCOMPARE(meeting.lifFiles().size(), 3);
    QCOMPARE(meeting.entries("Filelif").size(), 3);
    // The scan names each file it converts.
    QCOMPARE(meeting.window.findChild<QLabel*>("NomFic3")->text(), QString("2F1JUF.cl"));
}

// Both ways of stopping from elsewhere in the window, each followed by a restart. The memory of
// converted files must survive a stop, otherwise the restart would write the earlier files again.
void AutomaticModeTests::outsideStopsAndARestartConvertingWhatArrived() {
    Running meeting;
    meeting.dropCameraFile("camera-star/1S1CAM.cl");
    meeting.click("fonctionauto");
    meeting.tick();
    QCOMPARE(meeting.entries("Listlif"), QStringList({kSeries1}));

    // A click on an event file stops the mode.
    meeting.window.findChild<QTabBar*>("tbsOptions")->setCurrentIndex(0);
    meeting.clickFile("Fichier", "meeting.evt");
    QVERIFY(!meeting.timer->isActive());
    QCOMPARE(meeting.button->text(), QString("&Marche"));
    QCOMPARE(meeting.heure->text(), QString("En Attente"));

    // What arrives meanwhile waits for the restart, whose first tick converts it.
    meeting.dropCameraFile("camera-star/1S2CAM.cl");
    meeting.click("fonctionauto");
    QVERIFY(meeting.timer->isActive());
    QCOMPARE(meeting.entries("Listlif"), QStringList({kSeries1}));
    meeting.tick();
    QCOMPARE(meeting.entries("Listlif"), QStringList({kSeries1, kSeries2}));

    // The manual button stops it as well, then converts the file named in NomFic2.
    meeting.window.findChild<QTabBar*>("tbsOptions")->setCurrentIndex(1);
    meeting.dropCameraFile("camera-star/2F1JUF.cl");
    // NomFic2 still names 1S2CAM.cl, the last file the mode converted, and not the relay just
    // dropped. The manual conversion repeats that one, which puts its LIF name in the log twice.
    meeting.click("cllif");
    QVERIFY(!meeting.timer->isActive());
    // The manual button leaves captions with spaces around them, unlike the stop by an event file
    // above.
    QCOMPARE(meeting.button->text(), QString(" &Marche "));
    QCOMPARE(meeting.heure->text(), QString(" En Attente "));
    QCOMPARE(meeting.entries("Listlif"), QStringList({kSeries1, kSeries2, kSeries2}));
    meeting.click("fonctionauto");
    meeting.tick();
    // Three log entries plus the relay. The repeated conversion adds a log line but no new camera
    // file, so List2 has three names.
    QCOMPARE(meeting.entries("Listlif").size(), 4);
    QCOMPARE(meeting.entries("List2").size(), 3);
}

// What counts as converted applies to one destination folder. Choosing another empties both lists
// at once, while the mode keeps running, and the next tick writes the files again.
void AutomaticModeTests::aNewLifFolderGetsEveryFileAgain() {
    Running meeting;
    meeting.dropCameraFile("camera-star/1S1CAM.cl");
    meeting.dropCameraFile("camera-star/1S2CAM.cl");
    meeting.click("fonctionauto");
    meeting.tick();
    QCOMPARE(meeting.lifFiles(), QStringList({kSeries1, kSeries2}));

    meeting.tree.folder("d/Meeting/Lif2");
    QVERIFY(meeting.window.findChild<FolderList*>("Dirlif")->setPath("D:\\Meeting\\Lif2"));
    QCOMPARE(meeting.entries("List2"), QStringList());
    QCOMPARE(meeting.entries("Listlif"), QStringList());
    meeting.tick();
    QCOMPARE(meeting.entries("List2"), QStringList({"1S1CAM.cl", "1S2CAM.cl"}));
    QCOMPARE(meeting.entries("Listlif"), QStringList({kSeries1, kSeries2}));
    // Same camera file, same bytes, whichever folder receives them.
    QCOMPARE(readBytes(meeting.tree / ("d/Meeting/Lif2/" + kSeries1.toStdString())),
             readBytes(meeting.lif / kSeries1.toStdString()));
    QCOMPARE(meeting.entries("Filelif"), QStringList({kSeries1, kSeries2}));
}

// A file that fails is remembered like a converted one, so it is tried once and does not fill the
// log at every tick.
void AutomaticModeTests::aFailedConversionIsShownAndNotRetried() {
    Running meeting;
    // A title no file name can carry: the run reads the file but writes no LIF file.
    std::string bytes =
        readBytes(std::filesystem::path(SIBRATARVEL_SAMPLES) / "camera-star/1S2CAM.cl");
    // The backslash takes the place of one space, so the title keeps its 16 characters and the
    // rest of the file does not shift.
    bytes.replace(bytes.find("100m CAM Serie 2"), 16, "100m\\CAM Serie 2");
    meeting.tree.write("d/Camera/Results/1S2CAM.cl", bytes);
    // A good file goes through in the same pass, to show that a failure does not keep its
    // neighbours from being written.
    meeting.dropCameraFile("camera-star/1S1CAM.cl");
    meeting.click("fonctionauto");
    meeting.tick();

    QVERIFY(meeting.timer->isActive());
    QCOMPARE(meeting.lifFiles(), QStringList({kSeries1}));
    const QString status = meeting.status();
    QVERIFY2(status.startsWith("Aucun fichier LIF écrit pour « D:\\Camera\\Results\\1S2CAM.cl »"),
             qPrintable(status));
    // The pass total follows the failure message, so the file that did work is not lost from view.
    QVERIFY2(status.endsWith("Ce passage : 1 fichier LIF écrit, 1 fichier *.cl sans fichier "
                             "LIF."),
             qPrintable(status));
    QCOMPARE(meeting.entries("List2"), QStringList({"1S1CAM.cl", "1S2CAM.cl"}));
    // Not attempted again by the mode; the status keeps the failure in view.
    meeting.tick();
    QCOMPARE(meeting.status(), status);
    // The log has an entry for the failed file too: two entries for one LIF file on disk.
    QCOMPARE(meeting.entries("Listlif").size(), 2);
}

void AutomaticModeTests::aStartWithTheWorkingFolderSavedConverts() {
    // Every saved folder is the one the lists start on, so loading them changes no list.
    WindowTree tree;
    // Written before the window is built, because the saved folders are read at its start. Running
    // is not used here, as its folders all differ.
    tree.write("c/Programme/TmpSibra/TempDir.ini",
               ";C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;1;\r\n");
    std::filesystem::copy_file(std::filesystem::path(SIBRATARVEL_SAMPLES) / "camera-star/1S1CAM.cl",
                               tree / "c/Travail/1S1CAM.cl");
    MainWindow window(tree.platform());
    window.show();
    window.findChild<QTabBar*>("tbsOptions")->setCurrentIndex(1);
    QTest::mouseClick(window.findChild<QPushButton*>("fonctionauto"), Qt::LeftButton);
    // One timeout and no slices: with a single file waiting, the tick itself has to write it
    // before it returns.
    QMetaObject::invokeMethod(window.findChild<QTimer*>("Timer1"), "timeout", Qt::DirectConnection);

    QVERIFY(std::filesystem::is_regular_file(tree / "c/Travail" / kSeries1.toStdString()));
    const QString status = window.findChild<QLabel*>("Statut")->text();
    QVERIFY2(status.startsWith("Fichier LIF écrit : « C:\\Travail\\" + kSeries1 + " »"),
             qPrintable(status));
}

// Follows the count shown beside the reason for the stop. The camera folder as it stood at the
// stop is the baseline; files that are new or altered since then count until they are converted.
void AutomaticModeTests::whileStoppedTheCameraFilesThatArriveAreCounted() {
    Running meeting;
    // Still settling when the mode stops: it was there before, so it does not count.
    meeting.dropCameraFile("camera-star/1S1CAM.cl");
    // Stopped again before any tick, so 1S1CAM.cl is left unconverted but belongs to the baseline.
    meeting.click("fonctionauto");
    meeting.window.findChild<QTabBar*>("tbsOptions")->setCurrentIndex(0);
    meeting.clickFile("Fichier", "meeting.evt");
    meeting.countPending();
    QCOMPARE(meeting.state(), QString("Mode automatique : arrêté (fichier d'événements choisi)"));

    meeting.dropCameraFile("camera-star/1S2CAM.cl");
    meeting.dropCameraFile("camera-star/2F1JUF.cl");
    meeting.countPending();
    QCOMPARE(meeting.state(), QString("Mode automatique : arrêté (fichier d'événements choisi) — "
                                      "2 fichiers caméra non convertis"));

    // One converted by hand no longer waits; the reason stays the first stop's.
    meeting.window.findChild<QTabBar*>("tbsOptions")->setCurrentIndex(1);
    meeting.clickFile("Fichier2", "1S2CAM.cl");
    meeting.click("cllif");
    meeting.countPending();
    // Two waited and 1S2CAM.cl has just been converted by hand, which leaves the relay.
    QCOMPARE(meeting.state(), QString("Mode automatique : arrêté (fichier d'événements choisi) — "
                                      "1 fichier caméra non converti"));

    // The camera rewrites a file that was there at the stop: it waits too.
    meeting.tree.write(
        "d/Camera/Results/1S1CAM.cl",
        readBytes(std::filesystem::path(SIBRATARVEL_SAMPLES) / "camera-star/1S1CAM.cl") + "\r\n");
    // The added line end makes 1S1CAM.cl differ from the baseline, so it joins the relay.
    meeting.countPending();
    QVERIFY2(meeting.state().endsWith("— 2 fichiers caméra non convertis"),
             qPrintable(meeting.state()));

    // Running, it converts them: nothing is counted.
    meeting.click("fonctionauto");
    QCOMPARE(meeting.state(), QString("Mode automatique : en marche — dernier passage à 12:34:56"));
    QVERIFY(!meeting.window.findChild<QTimer*>("pendingCount")->isActive());
    // A new stop counts from then on.
    meeting.click("fonctionauto");
    // The two files still unconverted are part of the new baseline, so no number is shown, and the
    // reason is now the operator's own stop.
    meeting.countPending();
    QCOMPARE(meeting.state(), QString("Mode automatique : arrêté (par l'opérateur)"));
}

QTEST_MAIN(AutomaticModeTests)

#include "automatic_mode_tests.moc"
