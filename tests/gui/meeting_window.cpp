/*
 * Puts a main window on a prepared folder tree and drives it with mouse clicks on widgets found by
 * object name. The constructor writes the folders, the sample event file and the settings line
 * before the window is made, then shows it; tests add camera files, click, and read status text or
 * list entries back. Two free functions run the command-line program and turn a folder into one
 * string for comparison.
 */
#include "meeting_window.h"

#include "widgets/pickers/file_list.h"

#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <vector>

namespace sibratarvel::test {

namespace {

// The window restores its folders from the settings line before it shows.
const WindowTree& withMeeting(const WindowTree& tree, int cameraStyle) {
    for (const char* folder : {"d/Meeting/Evt", "d/Camera/Startlist", "d/Camera/Results",
                               "d/Meeting/Lif", "c/Sauvegarde"}) {
        tree.folder(folder);
    }
    std::filesystem::copy_file(std::filesystem::path(SIBRATARVEL_SAMPLES) / "meeting.evt",
                               tree / "d/Meeting/Evt/meeting.evt");
    tree.write("c/Programme/TmpSibra/TempDir.ini",
               ";D:\\Meeting\\Evt;D:\\Camera\\Startlist;D:\\Camera\\Results;D:\\Meeting\\Lif;"
               "C:\\Sauvegarde;" +
                   std::to_string(cameraStyle) + ";\r\n");
    return tree;
}

} // namespace

// Members are initialised in the order the header declares them: tree must stay first, since the
// paths and the window use it, and withMeeting fills it just before MainWindow is constructed.
MeetingWindow::MeetingWindow(int cameraStyle)
    : evt(tree / "d/Meeting/Evt"), startlist(tree / "d/Camera/Startlist"),
      camera(tree / "d/Camera/Results"), lif(tree / "d/Meeting/Lif"), backup(tree / "c/Sauvegarde"),
      window(withMeeting(tree, cameraStyle).platform()) {
    window.show();
}

void MeetingWindow::dropCameraFile(const std::string& sample, const std::string& as) const {
    const std::filesystem::path from = std::filesystem::path(SIBRATARVEL_SAMPLES) / sample;
    // The sample's subfolder is dropped: "camera-star/1S1CAM.cl" lands as 1S1CAM.cl and replaces a
    // file of that name.
    std::filesystem::copy_file(from, camera / (as.empty() ? from.filename().string() : as),
                               std::filesystem::copy_options::overwrite_existing);
}

void MeetingWindow::click(const char* button) {
    auto* found = window.findChild<QPushButton*>(button);
    QVERIFY2(found != nullptr, button);
    QTest::mouseClick(found, Qt::LeftButton);
}

void MeetingWindow::clickFile(const char* list, const QString& name) {
    auto* files = window.findChild<FileList*>(list);
    QVERIFY2(files != nullptr, list);
    // The refresh lets a file dropped since the list's last reading be found.
    files->refresh();
    const auto found = files->findItems(name, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(name));
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                      files->visualItemRect(found.first()).center());
}

QString MeetingWindow::status() {
    return window.findChild<QLabel*>("Statut")->text();
}

QStringList MeetingWindow::entries(const char* list) {
    QStringList names;
    const auto* found = window.findChild<QListWidget*>(list);
    for (int i = 0; found != nullptr && i < found->count(); ++i) {
        names << found->item(i)->text();
    }
    return names;
}

int runCli(const QStringList& arguments) {
    QProcess cli;
    cli.start(SIBRATARVEL_CLI, arguments);
    // A program that fails to start, crashes or runs past 30 seconds gives -1.
    if (!cli.waitForFinished(30000)) {
        return -1;
    }
    return cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
}

std::string folderContent(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    // directory_iterator promises no order, so without the sort equal folders could yield
    // different strings.
    std::sort(files.begin(), files.end());
    std::string content;
    for (const auto& file : files) {
        content += "== " + file.filename().string() + "\n" + readBytes(file) + "\n";
    }
    return content;
}

} // namespace sibratarvel::test
