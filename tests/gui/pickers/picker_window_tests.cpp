/*
 * Drives the main window's drive, folder and file lists with simulated mouse and key input or
 * direct calls, then checks the paths the lists hold and the labels that show them. Each case
 * builds a WindowTree, whose c/ and d/ folders play the drives C: and D:, and gives its platform
 * to a window of its own, so no state passes from case to case. A change enters at a drive list,
 * runs to the folder list of the same chain, then to its file list and label. The tree is declared
 * before the window and therefore outlives it.
 */
#include "support/window_tree.h"
#include "widgets/pickers/drive_list.h"
#include "widgets/pickers/file_list.h"
#include "widgets/pickers/folder_list.h"
#include "windows/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using sibratarvel::DriveList;
using sibratarvel::FileList;
using sibratarvel::FolderList;
using sibratarvel::MainWindow;
using sibratarvel::test::child;
using sibratarvel::test::WindowTree;

namespace {

// Reads the text at the moment of the call, so it has to be called again after every action.
QString label(MainWindow& window, const char* name) {
    return child<QLabel>(window, name)->text();
}

// The operator's single click on an entry of a list.
void click(QListWidget* list, int row) {
    // visualItemRect answers in viewport coordinates, so the click goes to the viewport and not to
    // the list. The row must exist and its page must be the one shown, as in the windows made by
    // Shown.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// A window shown on the page of `tab`, started without settings in C:\Travail.
struct Shown {
    // Only the platform is taken from the tree, so the caller keeps the tree alive as long as this
    // window. The window is shown first and the tab chosen next, which leaves that page's lists
    // ready for mouse and key events.
    explicit Shown(const WindowTree& tree, int tab = 0) : window(tree.platform()) {
        window.show();
        child<QTabBar>(window, "tbsOptions")->setCurrentIndex(tab);
    }
    MainWindow window;
};

} // namespace

class PickerWindowTests : public QObject {
    Q_OBJECT

