/*
 * Lays the folders of a window test's machine in a temporary directory and describes them as a
 * Platform whose time and date are fixed.
 */
#include "support/window_tree.h"

namespace sibratarvel::test {

WindowTree::WindowTree() {
    folder("c/Programme");
    folder("c/Travail");
    folder("d");
}

Platform WindowTree::platform() const {
    Platform platform;
    // Only named here: the constructor creates c/Programme, but not TmpSibra below it.
    platform.settingsFolder = dir_ / "c/Programme/TmpSibra";
    platform.workingFolder = dir_ / "c/Travail";
    platform.drives.map("C:", dir_ / "c");
    platform.drives.map("D:", dir_ / "d");
    platform.drives.map("E:", dir_ / "e");
    platform.timeOfDay = [] { return std::string("12:34:56"); };
    platform.today = [] { return std::string("2016-06-15"); };
    return platform;
}

std::filesystem::path WindowTree::folder(std::string_view relative) const {
    const auto path = dir_ / relative;
    std::filesystem::create_directories(path);
    return path;
}

} // namespace sibratarvel::test
