/*
 * Checks the options dialog together with the main window that opens it, by comparing what the
 * widgets show with the exact bytes of two settings files. TempDir belongs to the dialog and is
 * read on activation and written on validation; TempDir.ini belongs to the main window and is
 * written when the program ends. Tests that need an earlier state write it into the tree before
 * the window is made. The dialog's folder feeds field 5 of both lines, so several tests follow one
 * folder from the dialog into the files.
 */
#include "support/window_tree.h"
#include "widgets/pickers/drive_list.h"
#include "widgets/pickers/folder_list.h"
#include "windows/main_window.h"
#include "windows/options_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using sibratarvel::FolderList;
using sibratarvel::MainWindow;
using sibratarvel::OptionsDialog;
using sibratarvel::test::readBytes;
using sibratarvel::test::WindowTree;

namespace {

// Five folder fields holding "c:\" and an empty sixth: the line the dialog writes when its file is
// absent or names a missing folder in field 5.
const std::string kDefaultLine = ";c:\\;c:\\;c:\\;c:\\;c:\\;;\r\n";

// A main window started from a settings line whose field 5 is C:\Sauvegarde.
struct Started {
    // prepare runs inside the initialiser of window, so the folders and the settings line are on
    // disk before MainWindow is constructed.
    explicit Started(const WindowTree& tree) : window(prepare(tree)) { window.show(); }

    static sibratarvel::Platform prepare(const WindowTree& tree) {
        tree.folder("c/Sauvegarde");
        tree.folder("d/Autre");
        // The sixth field sets the StarFormat box: 1 starts it checked, and a line saved after
        // unchecking it ends in 0.
        tree.write("c/Programme/TmpSibra/TempDir.ini",
                   ";C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;C:\\Sauvegarde;1;\r\n");
        return tree.platform();
    }

    // "&Options", then wait until the dialog is the active window.
    OptionsDialog* openOptions() {
        window.findChild<QAction*>("mnu_Options")->trigger();
        auto* dialog = window.findChild<OptionsDialog*>("Form2");
        if (dialog == nullptr || !QTest::qWaitForWindowActive(dialog)) {
            // QVERIFY returns without a value, which a function returning a pointer cannot do, so
            // a dialog that stays inactive ends the whole run here.
            qFatal("the options dialog did not become active");
        }
        return dialog;
    }

    // The operator goes to the main window and comes back to the dialog.
    void backAndForth(OptionsDialog* dialog) {
        // The dialog rereads its file on activation, so it must first lose the focus. Window
        // activation is asynchronous, hence the wait after each step.
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
        dialog->activateWindow();
        QTRY_VERIFY(dialog->isActiveWindow());
    }

    MainWindow window;
};

} // namespace

class OptionsDialogTests : public QObject {
    Q_OBJECT

  private slots:
    void controlsAndCaption();
    void firstUseWritesTheDefaultLineAndKeepsTheFolder();
    void activationRestoresField5AndTheChoiceIsLostWithoutValidation();
    void validationWritesTheFullLineAndHides();
    void aVanishedField5FolderGivesTheDefaultLineAgain();
    void aDriveChangeMovesTheFolderListAndTheName();
    void theCloseBoxDestroysItAndTheNextReaderMakesItAgain();
    void theMainWindowStaysUsable();
    void anInstalledProgramKeepsBothFilesInTheUserFolder();
};

void OptionsDialogTests::controlsAndCaption() {
    WindowTree tree;
    Started started(tree);
    // form2() hands over the dialog without the menu action, so nothing here depends on its
    // activation.
    auto* dialog = started.window.form2();
    QCOMPARE(dialog->windowTitle(), QString("Sauvegarde Fichier StarlistTemp"));
    QCOMPARE(dialog->TmpValide->text(), QString("&Validation"));
    for (const char* name : {"TmpDrive", "TmpDir", "TempName", "TmpValide"}) {
        QVERIFY2(dialog->findChild<QWidget*>(name) != nullptr, name);
    }
}