  private slots:
    void aDriveChangeRunsDownTheChain_data();
    void aDriveChangeRunsDownTheChain();
    void theOperatorsDriveChoiceRunsDownTheChainToo();
    void aDriveThatIsNotReadyIsRefused();
    void aFolderListReturnsToItsFolderOnADrive();
    void evtLabelHoldsTheFolderThenTheClickedFile();
    void driveRootsHoldOneBackslash();
    void clFileNameIsKeptAcrossAFolderChange();
    void aClickOnALifFileKeepsTheFolderInFlif();
    void aSingleClickOnAFolderRereadsTheFiles();
    void doubleClickOrEnterOpensAFolder();
    void aClickOnAnEvtFileStopsTheAutomaticMode();
    void onlyTheLifFolderEmptiesTheWorkLists();
    void fileListsSortIgnoringCaseAndSelectionInCodeIsAClick();
};

// Each row names the widgets of one chain, so the test body below runs once per chain with the
// same checks.
void PickerWindowTests::aDriveChangeRunsDownTheChain_data() {
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QString>("folders");
    QTest::addColumn<QString>("files");
    QTest::addColumn<QString>("label");
    QTest::newRow("evt") << "Unite"
                         << "Repertoire"
                         << "Fichier"
                         << "NomFic";
    QTest::newRow("csv") << "Drivecsv"
                         << "Dircsv"
                         << ""
                         << "Fcsv";
    QTest::newRow("cl") << "Unite2"
                        << "Repertoire2"
                        << "Fichier2"
                        << "NomFic2";
    QTest::newRow("lif") << "Drivelif"
                         << "Dirlif"
                         << "Filelif"
                         << "Flif";
}

void PickerWindowTests::aDriveChangeRunsDownTheChain() {
    QFETCH(QString, drive);
    QFETCH(QString, folders);
    QFETCH(QString, files);
    // This local hides the label() helper, which is why the last check looks the QLabel up itself.
    QFETCH(QString, label);
    WindowTree tree;
    tree.write("d/a.evt", "");
    tree.write("d/a.cl", "");
    tree.write("d/a.lif", "");
    MainWindow window(tree.platform());

    // The window is never shown here: a drive set in code has to run down the chain without any
    // input event.
    QVERIFY(child<DriveList>(window, drive)->setDrive("D:"));
    QCOMPARE(child<FolderList>(window, folders)->path(), QString("D:\\"));
    // A chain whose row names no file list is checked on its folder and label alone.
    if (!files.isEmpty()) {
        QCOMPARE(child<FileList>(window, files)->path(), QString("D:\\"));
        // The root of D: holds a.evt, a.cl and a.lif, and a count of 1 shows that the list kept
        // just the one of its own kind.
        QCOMPARE(child<FileList>(window, files)->count(), 1);
    }
    QCOMPARE(child<QLabel>(window, label)->text(), QString("D:\\"));
}

void PickerWindowTests::theOperatorsDriveChoiceRunsDownTheChainToo() {
    WindowTree tree;
    Shown shown(tree);
    auto* unite = child<DriveList>(shown.window, "Unite");
    unite->setFocus();
    // One step down from C: selects D:, through the same key handling the operator uses.
    QTest::keyClick(unite, Qt::Key_Down);
    QCOMPARE(unite->drive(), QString("D:"));
    QCOMPARE(child<FolderList>(shown.window, "Repertoire")->path(), QString("D:\\"));
    QCOMPARE(label(shown.window, "NomFic"), QString("D:\\"));
}

void PickerWindowTests::aDriveThatIsNotReadyIsRefused() {
    WindowTree tree;
    Shown shown(tree);
    auto* unite = child<DriveList>(shown.window, "Unite");
    unite->setFocus();
    // End jumps to the last entry, the drive E: that the status line names further down. The
    // refusal must put back both the drive held and the text displayed, and leave the folder list
    // untouched.
    QTest::keyClick(unite, Qt::Key_End);
    QCOMPARE(unite->drive(), QString("C:"));
    QCOMPARE(unite->currentText(), QString("C:"));
    QCOMPARE(child<FolderList>(shown.window, "Repertoire")->path(), QString("C:\\Travail"));
    QVERIFY(label(shown.window, "Statut").contains("E:"));
}

void PickerWindowTests::aFolderListReturnsToItsFolderOnADrive() {
    WindowTree tree;
    tree.folder("d/Meeting/Evt");
    MainWindow window(tree.platform());
    auto* unite = child<DriveList>(window, "Unite");
    auto* folders = child<FolderList>(window, "Repertoire");
    // The folder list is sent to D: directly, which makes this its folder there. Choosing D: in
    // the drive list afterwards must keep it and not fall back to the root.
    QVERIFY(folders->setPath("D:\\Meeting\\Evt"));
    QVERIFY(unite->setDrive("D:"));
    QCOMPARE(folders->path(), QString("D:\\Meeting\\Evt"));
    QVERIFY(unite->setDrive("C:"));
    QCOMPARE(folders->path(), QString("C:\\Travail"));
    // A folder gone meanwhile gives way to the drive's root.
    std::filesystem::remove_all(tree / "d/Meeting");
    QVERIFY(unite->setDrive("D:"));
    QCOMPARE(folders->path(), QString("D:\\"));
    QCOMPARE(label(window, "NomFic"), QString("D:\\"));
}

void PickerWindowTests::evtLabelHoldsTheFolderThenTheClickedFile() {
    WindowTree tree;
    tree.write("c/Meeting/b.evt", "");
    tree.write("c/Meeting/a.evt", "");
    Shown shown(tree);
    auto* fichier = child<FileList>(shown.window, "Fichier");
    // The path is tidied before it is shown: the drive letter is put in upper case, the ".." step
    // is resolved, and the label adds a closing backslash, giving C:\Meeting\.
    QVERIFY(child<FolderList>(shown.window, "Repertoire")->setPath("c:\\meeting\\..\\Meeting"));
    QCOMPARE(label(shown.window, "NomFic"), QString("C:\\Meeting\\"));
    // Row 1 is b.evt although it was written first, because the list is sorted by name.
    click(fichier, 1);
    QCOMPARE(label(shown.window, "NomFic"), QString("C:\\Meeting\\b.evt"));
    // A new folder leaves no file chosen.
    QVERIFY(child<FolderList>(shown.window, "Repertoire")->setPath("C:\\Travail"));
    QCOMPARE(label(shown.window, "NomFic"), QString("C:\\Travail\\"));
    QCOMPARE(fichier->selectedName(), QString());
}

void PickerWindowTests::driveRootsHoldOneBackslash() {
    WindowTree tree;
    tree.write("c/x.evt", "");
    tree.write("c/x.cl", "");
    Shown shown(tree);
    QVERIFY(child<FolderList>(shown.window, "Repertoire")->setPath("C:\\"));
    click(child<FileList>(shown.window, "Fichier"), 0);
    QCOMPARE(label(shown.window, "NomFic"), QString("C:\\x.evt"));
    QVERIFY(child<FolderList>(shown.window, "Dircsv")->setPath("C:\\"));
    QCOMPARE(label(shown.window, "Fcsv"), QString("C:\\"));
    QVERIFY(child<FolderList>(shown.window, "Repertoire2")->setPath("C:\\"));
    // Fichier2 belongs to the page of tab 1 while this window shows tab 0, so its row is selected
    // in code and not by a mouse click.
    child<FileList>(shown.window, "Fichier2")->selectRow(0);
    QCOMPARE(label(shown.window, "NomFic2"), QString("C:\\x.cl"));
    QVERIFY(child<FolderList>(shown.window, "Dirlif")->setPath("C:\\"));
    QCOMPARE(label(shown.window, "Flif"), QString("C:\\"));
}

void PickerWindowTests::clFileNameIsKeptAcrossAFolderChange() {
    WindowTree tree;
    tree.write("c/Travail/12S2CAM.cl", "");
    tree.folder("c/Travail/Autre");
    Shown shown(tree, 1);
    // One click fills two labels: NomFic2 takes the full path and NomFic3 the bare name. After the
    // folder change NomFic2 falls back to the folder, while NomFic3 still holds 12S2CAM.cl.
    click(child<FileList>(shown.window, "Fichier2"), 0);
    QCOMPARE(label(shown.window, "NomFic2"), QString("C:\\Travail\\12S2CAM.cl"));
    QCOMPARE(label(shown.window, "NomFic3"), QString("12S2CAM.cl"));
    QVERIFY(child<FolderList>(shown.window, "Repertoire2")->setPath("C:\\Travail\\Autre"));
    QCOMPARE(label(shown.window, "NomFic2"), QString("C:\\Travail\\Autre\\"));
    QCOMPARE(label(shown.window, "NomFic3"), QString("12S2CAM.cl"));
}

void PickerWindowTests::aClickOnALifFileKeepsTheFolderInFlif() {
    WindowTree tree;
    tree.write("c/Travail/100m CAM.lif", "");
    Shown shown(tree, 1);
    // Going to the root and back makes the folder list write Flif before the click. Unlike NomFic,
    // the label must then stay at the folder, without the clicked name.
    QVERIFY(child<FolderList>(shown.window, "Dirlif")->setPath("C:\\"));
    QVERIFY(child<FolderList>(shown.window, "Dirlif")->setPath("C:\\Travail"));
    click(child<FileList>(shown.window, "Filelif"), 0);
    QCOMPARE(label(shown.window, "Flif"), QString("C:\\Travail\\"));
}

void PickerWindowTests::aSingleClickOnAFolderRereadsTheFiles() {
    const struct {
        int tab;
        const char* folders;
        const char* files;
        const char* name;
    } chains[] = {{0, "Repertoire", "Fichier", "new.evt"},
                  {1, "Repertoire2", "Fichier2", "new.cl"}};
    for (const auto& chain : chains) {
        // A new tree and window for each chain, so both start from an empty file list.
        WindowTree tree;
        tree.folder("c/Travail/Sub");
        Shown shown(tree, chain.tab);
        auto* folders = child<FolderList>(shown.window, chain.folders);
        auto* files = child<FileList>(shown.window, chain.files);
        QCOMPARE(files->count(), 0);
        // The file appears behind the window's back, after the list was read, so it can only show
        // up if the click causes a new reading.
        tree.write(std::string("c/Travail/") + chain.name, "");
        // The last row is Sub. A single click selects it without opening it, so the path stays
        // C:\Travail and the files read again are those of that folder.
        click(folders, folders->count() - 1);
        QCOMPARE(folders->path(), QString("C:\\Travail"));
        QCOMPARE(files->count(), 1);
        QCOMPARE(files->item(0)->text(), QString(chain.name));
    }
}

void PickerWindowTests::doubleClickOrEnterOpensAFolder() {
    WindowTree tree;
    tree.folder("c/Travail/Sub");
    Shown shown(tree);
    auto* folders = child<FolderList>(shown.window, "Repertoire");
    // The root, the working folder, then its one sub-folder.
    QCOMPARE(folders->count(), 3);
    // The point stays valid for both clicks because the first one does not change the folder, and
    // so does not refill the list.
    const QPoint sub = folders->visualItemRect(folders->item(2)).center();
    // As a mouse sends it: a click, then the double click.
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, sub);
    QCOMPARE(folders->path(), QString("C:\\Travail"));
    QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, sub);
    QCOMPARE(folders->path(), QString("C:\\Travail\\Sub"));
    QCOMPARE(label(shown.window, "NomFic"), QString("C:\\Travail\\Sub\\"));
    // Row 0 is still the drive's root after Sub was opened, and Enter opens the current row.
    folders->setCurrentRow(0);
    QTest::keyClick(folders, Qt::Key_Return);
    QCOMPARE(folders->path(), QString("C:\\"));
}

