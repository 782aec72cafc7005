/*
 * Runs the main window against a stand-alone folder tree and checks what it shows and what it
 * saves. A test prepares folders and, where it needs one, the settings file on a WindowTree, then
 * builds MainWindow, which reads the settings while it is constructed, so the tree must be
 * complete by then. The helpers find widgets by object name; clicks and keys drive the window, and
 * the end of the program is seen through the ended signal and the bytes left in the settings file.
 * Tree paths such as d/Meeting/Evt appear in the window as D:\Meeting\Evt. The tree is declared
 * before its window, so it is destroyed after it.
 */
#include "support/window_tree.h"
#include "widgets/pickers/drive_list.h"
#include "widgets/pickers/file_list.h"
#include "widgets/pickers/folder_list.h"
#include "widgets/status_line.h"
#include "windows/main_window.h"
#include "windows/options_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>

using sibratarvel::DriveList;
using sibratarvel::FileList;
using sibratarvel::FolderList;
using sibratarvel::MainWindow;
using sibratarvel::OptionsDialog;
using sibratarvel::StatusLine;
using sibratarvel::test::child;
using sibratarvel::test::readBytes;
using sibratarvel::test::WindowTree;

namespace {

// Also reads the status line "Statut", which serves as a QLabel here and is fetched as a
// StatusLine only where its layout is tested.
QString text(QObject& parent, const char* label) {
    return child<QLabel>(parent, label)->text();
}

// The name may belong to a folder list or a file list. findChild gives null when no FolderList has
// that name, and the FileList lookup then takes over, so one loop can go through lists of both
// kinds.
QString path(QObject& parent, const char* list) {
    if (auto* folders = parent.findChild<FolderList*>(list)) {
        return folders->path();
    }
    return child<FileList>(parent, list)->path();
}

// Compares the full state because isChecked() is also true for a partially checked box, which must
// not pass for checked here.
bool starChecked(MainWindow& window) {
    return child<QCheckBox>(window, "StarFormat")->checkState() == Qt::Checked;
}

// The folders of a saved settings line, each made on the tree.
struct SavedFolders {
    // Built for its effect on the tree; the object keeps nothing. It has to come before the
    // window, which looks for these folders as it applies the settings line.
    explicit SavedFolders(const WindowTree& tree) {
        for (const char* folder : {"d/Meeting/Evt", "d/Camera/Startlist", "d/Camera/Results",
                                   "d/Meeting/Lif", "c/Sauvegarde"}) {
            tree.folder(folder);
        }
    }
    // Fields 1 to 5 of a settings line, each after a semicolon. It stops behind the fifth folder's
    // semicolon so that a test can append field 6: adding "1;\r\n" gives a full line with the Star
    // box checked.
    static constexpr const char* line = ";D:\\Meeting\\Evt;D:\\Camera\\Startlist;D:"
                                        "\\Camera\\Results;D:\\Meeting\\Lif;C:\\Sauvegarde;";
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the test of the same name, which then runs once per row. A new test must be declared among these
// slots to be run.
class WindowTests : public QObject {
    Q_OBJECT

