#include "meeting_window.h"
#include "widgets/result_preview.h"
#include "windows/export_window.h"

#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using sibratarvel::test::MeetingWindow;
using sibratarvel::test::readBytes;

namespace {

const std::string kBom = "\xEF\xBB\xBF";

// A meeting whose start list is exported, on the camera page.
struct Exported : MeetingWindow {
    Exported() : MeetingWindow(1) {
        clickFile("Fichier", "meeting.evt");
        click("evtcsv");
        QTRY_VERIFY((window.findChild<sibratarvel::ExportWindow*>("MSSibra") == nullptr));
        exported = status();
        window.findChild<QTabBar*>("tbsOptions")->setCurrentIndex(1);
    }

    std::filesystem::path journalFile() const {
        return tree / "c/Programme/TmpSibra/Journal-2016-06-15.txt";
    }
    QListWidgetItem* line(int row) const {
        return window.findChild<QListWidget*>("Journal")->item(row);
    }
    bool marked(int row) const {
        return line(row)->text().startsWith(QString("✖ ")) &&
               line(row)->background().style() != Qt::NoBrush;
    }
    QString openFailures() const { return window.findChild<QLabel*>("JournalEchecs")->text(); }
    void tick() {
        QMetaObject::invokeMethod(window.findChild<QTimer*>("Timer1"), "timeout",
                                  Qt::DirectConnection);
        // The rest of the pass, in the slices the window runs between its
        // other events once a slice has taken its time.
        auto* slices = window.findChild<QTimer*>("passSlices");
        while (slices->isActive()) {
            QMetaObject::invokeMethod(slices, "timeout", Qt::DirectConnection);
        }
    }
    // A camera file whose title no file name can carry: read, but no LIF file written.
    void dropUnwritable(const std::string& as) {
        std::string bytes =
            readBytes(std::filesystem::path(SIBRATARVEL_SAMPLES) / "camera-star/1S2CAM.cl");
        bytes.replace(bytes.find("100m CAM Serie 2"), 16, "100m\\CAM Serie 2");
        tree.write("d/Camera/Results/" + as, bytes);
    }

    QString exported;
};

std::string line(const QString& text) {
    return text.toStdString() + "\r\n";
}

} // namespace

class JournalWindowTests : public QObject {
    Q_OBJECT

  private slots:
    void eachExportAndConversionFromAButtonIsJournaled();
    void theAutomaticModeJournalsAFailureOpenUntilItsFileConverts();
    void aJournalThatCannotBeWrittenIsSaidOnTheStatusLine();
    void aWindowOpenedAgainShowsTheDaySoFar();
};

