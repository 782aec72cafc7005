#pragma once

#include "settings/platform.h"
#include "support/temp_dir.h"

#include <QObject>
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace sibratarvel::test {

// A machine for a window test: drive C: on folder c/, D: on d/, E: mapped to
// a folder that does not exist (not ready), the settings folder of a program
// run from C:\Programme and the working folder C:\Travail. Never the real C:
// or the user's home.
class WindowTree {
  public:
    WindowTree();

    Platform platform() const;

    // Host path of a folder or file below the tree: "c/Travail", "d/Meeting/Evt".
    std::filesystem::path operator/(std::string_view relative) const { return dir_ / relative; }
    // Creates the folder and returns its host path.
    std::filesystem::path folder(std::string_view relative) const;
    std::filesystem::path write(std::string_view relative, std::string_view bytes) const {
        return dir_.write(relative, bytes);
    }

    std::filesystem::path mainSettings() const { return dir_ / "c/Programme/TmpSibra/TempDir.ini"; }
    std::filesystem::path dialogSettings() const { return dir_ / "c/Programme/TmpSibra/TempDir"; }

  private:
    TempDir dir_;
};

// The control named `name` below `parent`; a missing control ends the test
// run at once, since every later step would only fail less clearly.
template <typename T> T* child(QObject& parent, const QString& name) {
    auto* found = parent.findChild<T*>(name);
    if (found == nullptr) {
        qFatal("no control named %s", qPrintable(name));
    }
    return found;
}

} // namespace sibratarvel::test