  private slots:
    void startsWithoutSettingsCentredOnTheFirstPage();
    void startRestoresAFullSettingsLine();
    void savedFoldersEqualToTheWorkingFolderFillTheLabels();
    void cameraStyleField_data();
    void cameraStyleField();
    void aVanishedFolderLeavesOnlyItsOwnListsBehind();
    void damagedSettingsFilesAreSurvived_data();
    void damagedSettingsFilesAreSurvived();
    void everyLineIsAppliedInTurn();
    void firstQuitWithoutTmpSibraOnlyCreatesTheFolder();
    void quitSavesDriveRootsAndEveryStateButUncheckedAsOne();
    void aSettingsFileThatCannotBeWrittenKeepsTheWindowOnce();
    void aFolderCp1252CannotHoldIsNotSaved();
    void closingSavesAndEnds();
    void escapeIsTheQuitButton();
    void escapeClosesAnOpenDriveListAndNothingElse();
    void ctrlTabSwitchesPages_data();
    void ctrlTabSwitchesPages();
    void versionBoxClosesWithEitherButton_data();
    void versionBoxClosesWithEitherButton();
    void captionsAndToolTips();
    void statusLineKeepsItsHeightAndItsPathsWhole();
};

// The state with no settings file: default page, default camera, lists on the working folder, and
// nothing created on disk by merely starting.
void WindowTests::startsWithoutSettingsCentredOnTheFirstPage() {
    WindowTree tree;
    MainWindow window(tree.platform());

    // Centred, with room kept for the frame the window manager adds.
    const QRect screen = window.screen()->availableGeometry();
    // Measured before show(). QRect::right() and bottom() are the last pixel inside, for screen
    // and window alike, so the one-pixel offset cancels: on a screen from 0 to 1919, a window 800
    // wide at x 560 ends at 1359, leaving 560 on both sides.
    const int left = window.x() - screen.x();
    const int right = screen.right() - window.geometry().right();
    const int top = window.y() - screen.y();
    const int bottom = screen.bottom() - window.geometry().bottom();
    QVERIFY2(left >= 0 && right >= 0 && std::abs(left - right) <= 16,
             qPrintable(QString("%1 %2").arg(left).arg(right)));
    QVERIFY2(top >= 0 && bottom >= 0 && std::abs(top - bottom) <= 40,
             qPrintable(QString("%1 %2").arg(top).arg(bottom)));
    window.show();
    QCOMPARE(child<QTabBar>(window, "tbsOptions")->currentIndex(), 0);
    // Looked at only after show(), since isVisible() is false for every child of a window not yet
    // shown. The page not in use is hidden, disabled and also moved out to the left, and all three
    // are checked.
    auto* first = child<QWidget>(window, "picOptions(0)");
    auto* second = child<QWidget>(window, "picOptions(1)");
    QVERIFY(first->isVisible() && first->isEnabled());
    QCOMPARE(first->x(), 14);
    QVERIFY(!second->isVisible() && !second->isEnabled());
    QCOMPARE(second->x(), -1333);

    QVERIFY(!child<QCheckBox>(window, "StarFormat")->isChecked());
    QCOMPARE(text(window, "StyleCamera"), QString("StartList pour Caméra Trelmora"));
    auto* timer = child<QTimer>(window, "Timer1");
    QVERIFY(!timer->isActive());
    QCOMPARE(timer->interval(), 4000);
    // Lists and labels differ at a first start: the lists already stand on the working folder,
    // while the labels stay empty because no saved folder has been applied.
    for (const char* list :
         {"Repertoire", "Fichier", "Dircsv", "Repertoire2", "Fichier2", "Dirlif", "Filelif"}) {
        QCOMPARE(path(window, list), QString("C:\\Travail"));
    }
    for (const char* label : {"NomFic", "Fcsv", "NomFic2", "NomFic3", "Flif", "Heure"}) {
        QVERIFY2(text(window, label).isEmpty(), label);
    }
    // Every path on screen in Windows form, the settings file's too.
    QCOMPARE(
        text(window, "Statut"),
        QString("Aucun réglage enregistré (« C:\\Programme\\TmpSibra\\TempDir.ini » absent) : les "
                "listes montrent le dossier de travail."));
    // Nothing is written until the program ends.
    QVERIFY(!std::filesystem::exists(tree / "c/Programme/TmpSibra"));
    QVERIFY(!std::filesystem::exists(tree / "c/TmpSibra"));
}

// Follows each of the six fields to the widgets it sets: 1 to the .evt lists, 2 to Dircsv, 3 to
// the .cl lists, 4 to Dirlif, 5 to the options dialog and 6 to the camera box.
void WindowTests::startRestoresAFullSettingsLine() {
    WindowTree tree;
    SavedFolders folders(tree);
    tree.write("d/Meeting/Evt/meeting.evt", "");
    tree.write("c/Programme/TmpSibra/TempDir.ini", std::string(SavedFolders::line) + "1;\r\n");
    MainWindow window(tree.platform());

    QCOMPARE(path(window, "Fichier"), QString("D:\\Meeting\\Evt"));
    QCOMPARE(path(window, "Repertoire"), QString("D:\\Meeting\\Evt"));
    QCOMPARE(child<DriveList>(window, "Unite")->drive(), QString("D:"));
    // The one empty file written above is listed, so the list was really read from the restored
    // folder and did not just take its path.
    QCOMPARE(child<FileList>(window, "Fichier")->count(), 1);
    // NomFic, NomFic2 and Flif end in a backslash, whereas Fcsv shows the bare folder. The
    // comparisons are exact, so this difference is part of what is kept.
    QCOMPARE(text(window, "NomFic"), QString("D:\\Meeting\\Evt\\"));
    QCOMPARE(path(window, "Dircsv"), QString("D:\\Camera\\Startlist"));
    QCOMPARE(text(window, "Fcsv"), QString("D:\\Camera\\Startlist"));
    QCOMPARE(path(window, "Fichier2"), QString("D:\\Camera\\Results"));
    QCOMPARE(child<DriveList>(window, "Unite2")->drive(), QString("D:"));
    QCOMPARE(text(window, "NomFic2"), QString("D:\\Camera\\Results\\"));
    QCOMPARE(path(window, "Dirlif"), QString("D:\\Meeting\\Lif"));
    QCOMPARE(text(window, "Flif"), QString("D:\\Meeting\\Lif\\"));
    QVERIFY(starChecked(window));
    // The leading space belongs to the expected Star caption; the Trelmora caption has none.
    QCOMPARE(text(window, "StyleCamera"), QString(" StartList pour Caméra KVT STAR"));

    // The options dialog exists, hidden, on field 5.
    auto* dialog = window.findChild<OptionsDialog*>("Form2");
    QVERIFY(dialog != nullptr);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->TmpDir->path(), QString("C:\\Sauvegarde"));
    QCOMPARE(dialog->TempName->text(), QString("C:\\Sauvegarde"));
    QVERIFY(text(window, "Statut").isEmpty());
}

// Guards against filling the labels only when a list changes its path. Here each saved folder
// equals the one the list already has, so no path changes, yet the labels must still be filled.
void WindowTests::savedFoldersEqualToTheWorkingFolderFillTheLabels() {
    WindowTree tree;
    tree.write("c/Programme/TmpSibra/TempDir.ini",
               ";C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;0;\r\n");
    MainWindow window(tree.platform());
    // The lists stood on the working folder already; the labels show it all the same.
    QCOMPARE(text(window, "NomFic"), QString("C:\\Travail\\"));
    QCOMPARE(text(window, "Fcsv"), QString("C:\\Travail"));
    QCOMPARE(text(window, "NomFic2"), QString("C:\\Travail\\"));
    QCOMPARE(text(window, "Flif"), QString("C:\\Travail\\"));
    QCOMPARE(window.form2()->TempName->text(), QString("C:\\Travail"));
    QVERIFY(text(window, "Statut").isEmpty());
}

// Field 6 against the box state and whether the status line complains. 0, 1 and 2 are accepted
// without a message, 2 giving an unchecked box. Empty, non-numeric and out-of-range values leave
// the box as it started, unchecked, and are reported.
void WindowTests::cameraStyleField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("reported");
    QTest::newRow("1 checks") << "1" << true << false;
    QTest::newRow("0 unchecks") << "0" << false << false;
    QTest::newRow("2 becomes unchecked") << "2" << false << false;
    QTest::newRow("empty leaves it") << "" << false << true;
    QTest::newRow("not a number") << "x" << false << true;
    QTest::newRow("out of range") << "3" << false << true;
}

