#pragma once

#include "support/window_tree.h"
#include "windows/main_window.h"

#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>

class QListWidget;

namespace sibratarvel::test {

// A meeting machine and its window: the sample event file in D:\Meeting\Evt,
// the start list to D:\Camera\Startlist, camera files read from
// D:\Camera\Results, LIF files to D:\Meeting\Lif, backup files in
// C:\Sauvegarde, all restored from the saved settings line.
struct MeetingWindow {
    explicit MeetingWindow(int cameraStyle);

    // Copies a sample camera file ("camera-star/1S1CAM.cl") into the camera
    // folder, under its own name or `as`.
    void dropCameraFile(const std::string& sample, const std::string& as = {}) const;

    // The operator's click on a button or on the entry `name` of a list.
    void click(const char* button);
    void clickFile(const char* list, const QString& name);

    QString status();
    QStringList entries(const char* list);

    WindowTree tree;
    std::filesystem::path evt, startlist, camera, lif, backup;
    MainWindow window;
};

// Runs sibratarvel-cli; its exit status.
int runCli(const QStringList& arguments);

// The names of a folder's files and the bytes of each, to compare two folders whole.
std::string folderContent(const std::filesystem::path& folder);

} // namespace sibratarvel::test
