#include "gui/meeting_window.h"
#include "widgets/result_preview.h"
#include "windows/export_window.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

using sibratarvel::ResultPreview;
using sibratarvel::test::MeetingWindow;
using sibratarvel::test::readBytes;

namespace {

// A meeting whose start list is exported, on the camera page.
struct Exported : MeetingWindow {
    Exported() : MeetingWindow(1) {
        clickFile("Fichier", "meeting.evt");
        click("evtcsv");
        QTRY_VERIFY((window.findChild<sibratarvel::ExportWindow*>("MSSibra") == nullptr));
        window.findChild<QTabBar*>("tbsOptions")->setCurrentIndex(1);
        preview = window.findChild<ResultPreview*>("Apercu");
        journal = window.findChild<QListWidget*>("Journal");
    }

    void convert(const std::string& sample) {
        dropCameraFile(sample);
        clickFile("Fichier2", QString::fromStdString(sample.substr(sample.find('/') + 1)));
        click("cllif");
    }
    // The operator's Enter on a journal line.
    void open(int row) {
        journal->setFocus();
        journal->setCurrentRow(row);
        QTest::keyClick(journal, Qt::Key_Return);
    }
    QStringList row(int at) const {
        QStringList cells;
        for (int column = 0; column < preview->rows()->columnCount(); ++column) {
            cells << preview->rows()->item(at, column)->text();
        }
        return cells;
    }
    bool marked(int at) const {
        return preview->rows()->item(at, 0)->background().style() != Qt::NoBrush;
    }

    ResultPreview* preview;
    QListWidget* journal;
};

const QString kSeries1Header =
    "100m CAM Serie 1\nÉpreuve 1 · tour S · série 1 · vent +1.2 · départ "
    "14:02:10.250\n« D:\\Meeting\\Lif\\100M CAM SERIE 1.lif »";

// The share of the pixels drawn in `area` that are not the background of the rows.
double drawnShare(const QImage& image, const QRect& area, const QColor& background) {
    int drawn = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            drawn += image.pixelColor(x, y) != background ? 1 : 0;
        }
    }
    return static_cast<double>(drawn) / (area.width() * area.height());
}

} // namespace

class ResultPreviewTests : public QObject {
    Q_OBJECT

  private slots:
    void theLatestRaceWrittenIsShownAsTarvelWillReadIt();
    void aBibWithoutItsBackupLineIsMarked();
    void aResultFileChangedOrRemovedSinceIsSaidSo();
    void aJournalLineIsOpenedByTheKeyboard();
    void theKeyboardsLineIsSeenAndTabGoesOn();
};

void ResultPreviewTests::theLatestRaceWrittenIsShownAsTarvelWillReadIt() {
    Exported meeting;
    meeting.convert("camera-star/1S1CAM.cl");
    QCOMPARE(meeting.preview->heading(), kSeries1Header);
    QCOMPARE(meeting.preview->rows()->rowCount(), 4);
    QCOMPARE(meeting.row(0),
             QStringList({"1", "101", "3", "DUPONT", "Théo", "AC LYON", "10.85", ""}));
    QCOMPARE(meeting.row(3).mid(0, 7),
             QStringList({"4", "104", "6", "PETIT", "Noé", "AC EXEMPLE", "11.40"}));
    for (int at = 0; at < 4; ++at) {
        QVERIFY(!meeting.marked(at));
    }
    // The next race written takes its place.
    meeting.convert("camera-star/1S2CAM.cl");
    QVERIFY(meeting.preview->heading().startsWith("100m CAM Serie 2\n"));
}

void ResultPreviewTests::aBibWithoutItsBackupLineIsMarked() {
    Exported meeting;
    // The backup file lost the line of bib 103.
    std::string backup = readBytes(meeting.backup / "Temp1S1CAM");
    const auto line = backup.find("5,103,");
    backup.erase(line, backup.find('\n', line) + 1 - line);
    meeting.tree.write("c/Sauvegarde/Temp1S1CAM", backup);
    meeting.convert("camera-star/1S1CAM.cl");

    QVERIFY2(meeting.preview->heading().contains("⚠ sans athlète dans le fichier de sauvegarde"),
             qPrintable(meeting.preview->heading()));
    QVERIFY(meeting.marked(1));
    QCOMPARE(meeting.row(1)[1], QString("103"));
    QCOMPARE(meeting.row(1)[7], QString("⚠ dossard absent de la sauvegarde : noms de la caméra"));
    for (int at : {0, 2, 3}) {
        QVERIFY(!meeting.marked(at));
    }
}