void WindowTests::cameraStyleField() {
    QFETCH(QString, field);
    QFETCH(bool, checked);
    QFETCH(bool, reported);
    WindowTree tree;
    SavedFolders folders(tree);
    tree.write("c/Programme/TmpSibra/TempDir.ini",
               std::string(SavedFolders::line) + field.toStdString() + ";\r\n");
    MainWindow window(tree.platform());

    QCOMPARE(starChecked(window), checked);
    // starChecked() cannot tell unchecked from partially checked. This comparison can, which
    // matters for the row with 2, where the box must end fully unchecked.
    QCOMPARE(child<QCheckBox>(window, "StarFormat")->checkState(),
             checked ? Qt::Checked : Qt::Unchecked);
    QCOMPARE(text(window, "StyleCamera"), checked ? QString(" StartList pour Caméra KVT STAR")
                                                  : QString("StartList pour Caméra Trelmora"));
    // The five folders are applied whatever field 6 holds.
    QCOMPARE(path(window, "Dirlif"), QString("D:\\Meeting\\Lif"));
    // Works both ways: a bad field must be named in the status line, and a good one must not be.
    QCOMPARE(text(window, "Statut").contains("champ 6"), reported);
}

// Only field 4 points to a missing folder. The fields around it must still apply, so one failure
// may not end the reading of the line.
void WindowTests::aVanishedFolderLeavesOnlyItsOwnListsBehind() {
    WindowTree tree;
    SavedFolders folders(tree);
    std::filesystem::remove(tree / "d/Meeting/Lif");
    tree.write("c/Programme/TmpSibra/TempDir.ini", std::string(SavedFolders::line) + "1;\r\n");
    MainWindow window(tree.platform());

    // Its lists stay where they started; its label names the folder awaited.
    QCOMPARE(path(window, "Dirlif"), QString("C:\\Travail"));
    QCOMPARE(text(window, "Flif"), QString("D:\\Meeting\\Lif\\"));
    // The fields before and after it were applied.
    QCOMPARE(path(window, "Repertoire2"), QString("D:\\Camera\\Results"));
    QCOMPARE(window.form2()->TmpDir->path(), QString("C:\\Sauvegarde"));
    QVERIFY(starChecked(window));
}

