/*
 * Checks that, once Qt's French translations are installed on the application, the two buttons of
 * the version box read OK and Annuler.
 */
#include "helpers/qt_french.h"
#include "support/window_tree.h"
#include "windows/main_window.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using sibratarvel::MainWindow;
using sibratarvel::test::child;
using sibratarvel::test::WindowTree;

class QtFrenchTests : public QObject {
    Q_OBJECT

  private slots:
    void theVersionBoxButtonsReadFrench();
};

void QtFrenchTests::theVersionBoxButtonsReadFrench() {
    QVERIFY2(sibratarvel::installQtFrench(*QApplication::instance()),
             "qtbase_fr.qm missing: scripts/setup.sh installs qt6-translations-l10n");
    WindowTree tree;
    MainWindow window(tree.platform());
    window.show();
    QString buttons;
    // The box runs its own event loop inside trigger(), so this has to be queued beforehand. It
    // fires within that loop, copies the button texts, and rejects the box so that trigger()
    // returns and the comparison can run.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        buttons =
            box->button(QMessageBox::Ok)->text() + "|" + box->button(QMessageBox::Cancel)->text();
        box->reject();
    });
    child<QAction>(window, "mnu_Version")->trigger();
    QCOMPARE(buttons, QString("OK|Annuler"));
}

QTEST_MAIN(QtFrenchTests)

#include "qt_french_tests.moc"
