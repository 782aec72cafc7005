#include "support/window_tree.h"
#include "windows/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTabBar>
#include <QTest>

using sibratarvel::MainWindow;
using sibratarvel::test::WindowTree;

// Run once per screen (size and scaling) by the offscreen platform's screen file.
class WindowSizeTests : public QObject {
    Q_OBJECT

  private slots:
    void theWindowFitsTheScreenWithEveryControlInView();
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

QTEST_MAIN(WindowSizeTests)

#include "window_size_tests.moc"
