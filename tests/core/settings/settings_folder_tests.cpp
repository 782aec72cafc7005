#include "settings/settings_folder.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

struct SettingsFolderCase {
    const char* name;
    const char* programFolder;
    bool writable;
    const char* expected;
};

class SettingsFolder : public testing::TestWithParam<SettingsFolderCase> {};

TEST_P(SettingsFolder, FollowsWhereTheProgramRunsFrom) {
    const auto& c = GetParam();
    EXPECT_EQ(settingsFolder(c.programFolder, c.writable, "/home/chrono/.config/SibraTarvel"),
              std::filesystem::path(c.expected));
}

constexpr const char* kUserFolder = "/home/chrono/.config/SibraTarvel/TmpSibra";

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFolder,
    testing::Values(
        // A portable copy or the build tree keeps TmpSibra beside itself.
        SettingsFolderCase{"PortableCopy", "/media/usb/SibraTarvel", true,
                           "/media/usb/SibraTarvel/TmpSibra"},
        SettingsFolderCase{"BuildTree", "/home/chrono/src/build/debug/src/gui", true,
                           "/home/chrono/src/build/debug/src/gui/TmpSibra"},
        // A folder the user cannot write.
        SettingsFolderCase{"ReadOnlyFolder", "/srv/programmes/SibraTarvel", false, kUserFolder},
        // A system prefix, even when root could write it.
        SettingsFolderCase{"UsrBinAsRoot", "/usr/bin", true, kUserFolder},
        SettingsFolderCase{"UsrLocalBin", "/usr/local/bin", true, kUserFolder},
        SettingsFolderCase{"Opt", "/opt/sibratarvel/bin", true, kUserFolder},
        SettingsFolderCase{"UsrBinReadOnly", "/usr/bin", false, kUserFolder},
        SettingsFolderCase{"UnnormalisedUsr", "/home/../usr/./bin", true, kUserFolder},
        // Only whole folder names make a prefix.
        SettingsFolderCase{"LooksLikeUsr", "/usr2/bin", true, "/usr2/bin/TmpSibra"},
        SettingsFolderCase{"UsrBelowHome", "/home/chrono/usr/bin", true,
                           "/home/chrono/usr/bin/TmpSibra"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DialogSettingsFile, LivesWhereTheSystemAlwaysKeptIt) {
    Platform platform;
    platform.settingsFolder = "/home/chrono/.config/SibraTarvel/TmpSibra";
    platform.drives.map("C:", "/mnt/c");
#ifdef _WIN32
    EXPECT_EQ(dialogSettingsFile(platform), platform.drives.toHost("c:\\TmpSibra\\TempDir"));
#else
    // Drive C: is the root of the file system here: not at its root, beside the main file.
    EXPECT_EQ(dialogSettingsFile(platform),
              std::filesystem::path("/home/chrono/.config/SibraTarvel/TmpSibra/TempDir"));
#endif
}

} // namespace
} // namespace sibratarvel