void WindowTests::damagedSettingsFilesAreSurvived_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The seed is fixed, so every run gets the same bytes and a failure can be repeated. The
    // unsigned product wraps modulo 2^32, and the top byte is taken because the low bits of such a
    // generator repeat quickly. The first step gives 3554416254, whose top byte is 211.
    QByteArray random(4096, '\0');
    quint32 seed = 12345;
    for (auto& byte : random) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 24);
    }
    QTest::newRow("random bytes") << random;
    QTest::newRow("100 kB line") << (";D:\\" + QByteArray(100 * 1024, 'x') + ";\r\n");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("only semicolons") << QByteArray(";;;;;;;\r\n");
    // The hex escape ends at the "i", which is no hex digit, so the name holds the single byte 1
    // between "Trav" and "il".
    QTest::newRow("a folder with a control character") << QByteArray(";C:\\Trav\x01il;\r\n");
}

void WindowTests::damagedSettingsFilesAreSurvived() {
    QFETCH(QByteArray, bytes);
    WindowTree tree;
    tree.write("c/Programme/TmpSibra/TempDir.ini", bytes.toStdString());
    MainWindow window(tree.platform());
    QCOMPARE(path(window, "Repertoire"), QString("C:\\Travail"));
    QVERIFY(!starChecked(window));
    // A bad folder name may not be quoted in full: the 100 kB row would otherwise put over 100000
    // characters on the status line.
    QVERIFY(text(window, "Statut").size() < 400);

    // The damaged file is replaced by a sound line at the end.
    QSignalSpy ended(&window, &MainWindow::ended);
    // One click is enough because TmpSibra already exists, holding the damaged file. The bytes
    // compared next are the defaults, so nothing of the damaged content is carried over.
    QTest::mouseClick(child<QPushButton>(window, "cmdCancel"), Qt::LeftButton);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(readBytes(tree.mainSettings()),
             std::string(";C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;0;\r\n"));
}

void WindowTests::everyLineIsAppliedInTurn() {
    WindowTree tree;
    SavedFolders folders(tree);
    tree.write("c/Programme/TmpSibra/TempDir.ini",
               std::string(SavedFolders::line) + "1;\r\n;C:\\;C:\\;C:\\;C:\\;C:\\;0;\r\n");
    MainWindow window(tree.platform());
    QCOMPARE(path(window, "Fichier"), QString("C:\\"));
    QCOMPARE(text(window, "NomFic"), QString("C:\\"));
    QVERIFY(!starChecked(window));
}

