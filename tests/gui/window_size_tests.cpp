#include "results/lif_file_reader.h"
#include "support/temp_dir.h"
#include "support/window_tree.h"
#include "widgets/result_preview.h"
#include "windows/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>

using sibratarvel::MainWindow;
using sibratarvel::ResultPreview;
using sibratarvel::WrittenResult;
using sibratarvel::test::readBytes;
using sibratarvel::test::WindowTree;

namespace {

// How many rows of a race the preview shows at least, on each screen tried:
// its size in device pixels and its scaling in percent.
struct ScreenRows {
    QSize pixels;
    int scale;
    int rows;
};
constexpr ScreenRows kRowsInView[] = {
    {{1024, 768}, 100, 12}, {{1366, 768}, 125, 12}, {{1920, 1080}, 200, 8}};

} // namespace

// Run once per screen (size and scaling) by the offscreen platform's screen file.
class WindowSizeTests : public QObject {
    Q_OBJECT

  private slots:
    void theWindowFitsTheScreenWithEveryControlInView();
    void thePreviewShowsARaceWithItsPlacesNamesAndTimes_data();
    void thePreviewShowsARaceWithItsPlacesNamesAndTimes();
};

void WindowSizeTests::theWindowFitsTheScreenWithEveryControlInView() {
    WindowTree tree;
    MainWindow window(tree.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect screen = window.screen()->availableGeometry();
    qInfo("screen %dx%d, window %dx%d", screen.width(), screen.height(), window.width(),
          window.height());
    QVERIFY2(screen.contains(window.frameGeometry()), "the window is larger than the screen");
    // A title bar and borders still fit.
    QVERIFY(window.height() + 30 <= screen.height());
    QVERIFY(window.minimumSize() != window.maximumSize());

    QList<QWidget*> controls;
    for (auto* button : window.findChildren<QAbstractButton*>()) {
        controls << button;
    }
    for (const char* name : {"EtatAuto", "Heure", "StyleCamera", "Statut", "JournalEchecs",
                             "Journal", "Apercu", "NomFic", "Fcsv", "credit"}) {
        controls << window.findChild<QWidget*>(name);
    }
    for (auto* control : controls) {
        QVERIFY(control != nullptr);
        if (!control->isVisibleTo(&window)) {
            continue; // on the other page, or never shown
        }
        const QRect inWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
        QVERIFY2(window.rect().contains(inWindow) && !control->visibleRegion().isEmpty(),
                 qPrintable(control->objectName()));
        QVERIFY2(control->height() >= control->minimumSizeHint().height() ||
                     control->minimumSizeHint().height() <= 0,
                 qPrintable(control->objectName() + " is squeezed"));
        // A wrapping label's lines need the height its width asks for.
        const auto* label = qobject_cast<QLabel*>(control);
        QVERIFY2(label == nullptr || !label->wordWrap() ||
                     label->height() >= label->heightForWidth(label->width()),
                 qPrintable(control->objectName() + " cuts its lines"));
    }
    // Both pages' tabs whole, never behind scroll arrows.
    auto* tabs = window.findChild<QTabBar*>("tbsOptions");
    for (int i = 0; i < tabs->count(); ++i) {
        QVERIFY2(tabs->rect().contains(tabs->tabRect(i)), qPrintable(tabs->tabText(i)));
    }
}

void WindowSizeTests::thePreviewShowsARaceWithItsPlacesNamesAndTimes_data() {
    QTest::addColumn<bool>("unmatched");
    QTest::newRow("every bib in the backup") << false;
    // Its row marked, its remark in a column of its own, the conversion's warning above.
    QTest::newRow("a bib missing from the backup") << true;
}

void WindowSizeTests::thePreviewShowsARaceWithItsPlacesNamesAndTimes() {
    QFETCH(bool, unmatched);
    WindowTree tree;
    // A final of twelve, two clubs far longer than the room they get.
    const auto race =
        readBytes(std::filesystem::path(SIBRATARVEL_TEST_DATA) / "preview/twelve-runners.lif");
    tree.write("d/Meeting/Lif/100M CAM FINALE.lif", race);
    MainWindow window(tree.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* preview = window.findChild<ResultPreview*>("Apercu");
    WrittenResult written{
        "D:\\Meeting\\Lif\\100M CAM FINALE.lif", sibratarvel::lifContentHash(race), {}, {}};
    if (unmatched) {
        written.warnings = {"sans athlète dans le fichier de sauvegarde « C:\\Programme\\Sauvegarde"
                            "\\Temp1F1CAM », noms de la caméra gardés : dossard 110."};
        written.unmatched = {{"110", "2"}};
    }
    const sibratarvel::Platform platform = tree.platform();
    sibratarvel::RacePreview model(platform.drives);
    model.open(written, true);
    preview->show(model);
    QTest::qWait(0);
    auto* rows = preview->rows();
    QCOMPARE(rows->rowCount(), 12);

    const QScreen* screen = window.screen();
    const qreal ratio = screen->devicePixelRatio();
    const QSize pixels(qRound(screen->size().width() * ratio),
                       qRound(screen->size().height() * ratio));
    const auto* wanted =
        std::find_if(std::begin(kRowsInView), std::end(kRowsInView), [&](const ScreenRows& tried) {
            return tried.pixels == pixels && tried.scale == qRound(ratio * 100);
        });
    QVERIFY2(wanted != std::end(kRowsInView), "a screen not tried here");
    const QRect view = rows->viewport()->rect();
    int inView = 0;
    for (int row = 0; row < rows->rowCount(); ++row) {
        inView += view.contains(rows->visualRect(rows->model()->index(row, 0))) ? 1 : 0;
    }
    qInfo("%d rows of %d px in view", inView, rows->rowHeight(0));
    // A warning above the rows takes the room of as many rows as it has lines.
    QVERIFY2(unmatched || inView >= wanted->rows, qPrintable(QString::number(inView)));
    // A remark never pushes the rows under a scroll bar.
    QVERIFY(!rows->horizontalScrollBar()->isVisible());

    // Place, name and time whole; the club is cut and whole in its tool tip.
    for (const char* title : {"Place", "Nom", "Temps"}) {
        int column = 0;
        while (rows->horizontalHeaderItem(column)->text() != title) {
            ++column;
        }
        const int left = rows->columnViewportPosition(column);
        QVERIFY2(left >= 0 && left + rows->columnWidth(column) <= view.width(), title);
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QString text = rows->item(row, column)->text();
            QVERIFY2(rows->fontMetrics().horizontalAdvance(text) < rows->columnWidth(column),
                     qPrintable(text));
        }
    }
    const auto* club = rows->item(0, 5);
    QCOMPARE(rows->horizontalHeaderItem(5)->text(), QString("Club"));
    QVERIFY(rows->fontMetrics().horizontalAdvance(club->text()) > rows->columnWidth(5));
    QCOMPARE(club->toolTip(), club->text());
    QVERIFY(club->text().startsWith("ASSOCIATION SPORTIVE DES CHEMINOTS"));
    if (unmatched) {
        const auto* remark = rows->item(4, 7);
        QVERIFY(remark->text().startsWith("⚠ dossard absent de la sauvegarde"));
        QCOMPARE(remark->toolTip(), remark->text());
    }
}

QTEST_MAIN(WindowSizeTests)

#include "window_size_tests.moc"
