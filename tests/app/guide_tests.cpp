/*
 * Checks how the path of the installed guide follows from the program's bin folder, and what
 * openGuide answers when it tries to show that guide. The fixture lays drive C: on a temporary
 * folder and puts a recording lambda in the place of the platform's viewer. A test prepares the
 * disk and the viewer's answer, calls openGuide, then compares the message returned with the paths
 * recorded. No message means that the guide was opened.
 */
#include "app/guide.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

TEST(GuideFile, LiesInShareBesideTheProgramsBinFolder) {
    EXPECT_EQ(guideFile("/usr/bin"), fs::path("/usr/share/sibratarvel/guide/index.html"));
    EXPECT_EQ(guideFile("/opt/SibraTarvel/bin"),
              fs::path("/opt/SibraTarvel/share/sibratarvel/guide/index.html"));
}

// The guide of a machine whose drive C: is a temporary folder, opened by a
// viewer that records what it was given and answers `opens`.
struct GuideTest : ::testing::Test {
    GuideTest() {
        platform.drives.map("C", dir / "c");
        platform.guide = dir / "c/SibraTarvel/share/sibratarvel/guide/index.html";
        // The lambda captures this and reads opens when it is called, so a test can change the
        // viewer's answer after the fixture is built.
        platform.openDocument = [this](const fs::path& document) {
            opened.push_back(document);
            return opens;
        };
    }

    TempDir dir;
    Platform platform;
    std::vector<fs::path> opened;
    bool opens = true;
};

TEST_F(GuideTest, AnInstalledGuideIsHandedToTheViewer) {
    dir.write("c/SibraTarvel/share/sibratarvel/guide/index.html", "<html></html>");
    EXPECT_EQ(openGuide(platform), std::nullopt);
    EXPECT_EQ(opened, std::vector<fs::path>{platform.guide});
}

TEST_F(GuideTest, WhatKeepsTheGuideFromOpeningIsSaidWithItsPath) {
    enum class Installed { none, folder, file };
    const struct {
        const char* what;
        Installed installed;
        bool opens;
        bool handed; // given to the viewer
        const char* said;
    } cases[] = {
        {"not installed", Installed::none, true, false,
         "Guide introuvable : « C:\\SibraTarvel\\share\\sibratarvel\\guide\\index.html » (il est "
         "installé avec le programme)."},
        {"a folder in its place", Installed::folder, true, false, "Guide introuvable : "},
        {"refused by the viewer", Installed::file, false, true,
         "Le guide « C:\\SibraTarvel\\share\\sibratarvel\\guide\\index.html » n'a pas pu être "
         "ouvert."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the file or folder left by the case before would decide this one.
        fs::remove_all(dir / "c");
        if (c.installed == Installed::file) {
            dir.write("c/SibraTarvel/share/sibratarvel/guide/index.html", "<html></html>");
        } else if (c.installed == Installed::folder) {
            fs::create_directories(platform.guide);
        }
        opens = c.opens;
        opened.clear();
        const auto said = openGuide(platform);
        ASSERT_TRUE(said.has_value());
        // rfind from position 0 matches at the start of the message or not at all, so a case may
        // give just its beginning.
        EXPECT_EQ(said->rfind(c.said, 0), 0U) << *said;
        EXPECT_EQ(opened.size(), c.handed ? 1U : 0U);
    }
}

} // namespace
} // namespace sibratarvel
