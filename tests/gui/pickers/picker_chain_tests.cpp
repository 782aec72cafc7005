/*
 * Exercises a picker chain, in which a drive list feeds a folder list, which feeds an optional
 * file list and a label. Changes are made through the lists' own setters, through simulated clicks
 * and keys, or through restore, and the tests then compare the paths, the label and the signals.
 * Much of the checking concerns order: the chain must have updated its lists and label before it
 * signals, and a restore sets the lists in a sequence that depends on the setup. Refused drives
 * and missing folders must leave the chain where it was.
 */
#include "support/window_tree.h"
#include "widgets/pickers/drive_list.h"
#include "widgets/pickers/file_list.h"
#include "widgets/pickers/folder_list.h"
#include "widgets/pickers/picker_chain.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using sibratarvel::DriveList;
using sibratarvel::FileList;
using sibratarvel::FolderList;
using sibratarvel::PickerChain;
using sibratarvel::test::WindowTree;

// QFETCH and addColumn need these enums known to the meta-type system, and the macro must stand
// outside any namespace.
Q_DECLARE_METATYPE(PickerChain::Label)
Q_DECLARE_METATYPE(PickerChain::Restore)

namespace {

PickerChain::Setup setup(PickerChain::Label shows, bool rereadFiles = false,
                         PickerChain::Restore restore = PickerChain::Restore::givenDrive) {
    // A label that shows only the folder goes with a chain that has no file list, so files() is
    // null in those tests and has to be checked before use.
    const bool withFiles = shows != PickerChain::Label::folder;
    return {.kind = {"*.x", shows},
            .drive = "drive",
            .folder = "folder",
            .label = "label",
            .files = withFiles ? "files" : nullptr,
            .rereadFiles = rereadFiles,
            .restore = restore};
}

// One chain alone in its frame, on the tree's drives, started in C:\Travail.
struct Chain {
    // The platform must be declared before the frame and the chain. It is then built first and
    // destroyed last, so the drive map outlives the lists that hold it.
    Chain(const WindowTree& tree, const PickerChain::Setup& setup)
        : platform(tree.platform()),
          chain(new PickerChain(platform.drives, "C:\\Travail", setup, &frame)) {
        chain->fillFrame();
        frame.resize(400, 300);
    }

    QString label() const { return chain->label()->text(); }

    sibratarvel::Platform platform; // the lists hold its drive map
    QGroupBox frame;
    PickerChain* chain;
};

// The operator's single click on an entry of a list.
void click(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {}) {
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself. The row must exist, and the callers show the frame first so that it has a place
    // on screen.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualItemRect(list->item(row)).center());
}

} // namespace

// Each slot ending in _data supplies the rows for the slot of the same name, which runs once per
// row. Trees and chains are local to a test, so no row sees the files or folders of another.
class PickerChainTests : public QObject {
    Q_OBJECT

  private slots:
    void theLabelFollowsTheFolderAndTheFiles_data();
    void theLabelFollowsTheFolderAndTheFiles();
    void aDriveChangeRunsDownTheChain();
    void anOpenedFolderThatVanishedIsReported();
    void aSingleClickOnAFolderRereadsOnlyIncomingFiles_data();
    void aSingleClickOnAFolderRereadsOnlyIncomingFiles();
    void restoreSetsTheListsInTheirOrder_data();
    void restoreSetsTheListsInTheirOrder();
    void restoreStopsAtAFolderThatIsGone();
    void fillFrameLaysTheChainOut();
};

void PickerChainTests::theLabelFollowsTheFolderAndTheFiles_data() {
    QTest::addColumn<PickerChain::Label>("shows");
    QTest::addColumn<QString>("afterFolder");
    QTest::addColumn<QString>("afterClick");
    // The last column stays empty because this chain has no file list and its test returns before
    // any click.
    QTest::newRow("folder") << PickerChain::Label::folder << "C:\\Meeting"
                            << "";
    QTest::newRow("folder text") << PickerChain::Label::folderText << "C:\\Meeting\\"
                                 << "C:\\Meeting\\";
    QTest::newRow("clicked file") << PickerChain::Label::clickedFile << "C:\\Meeting\\"
                                  << "C:\\Meeting\\b.x";
}