// Quitting takes two clicks when the folder is missing: the first creates it, explains itself and
// keeps the window open, the second writes the file and ends. Closing the window behaves
// differently, as closingSavesAndEnds shows.
void WindowTests::firstQuitWithoutTmpSibraOnlyCreatesTheFolder() {
    WindowTree tree;
    MainWindow window(tree.platform());
    window.show();
    QSignalSpy ended(&window, &MainWindow::ended);
    auto* quit = child<QPushButton>(window, "cmdCancel");

    QTest::mouseClick(quit, Qt::LeftButton);
    QCOMPARE(ended.count(), 0);
    QVERIFY(window.isVisible());
    QVERIFY(std::filesystem::is_directory(tree / "c/Programme/TmpSibra"));
    QVERIFY(!std::filesystem::exists(tree.mainSettings()));
    QCOMPARE(text(window, "Statut"),
             QString("Dossier « C:\\Programme\\TmpSibra » créé : cliquer de nouveau sur « Sortir » "
                     "pour enregistrer les réglages et quitter."));

    QTest::mouseClick(quit, Qt::LeftButton);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!window.isVisible());
    QCOMPARE(readBytes(tree.mainSettings()),
             std::string(";C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;0;\r\n"));
}

// Fields 1 and 3 are drive roots and must be saved with their backslash, since on Windows "D:"
// alone means the current folder of that drive. The 2 in field 6 loads as unchecked, so the box is
// checked by hand and the saved field becomes 1.
void WindowTests::quitSavesDriveRootsAndEveryStateButUncheckedAsOne() {
    WindowTree tree;
    SavedFolders folders(tree);
    tree.write("c/Programme/TmpSibra/TempDir.ini",
               ";D:\\;D:\\Camera\\Startlist;C:\\;D:\\Meeting\\Lif;C:\\Sauvegarde;2;\r\n");
    MainWindow window(tree.platform());
    child<QCheckBox>(window, "StarFormat")->setCheckState(Qt::Checked);
    // The automatic mode is off before the file is written.
    auto* timer = child<QTimer>(window, "Timer1");
    // Started directly rather than through the fonctionauto button, so the quit must stop the
    // timer itself however it came to run.
    timer->start();
    QTest::mouseClick(child<QPushButton>(window, "cmdCancel"), Qt::LeftButton);
    QVERIFY(!timer->isActive());
    QCOMPARE(
        readBytes(tree.mainSettings()),
        std::string(";D:\\;D:\\Camera\\Startlist;C:\\;D:\\Meeting\\Lif;C:\\Sauvegarde;1;\r\n"));
}

// The first failed save keeps the window open so that the message can be read; the second click
// ends the program even though the settings are still unsaved. The text is compared only up to the
// bracket, leaving the reason inside it open.
void WindowTests::aSettingsFileThatCannotBeWrittenKeepsTheWindowOnce() {
    WindowTree tree;
    // A folder in the way of TempDir.ini: TmpSibra exists, the file cannot be written.
    tree.folder("c/Programme/TmpSibra/TempDir.ini");
    MainWindow window(tree.platform());
    QSignalSpy ended(&window, &MainWindow::ended);
    auto* quit = child<QPushButton>(window, "cmdCancel");
    QTest::mouseClick(quit, Qt::LeftButton);
    QCOMPARE(ended.count(), 0);
    QVERIFY2(text(window, "Statut")
                 .startsWith("Réglages non enregistrés : « "
                             "C:\\Programme\\TmpSibra\\TempDir.ini » ne peut pas être écrit ("),
             qPrintable(text(window, "Statut")));
    QTest::mouseClick(quit, Qt::LeftButton);
    QCOMPARE(ended.count(), 1);
    QVERIFY(std::filesystem::is_directory(tree.mainSettings()));
}