void OptionsDialogTests::firstUseWritesTheDefaultLineAndKeepsTheFolder() {
    WindowTree tree;
    Started started(tree);
    QVERIFY(!std::filesystem::exists(tree.dialogSettings()));
    auto* dialog = started.openOptions();
    QCOMPARE(readBytes(tree.dialogSettings()), kDefaultLine);
    // Beside the main settings file, never at the root of drive C:.
    QVERIFY(!std::filesystem::exists(tree / "c/TmpSibra"));
    // The default line just written says "c:\", yet the dialog still shows field 5 of the main
    // window's line until it is activated again.
    QCOMPARE(dialog->TmpDir->path(), QString("C:\\Sauvegarde"));
    QCOMPARE(dialog->TempName->text(), QString("C:\\Sauvegarde"));
    // The main settings file is not the dialog's business.
    QCOMPARE(readBytes(tree.mainSettings()),
             std::string(";C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;C:\\Sauvegarde;1;\r\n"));

    // The next activation reads "c:\" from the default line.
    started.backAndForth(dialog);
    QCOMPARE(dialog->TmpDir->path(), QString("C:\\"));
    QCOMPARE(dialog->TempName->text(), QString("C:\\"));
    QCOMPARE(readBytes(tree.dialogSettings()), kDefaultLine);
}

void OptionsDialogTests::activationRestoresField5AndTheChoiceIsLostWithoutValidation() {
    WindowTree tree;
    // The four x fields name no folder and do no harm: the dialog takes only field 5 from this
    // line.
    tree.write("c/Programme/TmpSibra/TempDir", ";x;x;x;x;C:\\Sauvegarde;1;\r\n");
    Started started(tree);
    auto* dialog = started.openOptions();
    QCOMPARE(dialog->TmpDir->path(), QString("C:\\Sauvegarde"));

    QVERIFY(dialog->TmpDir->setPath("D:\\Autre"));
    QCOMPARE(dialog->TempName->text(), QString("D:\\Autre"));
    // D:\Autre was never written to the file, so the next activation puts field 5 back in the
    // drive list, the folder list and the name alike.
    started.backAndForth(dialog);
    QCOMPARE(dialog->TmpDir->path(), QString("C:\\Sauvegarde"));
    QCOMPARE(dialog->TmpDrive->drive(), QString("C:"));
    QCOMPARE(dialog->TempName->text(), QString("C:\\Sauvegarde"));
}