void PickerChainTests::theLabelFollowsTheFolderAndTheFiles() {
    QFETCH(PickerChain::Label, shows);
    QFETCH(QString, afterFolder);
    QFETCH(QString, afterClick);
    WindowTree tree;
    tree.write("c/Meeting/a.x", "");
    tree.write("c/Meeting/b.x", "");
    Chain chain(tree, setup(shows));
    QCOMPARE(chain.chain->folder()->path(), QString("C:\\Travail"));
    QVERIFY(chain.label().isEmpty());

    // Each signal comes once the chain has followed the change.
    QStringList seen;
    // The entry records the file list's path and the label at the moment of the signal, so a
    // signal sent too early would leave the old values in the text.
    connect(chain.chain, &PickerChain::folderChanged, this, [&](const QString& path) {
        auto* files = chain.chain->files();
        seen << "folder " + path + " " + (files ? files->path() : QString()) + " " + chain.label();
    });
    connect(chain.chain, &PickerChain::fileClicked, this,
            [&](const QString& name) { seen << "file " + name + " " + chain.label(); });
    // The lower-case drive and the trailing "\." are there to be normalised: lists, signal and
    // label must all say C:\Meeting.
    QVERIFY(chain.chain->folder()->setPath("c:\\Meeting\\."));
    QCOMPARE(chain.label(), afterFolder);
    auto* files = chain.chain->files();
    // For the "folder text" row this reads "folder C:\Meeting C:\Meeting C:\Meeting\". Without a
    // file list the middle path is empty, which leaves two spaces in a row.
    QCOMPARE(seen, QStringList({"folder C:\\Meeting " + (files ? QString("C:\\Meeting") : "") +
                                " " + afterFolder}));
    if (files == nullptr) {
        return;
    }
    QCOMPARE(files->path(), QString("C:\\Meeting"));
    QCOMPARE(files->count(), 2);

    chain.frame.show();
    click(files, 1);
    QCOMPARE(chain.label(), afterClick);
    QCOMPARE(seen.last(), "file b.x " + afterClick);
    // A Ctrl click on the chosen file takes the selection away, not the choice.
    click(files, 1, Qt::ControlModifier);
    QCOMPARE(files->selectedName(), QString());
    QCOMPARE(chain.label(), afterClick);
    // One folder change and two clicks: the Ctrl click is signalled too, although it leaves
    // nothing selected.
    QCOMPARE(seen.size(), 3);
    // A new folder leaves no file chosen.
    QVERIFY(chain.chain->folder()->setPath("C:\\Travail"));
    QCOMPARE(chain.label(), QString("C:\\Travail\\"));
}

void PickerChainTests::aDriveChangeRunsDownTheChain() {
    WindowTree tree;
    tree.write("d/a.x", "");
    Chain chain(tree, setup(PickerChain::Label::clickedFile));
    QSignalSpy notReady(chain.chain, &PickerChain::driveNotReady);

    // Only the drive is set; the folder list and then the file list must follow to D:\, where a.x
    // is the single match.
    QVERIFY(chain.chain->drive()->setDrive("d:"));
    QCOMPARE(chain.chain->folder()->path(), QString("D:\\"));
    QCOMPARE(chain.chain->files()->path(), QString("D:\\"));
    QCOMPARE(chain.chain->files()->count(), 1);
    QCOMPARE(chain.label(), QString("D:\\"));

    // The drive that is not ready, chosen by the operator: the chain stays where it was.
    chain.frame.show();
    auto* drive = chain.chain->drive();
    drive->setFocus();
    // The End key picks the last entry, E:, which is not ready. The drive list must return to D:
    // and the signal must carry the refused drive.
    QTest::keyClick(drive, Qt::Key_End);
    QCOMPARE(drive->drive(), QString("D:"));
    QCOMPARE(chain.chain->folder()->path(), QString("D:\\"));
    QCOMPARE(notReady.count(), 1);
    QCOMPARE(notReady.first().first().toString(), QString("E:"));
}