void ResultPreviewTests::aResultFileChangedOrRemovedSinceIsSaidSo() {
    Exported meeting;
    meeting.convert("camera-star/1S1CAM.cl");
    meeting.convert("camera-star/1S2CAM.cl");
    const auto series1 = meeting.lif / "100M CAM SERIE 1.lif";
    // Someone edits the file by hand: the preview shows what TARVEL will read, and says so.
    meeting.tree.write("d/Meeting/Lif/100M CAM SERIE 1.lif",
                       readBytes(series1) + "5,999,8,AJOUT,Main,,12.00,\r\n");
    meeting.open(1);
    QVERIFY2(meeting.preview->heading().startsWith(kSeries1Header + "\n✖ Ce fichier a changé"),
             qPrintable(meeting.preview->heading()));
    QCOMPARE(meeting.preview->rows()->rowCount(), 5);
    // Unchanged, it says nothing more than the file.
    meeting.open(0);
    QVERIFY(meeting.preview->heading().endsWith("« D:\\Meeting\\Lif\\100M CAM SERIE 2.lif »"));

    std::filesystem::remove(series1);
    meeting.open(1);
    QVERIFY2(meeting.preview->heading().contains("✖ Ce fichier LIF ne peut plus être lu"),
             qPrintable(meeting.preview->heading()));
    QCOMPARE(meeting.preview->rows()->rowCount(), 0);
}

void ResultPreviewTests::aJournalLineIsOpenedByTheKeyboard() {
    Exported meeting;
    meeting.convert("camera-star/1S1CAM.cl");
    meeting.convert("camera-star/1S2CAM.cl");
    // Tab from the manual button reaches the journal.
    auto* cllif = meeting.window.findChild<QWidget*>("cllif");
    cllif->setFocus();
    for (int presses = 0; presses < 30 && !meeting.journal->hasFocus(); ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QVERIFY(meeting.journal->hasFocus());

    // An older race, opened, stays in view while later ones are written.
    meeting.open(1);
    QVERIFY2(meeting.preview->heading().startsWith("100m CAM Serie 1\n"),
             qPrintable(meeting.entries("Journal").join('\n')));
    meeting.convert("camera-star/2F1JUF.cl");
    QVERIFY(meeting.preview->heading().startsWith("100m CAM Serie 1\n"));
    const QString older = "Course plus ancienne que la dernière écrite, qui n'est plus suivie : "
                          "F5 pour revenir à la dernière.";
    QVERIFY(meeting.preview->heading().endsWith(older));
    // F5, wherever the focus is in the window, shows the newest again.
    QTest::keyClick(meeting.journal, Qt::Key_F5);
    QVERIFY2(!meeting.preview->heading().contains(older), qPrintable(meeting.preview->heading()));
    QVERIFY(!meeting.preview->heading().startsWith("100m CAM Serie 1\n"));
    meeting.open(1);
    QVERIFY(meeting.preview->heading().endsWith(older));
    // The newest, opened, is followed again.
    meeting.open(0);
    const QString newest = meeting.preview->heading();
    meeting.convert("camera-star/1SF1CAM.cl");
    QVERIFY(meeting.preview->heading() != newest);
    QVERIFY(meeting.preview->rows()->rowCount() > 0);

    // A line that wrote nothing says so.
    meeting.open(meeting.journal->count() - 1);
    QVERIFY2(meeting.preview->heading().startsWith("Aucun fichier LIF écrit par cette ligne"),
             qPrintable(meeting.preview->heading()));
}

void ResultPreviewTests::theKeyboardsLineIsSeenAndTabGoesOn() {
    Exported meeting;
    meeting.convert("camera-star/1S1CAM.cl");
    auto* rows = meeting.preview->rows();
    // White on black, the line in hand stands out from the others: its place
    // cell is drawn over, the others show their figure alone.
    const auto inHand = [rows](int row) {
        const QImage drawn = rows->viewport()->grab().toImage();
        const QColor background = rows->palette().color(QPalette::Base);
        for (int at = 0; at < rows->rowCount(); ++at) {
            const QRect place = rows->visualRect(rows->model()->index(at, 0));
            const double share = drawnShare(drawn, place.adjusted(2, 2, -2, -2), background);
            if ((at == row) != (share > 0.5) || (at != row && share > 0.2)) {
                qWarning("line %d drawn at %.2f", at + 1, share);
                return false;
            }
        }
        return true;
    };
    // Tab from the journal enters the rows, on the first line; the arrows go
    // from line to line.
    meeting.journal->setFocus();
    QTest::keyClick(meeting.journal, Qt::Key_Tab);
    QVERIFY(rows->hasFocus());
    QCOMPARE(rows->currentRow(), 0);
    QVERIFY(inHand(0));
    QTest::keyClick(rows, Qt::Key_Down);
    QCOMPARE(rows->currentRow(), 1);
    QVERIFY(inHand(1));
    // Ctrl with an arrow moves the line in hand too, never away from what is shown.
    QTest::keyClick(rows, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(rows->currentRow(), 2);
    QVERIFY(inHand(2));
    // The next race written, the line in hand keeps its place in it.
    meeting.convert("camera-star/1S2CAM.cl");
    rows->setFocus();
    QVERIFY(meeting.preview->heading().startsWith("100m CAM Serie 2\n"));
    QCOMPARE(rows->currentRow(), 2);
    QVERIFY(inHand(2));

    // Tab leaves the rows for the next control outside the preview.
    QTest::keyClick(rows, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != nullptr);
    QVERIFY(!meeting.preview->isAncestorOf(QApplication::focusWidget()));
}

QTEST_MAIN(ResultPreviewTests)

#include "result_preview_tests.moc"
