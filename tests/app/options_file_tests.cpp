/*
 * Checks how the options dialog reads its backup folder from the settings file and writes it back.
 * Activation reads the line and offers its fifth field to a callback, here a real folder picker,
 * which answers nothing on success or a RestoreFailure. If the file is missing or cannot be used,
 * the default line is written in its place. Validation writes all the values and reports both a
 * flag and a status text.
 */
#include "app/folder_picker.h"
#include "app/options_file.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;

// Five folders, then an empty sixth field where a full line has the camera style.
const std::string kDefaultLine = ";c:\\;c:\\;c:\\;c:\\;c:\\;;\r\n";

// The dialog's folder picker on a machine whose settings folder lies on C:.
struct OptionsTest : ::testing::Test {
    // The settings folder itself is not created here, so that the first activation meets a machine
    // without one.
    static Platform machine(const TempDir& dir) {
        fs::create_directories(dir / "c/Sauvegarde");
        fs::create_directories(dir / "d/Autre");
        Platform platform;
        platform.settingsFolder = dir / "c/Programme/TmpSibra";
        platform.drives.map("C:", dir / "c");
        platform.drives.map("D:", dir / "d");
        return platform;
    }

    std::optional<std::string> activate() {
        return options.activate([this](const std::string& folder) -> std::optional<RestoreFailure> {
            // Any outcome but shown becomes a failure of the folder step, which makes activation
            // give way to the default line.
            if (picker.openFolder(folder) != FolderPicker::Outcome::shown) {
                return RestoreFailure{RestoreFailure::Step::folder, folder};
            }
            return std::nullopt;
        });
    }

    fs::path file() const { return platform.settingsFolder / "TempDir"; }

    // The order of these members matters: platform is built from dir, and options and picker from
    // platform.
    TempDir dir;
    Platform platform = machine(dir);
    OptionsFile options{platform};
    FolderPicker picker{platform.drives, "", "C:\\Sauvegarde"};
};

TEST_F(OptionsTest, TheFirstActivationWritesTheDefaultLineSilently) {
    EXPECT_EQ(activate(), std::nullopt);
    EXPECT_EQ(readBytes(file()), kDefaultLine);
    // Nothing was there to read, so the picker still shows the folder it was built with; the
    // default line just written is not applied in the same call.
    EXPECT_EQ(picker.folder(), "C:\\Sauvegarde");
    // The next one reads "c:\" from it.
    EXPECT_EQ(activate(), std::nullopt);
    EXPECT_EQ(picker.folder(), "C:\\");
    EXPECT_EQ(readBytes(file()), kDefaultLine);
}

TEST_F(OptionsTest, AFileThatCannotBeUsedGivesWayToTheDefaultLineWithItsReason) {
    struct Case {
        const char* line;
        const char* said;
    };
    // In the first line the four x are no folders and draw no complaint: the fifth field alone is
    // tried. The second line ends before it has a fifth field.
    for (const Case& c : {
             Case{
                 ";x;x;x;x;C:\\Disparu;1;\r\n",
                 "Options : le dossier « C:\\Disparu » de « C:\\Programme\\TmpSibra\\TempDir » est "
                 "introuvable ; réglage par défaut écrit."},
             Case{";x;x;x;\r\n", "Options : « C:\\Programme\\TmpSibra\\TempDir » n'a pas de champ "
                                 "5 ; réglage par défaut écrit."},
         }) {
        dir.write("c/Programme/TmpSibra/TempDir", c.line);
        EXPECT_EQ(activate(), c.said) << c.line;
        EXPECT_EQ(readBytes(file()), kDefaultLine) << c.line;
    }
}

TEST_F(OptionsTest, ADefaultLineThatCannotBeWrittenIsSaid) {
    // With a folder there, the read fails and so does the write of the default line, and one
    // message must carry both reasons.
    fs::create_directories(file() / "inside"); // a folder in the file's place
    const auto said = activate();
    ASSERT_TRUE(said);
    EXPECT_EQ(said->rfind("Options : « C:\\Programme\\TmpSibra\\TempDir » illisible (", 0), 0U)
        << *said;
    EXPECT_NE(said->find(" ; le réglage par défaut ne peut pas être écrit ("), std::string::npos)
        << *said;
}

TEST_F(OptionsTest, ValidationWritesTheWholeLineThatActivationReadsBack) {
    SettingsValues values{{"D:\\Evt", "D:\\Csv", "D:\\Cl", "D:\\Lif", "D:\\Autre"},
                          CameraStyle::Star};
    const auto validated = options.validate(values);
    EXPECT_TRUE(validated.written);
    EXPECT_EQ(validated.status, "Dossier de sauvegarde des courses enregistré : « D:\\Autre ».");
    EXPECT_EQ(readBytes(file()), ";D:\\Evt;D:\\Csv;D:\\Cl;D:\\Lif;D:\\Autre;1;\r\n");
    EXPECT_EQ(activate(), std::nullopt);
    EXPECT_EQ(picker.folder(), "D:\\Autre");

    // Index 4 is field 5, the backup folder. The refusal comes before the file is touched, so the
    // line saved above must still be there.
    values.folders[4] = "D:\\\u2713";
    const auto refused = options.validate(values);
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(refused.status,
              "Options non enregistrées : le dossier « D:\\\u2713 » a un nom que le "
              "fichier de réglages ne sait pas écrire.");
    EXPECT_EQ(readBytes(file()), ";D:\\Evt;D:\\Csv;D:\\Cl;D:\\Lif;D:\\Autre;1;\r\n");

    // The file has to go first, or no folder could be made under its name.
    fs::remove(file());
    fs::create_directories(file() / "inside"); // a folder in the file's place
    values.folders[4] = "D:\\Autre";
    const auto unwritten = options.validate(values);
    EXPECT_FALSE(unwritten.written);
    // The reason in the brackets depends on the system, so the comparison stops before it.
    EXPECT_EQ(unwritten.status.rfind("Options non enregistrées : « "
                                     "C:\\Programme\\TmpSibra\\TempDir » ne peut pas être écrit (",
                                     0),
              0U)
        << unwritten.status;
}

} // namespace
} // namespace sibratarvel