void PickerChainTests::anOpenedFolderThatVanishedIsReported() {
    WindowTree tree;
    tree.folder("c/Travail/Sub");
    Chain chain(tree, setup(PickerChain::Label::folder));
    QSignalSpy unreadable(chain.chain, &PickerChain::folderUnreadable);
    chain.frame.show();
    // The folder goes only after the list has read it, so its entry is still there to be opened.
    std::filesystem::remove(tree / "c/Travail/Sub");
    auto* folders = chain.chain->folder();
    // Sub is the last row. Its position is taken once, so both mouse events hit the same point.
    const QPoint sub = folders->visualItemRect(folders->item(folders->count() - 1)).center();
    // As a mouse sends it: a click, then the double click.
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, sub);
    QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, sub);
    // Click and double click together must give one report, not two.
    QCOMPARE(unreadable.count(), 1);
    QCOMPARE(unreadable.first().first().toString(), QString("C:\\Travail\\Sub"));
    QCOMPARE(folders->path(), QString("C:\\Travail"));
}

void PickerChainTests::aSingleClickOnAFolderRereadsOnlyIncomingFiles_data() {
    QTest::addColumn<bool>("rereadFiles");
    QTest::newRow("files from outside") << true;
    QTest::newRow("files of its own") << false;
}

void PickerChainTests::aSingleClickOnAFolderRereadsOnlyIncomingFiles() {
    QFETCH(bool, rereadFiles);
    WindowTree tree;
    Chain chain(tree, setup(PickerChain::Label::clickedFile, rereadFiles));
    chain.frame.show();
    // The file list was read before this file existed, so new.x shows up only if the click causes
    // a second reading.
    tree.write("c/Travail/new.x", "");
    auto* folders = chain.chain->folder();
    // A single click selects a folder without opening it, so the path stays C:\Travail whichever
    // way rereadFiles is set.
    click(folders, folders->count() - 1);
    QCOMPARE(folders->path(), QString("C:\\Travail"));
    QCOMPARE(chain.chain->files()->count(), rereadFiles ? 1 : 0);
}

void PickerChainTests::restoreSetsTheListsInTheirOrder_data() {
    QTest::addColumn<PickerChain::Label>("shows");
    QTest::addColumn<PickerChain::Restore>("restore");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("saved");
    // The last column tells which list savedFolder() reads once the two differ: the file list,
    // left in C:\Autre, for this row, and the folder list, left in C:\Travail, for the next two.
    QTest::newRow("files, folder, given drive")
        << PickerChain::Label::folderText << PickerChain::Restore::givenDrive
        << QStringList({"files", "folder", "drive"}) << "C:\\Autre";
    QTest::newRow("folder and its drive")
        << PickerChain::Label::clickedFile << PickerChain::Restore::reportedDrive
        << QStringList({"files following the folder", "folder", "drive"}) << "C:\\Travail";
    QTest::newRow("no file list") << PickerChain::Label::folder << PickerChain::Restore::givenDrive
                                  << QStringList({"folder", "drive"}) << "C:\\Travail";
}

void PickerChainTests::restoreSetsTheListsInTheirOrder() {
    QFETCH(PickerChain::Label, shows);
    QFETCH(PickerChain::Restore, restore);
    QFETCH(QStringList, order);
    QFETCH(QString, saved);
    WindowTree tree;
    tree.folder("d/Meeting/Evt");
    tree.folder("c/Autre");
    // The chain starts in C:\Travail and the restore goes to drive D:, so every list has to change
    // and signal, which makes the order visible.
    Chain chain(tree, setup(shows, false, restore));
    auto* files = chain.chain->files();
    QStringList seen;
    // These connections are on the lists themselves, not on the chain, to catch each step of a
    // restore.
    connect(chain.chain->drive(), &DriveList::driveChanged, this, [&] { seen << "drive"; });
    connect(chain.chain->folder(), &FolderList::pathChanged, this, [&] { seen << "folder"; });
    if (files != nullptr) {
        // The chain's own reaction to the folder list comes before this test's.
        connect(files, &FileList::pathChanged, this, [&](const QString& path) {
            // In the first row the file list moves while the folder list is still in C:\Travail,
            // which gives "files". In the second the folder list has already reached
            // D:\Meeting\Evt and the chain pulls the file list after it, which gives the longer
            // text.
            seen << (chain.chain->folder()->path() == path ? "files following the folder"
                                                           : "files");
        });
    }

    // restore returns a failure, or nothing when it succeeds, hence the negation. The path holds a
    // ".." and lower-case letters that must be gone from the lists afterwards.
    QVERIFY(!chain.chain->restore("d:\\meeting\\..\\Meeting\\Evt"));
    QCOMPARE(seen, order);
    QCOMPARE(chain.chain->drive()->drive(), QString("D:"));
    QCOMPARE(chain.chain->folder()->path(), QString("D:\\Meeting\\Evt"));
    QCOMPARE(chain.chain->savedFolder(), QString("D:\\Meeting\\Evt"));

    // The settings line keeps the list a restore sets first, should the two ever part.
    QVERIFY(chain.chain->folder()->setPath("C:\\Travail"));
    if (files != nullptr) {
        // This must follow the folder change, which takes the file list along to C:\Travail; only
        // then can the two lists be set apart.
        QVERIFY(files->setPath("C:\\Autre"));
    }
    QCOMPARE(chain.chain->savedFolder(), saved);
}