void JournalWindowTests::eachExportAndConversionFromAButtonIsJournaled() {
    Exported meeting;
    QVERIFY2(meeting.exported.contains("(28 lignes, depuis « D:\\Meeting\\Evt\\meeting.evt »)"),
             qPrintable(meeting.exported));
    // A click with no camera file chosen reads nothing and is not journaled.
    meeting.click("cllif");
    QVERIFY(meeting.status().contains("aucun fichier *.cl"));
    QCOMPARE(meeting.entries("Journal"), QStringList({"✔ 12:34:56 " + meeting.exported}));

    meeting.dropCameraFile("camera-star/1S1CAM.cl");
    // No race backup file by that name: written with the camera's names, and a warning.
    meeting.dropCameraFile("camera-star/1S2CAM.cl", "9S9XXX.cl");
    // The other camera's layout: refused.
    meeting.dropCameraFile("camera-trelmora/1S1CAM.cl", "1S1TRE.cl");
    QStringList said;
    for (const char* name : {"1S1CAM.cl", "9S9XXX.cl", "1S1TRE.cl"}) {
        meeting.clickFile("Fichier2", name);
        meeting.click("cllif");
        said << meeting.status();
    }
    QVERIFY2(said[0].startsWith("Fichier LIF écrit : « D:\\Meeting\\Lif\\100M CAM SERIE 1.lif » "
                                "(depuis « D:\\Camera\\Results\\1S1CAM.cl »)"),
             qPrintable(said[0]));
    QVERIFY2(said[1].contains("« D:\\Camera\\Results\\9S9XXX.cl »") &&
                 said[1].contains("attention : pas de fichier de sauvegarde « "
                                  "C:\\Sauvegarde\\Temp9S9XXX »"),
             qPrintable(said[1]));
    QVERIFY2(
        said[2].startsWith("Aucun fichier LIF écrit pour « D:\\Camera\\Results\\1S1TRE.cl » : "),
        qPrintable(said[2]));

    // One line per outcome, in the order they came, each written at once.
    QCOMPARE(readBytes(meeting.journalFile()),
             kBom + line("12:34:56 " + meeting.exported) + line("12:34:56 " + said[0]) +
                 line("12:34:56 ATTENTION " + said[1]) + line("12:34:56 ÉCHEC " + said[2]));
    // The window's list, newest first, each line with its sign.
    QCOMPARE(meeting.entries("Journal"),
             QStringList({"✖ 12:34:56 ÉCHEC " + said[2], "⚠ 12:34:56 ATTENTION " + said[1],
                          "✔ 12:34:56 " + said[0], "✔ 12:34:56 " + meeting.exported}));
    QVERIFY(meeting.marked(0));
    for (int row = 1; row < 4; ++row) {
        QVERIFY(!meeting.marked(row));
    }
    QCOMPARE(meeting.openFailures(), QString("✖ 1 échec en attente"));

    // Failing again is one more marked line, and still one file without its LIF file.
    meeting.click("cllif");
    QCOMPARE(meeting.entries("Journal").size(), 5);
    QVERIFY(meeting.marked(0) && meeting.marked(1));
    QCOMPARE(meeting.openFailures(), QString("✖ 1 échec en attente"));
    // Another file failing is one more.
    meeting.dropCameraFile("camera-trelmora/1S2CAM.cl", "1S2TRE.cl");
    meeting.clickFile("Fichier2", "1S2TRE.cl");
    meeting.click("cllif");
    QCOMPARE(meeting.openFailures(), QString("✖ 2 échecs en attente"));
    // The files still without their LIF file, whether their lines are in view or not.
    QCOMPARE(meeting.window.findChild<QLabel*>("JournalEchecs")->toolTip(),
             QString("D:\\Camera\\Results\\1S1TRE.cl\nD:\\Camera\\Results\\1S2TRE.cl"));
}

void JournalWindowTests::theAutomaticModeJournalsAFailureOpenUntilItsFileConverts() {
    Exported meeting;
    QCOMPARE(meeting.openFailures(), QString("Aucun échec en attente"));
    meeting.dropUnwritable("1S2CAM.cl");
    meeting.dropCameraFile("camera-star/1S1CAM.cl");
    meeting.click("fonctionauto");
    meeting.tick(); // the files have settled
    // The export, the start of the mode, then its two conversions.
    QCOMPARE(meeting.entries("Journal").size(), 4);
    QVERIFY(meeting.line(2)->text().startsWith("● 12:34:56 Mode automatique en marche"));
    QVERIFY(meeting.line(0)->text().startsWith(
        "✖ 12:34:56 ÉCHEC Aucun fichier LIF écrit pour « D:\\Camera\\Results\\1S2CAM.cl » : "));
    QVERIFY(meeting.line(1)->text().startsWith("✔ 12:34:56 Fichier LIF écrit : "));
    QVERIFY(meeting.marked(0));
    QCOMPARE(meeting.openFailures(), QString("✖ 1 échec en attente"));

    // Another file converting leaves the failure open, and the status line moves on.
    meeting.dropCameraFile("camera-star/2F1JUF.cl");
    meeting.tick();
    meeting.tick();
    QVERIFY(meeting.status().contains("2F1JUF.cl"));
    QCOMPARE(meeting.entries("Journal").size(), 5);
    QVERIFY(meeting.marked(1));
    QCOMPARE(meeting.openFailures(), QString("✖ 1 échec en attente"));

    // The camera writes the race again, this time whole: it converts, and the failure is over.
    const auto failed = meeting.camera / "1S2CAM.cl";
    const auto before = std::filesystem::last_write_time(failed);
    meeting.dropCameraFile("camera-star/1S2CAM.cl");
    std::filesystem::last_write_time(failed, before + std::chrono::seconds(2));
    meeting.tick();
    meeting.tick();
    QCOMPARE(meeting.entries("Journal").size(), 6);
    QVERIFY(meeting.line(0)->text().startsWith(
        "✔ 12:34:56 Fichier LIF écrit : « D:\\Meeting\\Lif\\100M CAM SERIE 2.lif » (depuis « "
        "D:\\Camera\\Results\\1S2CAM.cl »)"));
    QVERIFY(meeting.line(2)->text().startsWith("↻ 12:34:56 ÉCHEC "));
    for (int row = 0; row < 6; ++row) {
        QVERIFY(!meeting.marked(row));
    }
    QCOMPARE(meeting.openFailures(), QString("Aucun échec en attente"));

    // The day's file holds the whole story, failure included.
    const std::string journal = readBytes(meeting.journalFile());
    QCOMPARE(std::count(journal.begin(), journal.end(), '\n'), 6);
    QVERIFY(journal.find("\r\n12:34:56 ÉCHEC Aucun fichier LIF écrit pour « "
                         "D:\\Camera\\Results\\1S2CAM.cl » : ") != std::string::npos);
}