void OptionsDialogTests::validationWritesTheFullLineAndHides() {
    WindowTree tree;
    Started started(tree);
    auto* dialog = started.openOptions();
    QVERIFY(dialog->TmpDir->setPath("D:\\Autre"));
    // The validated line joins both windows: fields 1 to 4 and the box come from the main window,
    // field 5 from the dialog. Unchecking turns the last field from 1 into 0.
    started.window.findChild<QCheckBox*>("StarFormat")->setCheckState(Qt::Unchecked);
    QTest::mouseClick(dialog->TmpValide, Qt::LeftButton);

    QVERIFY(!dialog->isVisible());
    QCOMPARE(readBytes(tree.dialogSettings()),
             std::string(";C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;D:\\Autre;0;\r\n"));
    // Showing it again finds the chosen folder.
    QCOMPARE(started.openOptions(), dialog);
    QCOMPARE(dialog->TmpDir->path(), QString("D:\\Autre"));

    // The chosen folder reaches TempDir.ini when the program ends.
    QTest::mouseClick(started.window.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    QCOMPARE(readBytes(tree.mainSettings()),
             std::string(";C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;D:\\Autre;0;\r\n"));
}

void OptionsDialogTests::aVanishedField5FolderGivesTheDefaultLineAgain() {
    WindowTree tree;
    // C:\Disparu is never created in the tree. The dialog then keeps C:\Sauvegarde from the main
    // window's line, and the status label names the folder that was not found.
    tree.write("c/Programme/TmpSibra/TempDir", ";x;x;x;x;C:\\Disparu;1;\r\n");
    Started started(tree);
    auto* dialog = started.openOptions();
    QCOMPARE(readBytes(tree.dialogSettings()), kDefaultLine);
    QCOMPARE(dialog->TmpDir->path(), QString("C:\\Sauvegarde"));
    QVERIFY(started.window.findChild<QLabel*>("Statut")->text().contains("C:\\Disparu"));
}

void OptionsDialogTests::aDriveChangeMovesTheFolderListAndTheName() {
    WindowTree tree;
    Started started(tree);
    auto* dialog = started.window.form2();
    QVERIFY(dialog->TmpDrive->setDrive("d:"));
    QCOMPARE(dialog->TmpDir->path(), QString("D:\\"));
    QCOMPARE(dialog->TempName->text(), QString("D:\\"));
    // Back on C: the list finds the folder it showed there.
    QVERIFY(dialog->TmpDrive->setDrive("C:"));
    QCOMPARE(dialog->TmpDir->path(), QString("C:\\Sauvegarde"));
    // A drive that is not ready is refused and changes nothing.
    QVERIFY(!dialog->TmpDrive->setDrive("E:"));
    QCOMPARE(dialog->TmpDrive->drive(), QString("C:"));
    QCOMPARE(dialog->TmpDir->path(), QString("C:\\Sauvegarde"));
}

void OptionsDialogTests::theCloseBoxDestroysItAndTheNextReaderMakesItAgain() {
    WindowTree tree;
    Started started(tree);
    // QPointer turns null when the dialog is deleted. That can happen after close() returns, so
    // the check below keeps the event loop running.
    QPointer<OptionsDialog> dialog = started.openOptions();
    QVERIFY(dialog->close());
    QTRY_VERIFY(dialog.isNull());

    // The save at the end reads the backup folder: a new, hidden dialog on the working folder.
    QTest::mouseClick(started.window.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    auto* again = started.window.findChild<OptionsDialog*>("Form2");
    QVERIFY(again != nullptr);
    QVERIFY(!again->isVisible());
    // The name label is empty while field 5 is saved as C:\Travail, so the saved folder does not
    // come from this label.
    QVERIFY(again->TempName->text().isEmpty());
    QCOMPARE(readBytes(tree.mainSettings()),
             std::string(";C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;1;\r\n"));
}

void OptionsDialogTests::theMainWindowStaysUsable() {
    WindowTree tree;
    Started started(tree);
    auto* dialog = started.openOptions();
    // A modal dialog would keep the click on StarFormat below from reaching the main window.
    QVERIFY(!dialog->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    auto* star = started.window.findChild<QCheckBox*>("StarFormat");
    started.window.activateWindow();
    QTRY_VERIFY(started.window.isActiveWindow());
    QTest::mouseClick(star, Qt::LeftButton);
    QVERIFY(!star->isChecked());
    QVERIFY(dialog->isVisible());
}

void OptionsDialogTests::anInstalledProgramKeepsBothFilesInTheUserFolder() {
    WindowTree tree;
    auto platform = tree.platform();
    // Started is not used here, because its prepare writes to c/Programme/TmpSibra, which must not
    // exist at the end. The folder has to be set before the window receives the platform.
    platform.settingsFolder = tree / "home/.config/SibraTarvel/TmpSibra";
    MainWindow window(platform);
    window.show();
    window.findChild<QAction*>("mnu_Options")->trigger();
    auto* dialog = window.findChild<OptionsDialog*>("Form2");
    QVERIFY(dialog != nullptr && QTest::qWaitForWindowActive(dialog));
    QCOMPARE(readBytes(platform.settingsFolder / "TempDir"), kDefaultLine);
    // Written without a word: a new installation has nothing wrong to say.
    QVERIFY2(!window.findChild<QLabel*>("Statut")->text().startsWith("Options"),
             qPrintable(window.findChild<QLabel*>("Statut")->text()));

    QTest::mouseClick(window.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    // With no earlier TempDir.ini, all five folders are saved as the working folder and the last
    // field as 0.
    QCOMPARE(readBytes(platform.settingsFolder / "TempDir.ini"),
             std::string(";C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;0;\r\n"));
    QVERIFY(!std::filesystem::exists(tree / "c/Programme/TmpSibra"));
    QVERIFY(!std::filesystem::exists(tree / "c/TmpSibra"));
}

QTEST_MAIN(OptionsDialogTests)

#include "options_dialog_tests.moc"