void PickerChainTests::restoreStopsAtAFolderThatIsGone() {
    WindowTree tree;
    Chain chain(tree, setup(PickerChain::Label::clickedFile, true));
    QSignalSpy folderChanged(chain.chain, &PickerChain::folderChanged);
    // A missing folder, a drive that is not ready, a text that is no path, and an empty text. All
    // four must fail at the folder step and give back the text as it was passed in.
    const struct {
        const char* folder;
        const char* refused;
    } cases[] = {{"D:\\Disparu", "D:\\Disparu"},
                 {"E:\\Meeting", "E:\\Meeting"},
                 {"pas un dossier", "pas un dossier"},
                 {"", ""}};
    for (const auto& c : cases) {
        const auto failure = chain.chain->restore(c.folder);
        QVERIFY2(failure.has_value(), c.folder);
        QCOMPARE(failure->step, sibratarvel::RestoreFailure::Step::folder);
        QCOMPARE(failure->place, std::string(c.refused));
    }
    // After four refusals the chain has signalled nothing and still stands on its starting drive
    // and folder, with the label never filled.
    QCOMPARE(folderChanged.count(), 0);
    QCOMPARE(chain.chain->drive()->drive(), QString("C:"));
    QCOMPARE(chain.chain->files()->path(), QString("C:\\Travail"));
    QVERIFY(chain.label().isEmpty());
}

void PickerChainTests::fillFrameLaysTheChainOut() {
    // The two setups cover the layout with a file list and without one.
    for (const auto shows : {PickerChain::Label::clickedFile, PickerChain::Label::folder}) {
        WindowTree tree;
        Chain chain(tree, setup(shows));
        chain.frame.show();
        // Geometry is settled only once the frame is on screen, so the rectangles are read after
        // the exposure.
        QVERIFY(QTest::qWaitForWindowExposed(&chain.frame));
        const QRect drive = chain.chain->drive()->geometry();
        const QRect folder = chain.chain->folder()->geometry();
        const QRect label = chain.chain->label()->geometry();
        // The drive list above the folder list on the left, the label along the bottom.
        QVERIFY(drive.bottom() < folder.top());
        QCOMPARE(drive.left(), folder.left());
        QVERIFY(label.top() > folder.bottom());
        QCOMPARE(label.left(), folder.left());
        // The label must reach beyond the folder list even when no file list stands to its right.
        QVERIFY(label.right() > folder.right());
        QVERIFY(folder.height() > drive.height());
        if (auto* files = chain.chain->files()) {
            // The file list on the right, beside both.
            const QRect list = files->geometry();
            QVERIFY(list.left() > folder.right());
            QCOMPARE(list.top(), drive.top());
            QCOMPARE(list.bottom(), folder.bottom());
            QCOMPARE(label.right(), list.right());
        }
    }
}

// The macro supplies main with a QApplication. The .moc include after it is needed because a class
// with Q_OBJECT is defined in a source file.
QTEST_MAIN(PickerChainTests)
#include "picker_chain_tests.moc"