void JournalWindowTests::aJournalThatCannotBeWrittenIsSaidOnTheStatusLine() {
    Exported meeting;
    std::filesystem::remove(meeting.journalFile());
    std::filesystem::create_directory(meeting.journalFile());
    meeting.dropCameraFile("camera-star/1S1CAM.cl");
    meeting.clickFile("Fichier2", "1S1CAM.cl");
    meeting.click("cllif");
    const QString status = meeting.status();
    QVERIFY2(status.startsWith("Fichier LIF écrit : "), qPrintable(status));
    QVERIFY2(status.contains(" Journal du jour non écrit : « "
                             "C:\\Programme\\TmpSibra\\Journal-2016-06-15.txt » ("),
             qPrintable(status));
    // The session's list still has it.
    QVERIFY(meeting.line(0)->text().startsWith("✔ 12:34:56 Fichier LIF écrit : "));
}

void JournalWindowTests::aWindowOpenedAgainShowsTheDaySoFar() {
    Exported meeting;
    meeting.dropUnwritable("1S2CAM.cl");
    meeting.dropUnwritable("1S3CAM.cl");
    meeting.dropCameraFile("camera-star/1S1CAM.cl");
    meeting.click("fonctionauto");
    meeting.tick();
    // One failure the camera got over, one still open.
    meeting.dropCameraFile("camera-star/1S2CAM.cl");
    meeting.tick();
    meeting.tick();
    meeting.click("fonctionauto");
    QCOMPARE(meeting.openFailures(), QString("✖ 1 échec en attente"));

    // The program opened again the same day.
    sibratarvel::MainWindow again(meeting.tree.platform());
    QStringList lines;
    const auto* journal = again.findChild<QListWidget*>("Journal");
    for (int row = 0; row < journal->count(); ++row) {
        lines << journal->item(row)->text();
    }
    QCOMPARE(lines, meeting.entries("Journal"));
    QCOMPARE(again.findChild<QLabel*>("JournalEchecs")->text(), QString("✖ 1 échec en attente"));
    QCOMPARE(again.findChild<QLabel*>("JournalEchecs")->toolTip(),
             QString("D:\\Camera\\Results\\1S3CAM.cl"));
    QVERIFY(lines.first().startsWith("● 12:34:56 Mode automatique arrêté par l'opérateur."));

    // A result line of the earlier run opens on the file as it is now.
    auto* listed = again.findChild<QListWidget*>("Journal");
    const auto written = listed->findItems("100M CAM SERIE 1.lif", Qt::MatchContains);
    QCOMPARE(written.size(), 1);
    emit listed->itemActivated(written.first());
    const QString heading = again.findChild<sibratarvel::ResultPreview*>("Apercu")->heading();
    QVERIFY2(heading.startsWith("100m CAM Serie 1\n") &&
                 heading.contains("Ligne d'un lancement précédent"),
             qPrintable(heading));
}

QTEST_MAIN(JournalWindowTests)

#include "journal_window_tests.moc"