void PickerWindowTests::aClickOnAnEvtFileStopsTheAutomaticMode() {
    WindowTree tree;
    tree.write("c/Travail/a.evt", "");
    tree.write("c/Travail/a.cl", "");
    Shown shown(tree);
    auto* timer = child<QTimer>(shown.window, "Timer1");
    auto* button = child<QPushButton>(shown.window, "fonctionauto");
    // Puts the timer, button and clock label by hand into the state of a running automatic mode,
    // without pressing the button. The ampersand marks the shortcut letter and is part of what
    // text() returns.
    const auto running = [&] {
        timer->start();
        button->setText("&Arrêt");
        child<QLabel>(shown.window, "Heure")->setText("12:34:56");
    };

    running();
    // The .cl click comes first and must leave the mode running, so the same running state then
    // serves for the .evt click, which has to stop it.
    child<QTabBar>(shown.window, "tbsOptions")->setCurrentIndex(1);
    click(child<FileList>(shown.window, "Fichier2"), 0);
    QVERIFY(timer->isActive());
    QCOMPARE(button->text(), QString("&Arrêt"));

    child<QTabBar>(shown.window, "tbsOptions")->setCurrentIndex(0);
    click(child<FileList>(shown.window, "Fichier"), 0);
    QVERIFY(!timer->isActive());
    QCOMPARE(button->text(), QString("&Marche"));
    QCOMPARE(label(shown.window, "Heure"), QString("En Attente"));
    QCOMPARE(label(shown.window, "NomFic"), QString("C:\\Travail\\a.evt"));
}