// Omega has no place in code page 1252. The list accepts the folder, so the refusal comes at
// saving: the window stays, the status line names the folder, and the earlier file keeps its exact
// bytes instead of receiving an altered name.
void WindowTests::aFolderCp1252CannotHoldIsNotSaved() {
    WindowTree tree;
    tree.folder("c/Travail/Ωmega");
    tree.write("c/Programme/TmpSibra/TempDir.ini", ";C:\\;C:\\;C:\\;C:\\;C:\\;0;\r\n");
    MainWindow window(tree.platform());
    QVERIFY(child<FolderList>(window, "Dircsv")->setPath("C:\\Travail\\Ωmega"));
    QSignalSpy ended(&window, &MainWindow::ended);
    QTest::mouseClick(child<QPushButton>(window, "cmdCancel"), Qt::LeftButton);
    QCOMPARE(ended.count(), 0);
    QVERIFY(text(window, "Statut").contains("C:\\Travail\\Ωmega"));
    QCOMPARE(readBytes(tree.mainSettings()), std::string(";C:\\;C:\\;C:\\;C:\\;C:\\;0;\r\n"));
}

void WindowTests::closingSavesAndEnds() {
    WindowTree tree;
    tree.folder("c/Programme/TmpSibra");
    MainWindow window(tree.platform());
    window.show();
    QSignalSpy ended(&window, &MainWindow::ended);
    // close() returns true only if the window accepted the close event, so this also proves that
    // saving did not hold the window back.
    QVERIFY(window.close());
    QCOMPARE(ended.count(), 1);
    QVERIFY(std::filesystem::exists(tree.mainSettings()));

    // Without TmpSibra the close still ends the program, after creating the folder.
    WindowTree bare;
    MainWindow other(bare.platform());
    other.show();
    QSignalSpy otherEnded(&other, &MainWindow::ended);
    // Unlike the first click on the quit button, a close is not held back by the missing folder.
    // It creates the folder but writes no settings file into it.
    QVERIFY(other.close());
    QCOMPARE(otherEnded.count(), 1);
    QVERIFY(std::filesystem::is_directory(bare / "c/Programme/TmpSibra"));
    QVERIFY(!std::filesystem::exists(bare.mainSettings()));
}

// The key goes to a folder list inside the window, so it must reach the quit action from a child
// that has its own key handling. TmpSibra is made beforehand, as otherwise the first quit would
// not end the program.
void WindowTests::escapeIsTheQuitButton() {
    WindowTree tree;
    tree.folder("c/Programme/TmpSibra");
    MainWindow window(tree.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy ended(&window, &MainWindow::ended);
    QTest::keyClick(child<FolderList>(window, "Repertoire"), Qt::Key_Escape);
    QCOMPARE(ended.count(), 1);
}

void WindowTests::escapeClosesAnOpenDriveListAndNothingElse() {
    WindowTree tree;
    tree.folder("c/Programme/TmpSibra");
    MainWindow window(tree.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy ended(&window, &MainWindow::ended);
    auto* drives = child<DriveList>(window, "Unite");
    drives->setFocus();
    // Alt+Down opens the list; Esc goes where the keyboard is, the open list.
    QTest::keyClick(drives, Qt::Key_Down, Qt::AltModifier);
    // Retried while events run, because the popup may appear or go away only after the key call
    // has returned.
    QTRY_VERIFY(drives->view()->isVisible());
    // With no widget given, Qt Test sends the key to whatever holds the keyboard, here the popup.
    // The cast picks the QWidget overload, as a bare nullptr would fit the QWindow one too.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
    QTRY_VERIFY(!drives->view()->isVisible());
    QCOMPARE(ended.count(), 0);
    QVERIFY(window.isVisible());
    QCOMPARE(drives->drive(), QString("C:"));
    QVERIFY(!std::filesystem::exists(tree.mainSettings()));

    // With the list closed, Esc is the quit button again.
    QTest::keyClick(drives, Qt::Key_Escape);
    QCOMPARE(ended.count(), 1);
}

// Only Ctrl+Tab without other modifiers changes the page, and it wraps: 0 goes to 1, and 1 goes to
// 0. The other rows end where they began. Qt reports Tab with Shift as Key_Backtab, hence that key
// in the Shift rows.
void WindowTests::ctrlTabSwitchesPages_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("Ctrl+Tab on tab 1") << 0 << int(Qt::ControlModifier) << int(Qt::Key_Tab) << 1;
    QTest::newRow("Ctrl+Tab on the last tab")
        << 1 << int(Qt::ControlModifier) << int(Qt::Key_Tab) << 0;
    QTest::newRow("Ctrl+Shift+Tab")
        << 0 << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_Backtab) << 0;
    QTest::newRow("Tab alone") << 0 << int(Qt::NoModifier) << int(Qt::Key_Tab) << 0;
    QTest::newRow("Shift+Tab") << 1 << int(Qt::ShiftModifier) << int(Qt::Key_Backtab) << 1;
    QTest::newRow("Ctrl+Alt+Tab") << 0 << int(Qt::ControlModifier | Qt::AltModifier)
                                  << int(Qt::Key_Tab) << 0;
}