void PickerWindowTests::onlyTheLifFolderEmptiesTheWorkLists() {
    WindowTree tree;
    MainWindow window(tree.platform());
    auto* list2 = child<QListWidget>(window, "List2");
    auto* listlif = child<QListWidget>(window, "Listlif");
    // The entries are planted directly in the lists. Folder and drive changes in the .cl chain
    // must leave them, then one folder change in Dirlif clears both lists.
    list2->addItem("12S2CAM.cl");
    listlif->addItem("100m CAM.lif");
    QVERIFY(child<FolderList>(window, "Repertoire2")->setPath("C:\\"));
    QVERIFY(child<DriveList>(window, "Unite2")->setDrive("D:"));
    QCOMPARE(list2->count(), 1);
    QCOMPARE(listlif->count(), 1);
    QVERIFY(child<FolderList>(window, "Dirlif")->setPath("C:\\"));
    QCOMPARE(list2->count(), 0);
    QCOMPARE(listlif->count(), 0);
}

void PickerWindowTests::fileListsSortIgnoringCaseAndSelectionInCodeIsAClick() {
    WindowTree tree;
    for (const char* name : {"b.cl", "A.CL", "c.txt", ".cache.cl"}) {
        tree.write(std::string("c/Travail/") + name, "");
    }
    MainWindow window(tree.platform());
    auto* files = child<FileList>(window, "Fichier2");
    QCOMPARE(files->pattern(), QString("*.cl"));
    // Two of the four files remain: c.txt does not match the pattern, .cache.cl is left out
    // although it ends in .cl, and A.CL matches in spite of its capitals.
    QCOMPARE(files->count(), 2);
    QCOMPARE(files->item(0)->text(), QString("A.CL"));
    files->selectRow(1);
    QCOMPARE(label(window, "NomFic3"), QString("b.cl"));
    // Re-reading keeps the chosen file and shows the new ones.
    tree.write("c/Travail/a0.cl", "");
    QVERIFY(files->refresh());
    QCOMPARE(files->count(), 3);
    // a0.cl sorts before b.cl and pushes it from row 1 to row 2, so the selection has to be
    // restored by name and not by row number.
    QCOMPARE(files->selectedName(), QString("b.cl"));
}

QTEST_MAIN(PickerWindowTests)
#include "picker_window_tests.moc"