void WindowTests::ctrlTabSwitchesPages() {
    QFETCH(int, from);
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(int, to);
    WindowTree tree;
    MainWindow window(tree.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* tabs = child<QTabBar>(window, "tbsOptions");
    tabs->setCurrentIndex(from);
    auto* focused = child<QPushButton>(window, "cmdCancel");
    // The key is sent from a focused button, where Tab would normally move the focus, so the
    // window has to take Ctrl+Tab before that happens.
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(tabs->currentIndex(), to);
    const auto page = QString("picOptions(%1)").arg(to);
    QVERIFY(child<QWidget>(window, page.toUtf8().constData())->isVisible());
    // With two pages, 1 - to is the other one: for to = 1, page 1 must be visible and page 0
    // disabled. The temporary byte array lives until the whole expression ends, so its pointer
    // stays valid during the lookup.
    QVERIFY(!child<QWidget>(window, QString("picOptions(%1)").arg(1 - to).toUtf8().constData())
                 ->isEnabled());
}

void WindowTests::versionBoxClosesWithEitherButton_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("OK") << int(QMessageBox::Ok);
    QTest::newRow("Cancel") << int(QMessageBox::Cancel);
}

void WindowTests::versionBoxClosesWithEitherButton() {
    QFETCH(int, button);
    WindowTree tree;
    MainWindow window(tree.platform());
    window.show();
    const QString status = text(window, "Statut");
    QString seen;
    // Must be queued before the trigger below, which does not return while the box is open; the
    // timer fires inside the box's own event loop. QVERIFY in here leaves only the lambda, but
    // seen then stays empty and the comparison after trigger() fails as well.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        seen = box->windowTitle() + "|" + box->text() + "|" + box->informativeText();
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
        // Closing the box is what lets trigger() return, and each row does it with a different
        // button.
        QTest::mouseClick(box->button(QMessageBox::StandardButton(button)), Qt::LeftButton);
    });
    child<QAction>(window, "mnu_Version")->trigger();
    QCOMPARE(seen, QString("Version Soft SibraTarvel|Version 3.60.00 Juin 2016|SibraTarvel " +
                           QString(SIBRATARVEL_VERSION)));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // Neither button may leave a trace: the status line is as it was before the box opened.
    QCOMPARE(text(window, "Statut"), status);
    QVERIFY(window.isVisible());
}

void WindowTests::captionsAndToolTips() {
    WindowTree tree;
    MainWindow window(tree.platform());
    QCOMPARE(window.objectName(), QString("frmOptions"));
    QCOMPARE(window.windowTitle(), QString("Programme de Conversion TARVEL -> SIBRA"));
    auto* tabs = child<QTabBar>(window, "tbsOptions");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QString("Fichier TARVEL -> SIBRA"));
    QCOMPARE(tabs->tabToolTip(0), QString("Définir les options du Fichier *.evt et Startlist.csv"));
    QCOMPARE(tabs->tabText(1), QString("Fichier SIBRA -> TARVEL"));
    QCOMPARE(tabs->tabToolTip(1), QString("Définir les options du Fichier *.cl et *.lif"));
    QCOMPARE(child<QMenu>(window, "mnu_Fichier")->title(), QString("&Fichier"));
    QCOMPARE(child<QAction>(window, "mnu_Options")->text(), QString("&Options"));
    QCOMPARE(child<QAction>(window, "mnu_Version")->text(), QString("&Version"));
    // The ampersands mark the keyboard mnemonics and are part of text(). An empty string here also
    // matches a tooltip that was never set, since QString treats null and empty as equal.
    const struct {
        const char* name;
        const char* caption;
        const char* toolTip;
    } buttons[] = {
        {"cmdCancel", "&Sortir", "Fermeture du Programme"},
        {"fonctionauto", "&Marche", "Enclenche la Fonction Auto pour les *.cl et *.lif"},
        {"evtcsv", "&Conv. evt -> csv", ""},
        {"cllif", "&Conv. cl -> lif", ""},
    };
    for (const auto& b : buttons) {
        QCOMPARE(child<QPushButton>(window, b.name)->text(), QString(b.caption));
        QCOMPARE(child<QPushButton>(window, b.name)->toolTip(), QString(b.toolTip));
    }
    QCOMPARE(child<QCheckBox>(window, "StarFormat")->text(), QString("StartList pour Caméra Star"));
    for (const char* unseen : {"List1", "List2", "List3", "Listlif", "NomFic3"}) {
        // isHidden() rather than !isVisible(): the window is never shown in this test, so every
        // child is invisible, but only those explicitly hidden report isHidden().
        QVERIFY2(child<QWidget>(window, unseen)->isHidden(), unseen);
    }
}

// Checks that a message of any length leaves the layout alone: the status line and the page beside
// it must keep the geometry they had right after show().
void WindowTests::statusLineKeepsItsHeightAndItsPathsWhole() {
    WindowTree tree;
    MainWindow window(tree.platform());
    window.show();
    auto* status = child<StatusLine>(window, "Statut");
    auto* pages = child<QWidget>(window, "picOptions(0)");
    const int height = status->height();
    const QRect pagesPlace = pages->geometry();

    const QString path = "« D:\\Meeting\\Résultats du jour\\100M CAM SERIE 1.lif »";
    // Two quoted paths test the line breaking, and the twenty repeats make the text far too long
    // for the label, so the last line has to be cut.
    const QString longest = "Fichier LIF écrit : " + path + " ; attention : " + path +
                            QString(" ; attention : sans athlète, dossard 17").repeated(20) + ".";
    for (const QString& message : {QString("Court."), longest}) {
        status->say(message);
        // A layout change is only posted as an event, so without this the old geometry would be
        // compared and a growing label would go unnoticed.
        QApplication::processEvents();
        QCOMPARE(status->height(), height);
        QCOMPARE(pages->geometry(), pagesPlace);
        // text() and the tooltip keep the whole message even when the lines drawn are cut, so
        // nothing is lost to someone who hovers over it.
        QCOMPARE(status->text(), message);
        QCOMPARE(status->toolTip(), message);
    }
    // Three lines at most, the last cut with "…"; a path ends a line only after a backslash.
    const QStringList lines = status->shownLines();
    QCOMPARE(lines.size(), StatusLine::kLines);
    QVERIFY(lines.last().endsWith("…"));
    // Counts the quotes still open at the end of each line, carried from line to line. A line
    // ending in "« D:\Meeting\" leaves 1 and passes because of its backslash; once the closing
    // quote comes, the count is 0 and the line may end anywhere. The last line is left out, as the
    // cut may fall inside a path.
    int open = 0;
    for (const auto& line : lines.mid(0, lines.size() - 1)) {
        open += static_cast<int>(line.count("«") - line.count("»"));
        QVERIFY2(open == 0 || line.endsWith('\\'), qPrintable(lines.join('|')));
    }
    // Joined with nothing between them, the lines must give back the start of the message, so
    // breaking may neither drop a space nor add a character.
    QVERIFY2(lines.join("").startsWith("Fichier LIF écrit : " + path + " ; attention : "),
             qPrintable(lines.join('|')));
}

// Supplies main() with the QApplication that widgets need. The .moc include after it is required
// because a class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_MAIN(WindowTests)

#include "main_window_tests.moc"
