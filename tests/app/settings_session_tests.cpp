/*
 * Checks how a session loads the settings file into the window's folder pickers and how it writes
 * the meeting back when the program ends. Loading takes each line field by field: a callback tries
 * the folder in its picker, another takes the camera style, and folders not found are kept in
 * awaited. The text returned tells what was not restored, and no text means that all went well.
 * Saving has two ways, at quit and at close, which differ in whether the operator is asked to
 * click again. Both sides share one fake machine made of temporary folders.
 */
#include "app/folder_picker.h"
#include "app/settings_session.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;

// A machine whose settings folder lies on C:, with a meeting on D: and a
// drive E: that is not ready; five pickers as the window has them.
struct Machine {
    // E: is mapped to a folder that is never created, which makes it a drive that is not ready.
    // The settings folder is left out too, because some tests need it missing; settings() creates
    // it when a file is wanted.
    static Platform machine(const TempDir& dir) {
        for (const char* folder : {"c/Travail", "c/Sauvegarde", "d/Meeting/Evt", "d/Meeting/Csv",
                                   "d/Camera", "d/Meeting/Lif"}) {
            fs::create_directories(dir / folder);
        }
        Platform platform;
        platform.settingsFolder = dir / "c/Programme/TmpSibra";
        platform.workingFolder = dir / "c/Travail";
        platform.drives.map("C:", dir / "c");
        platform.drives.map("D:", dir / "d");
        platform.drives.map("E:", dir / "absent");
        return platform;
    }

    void settings(std::string_view bytes) const {
        fs::create_directories(platform.settingsFolder);
        dir.write("c/Programme/TmpSibra/TempDir.ini", bytes);
    }

    // Loads through the pickers as the views do; what the status line says.
    std::optional<std::string> load() {
        // The session lives for one load; what it restores stays in the pickers, style and
        // awaited, where the tests look.
        const SettingsSession session(platform, meeting);
        return session.load(
            [this](std::size_t field, const std::string& folder) -> std::optional<RestoreFailure> {
                // Noted before the picker is tried, so restored lists the fields offered, also
                // those that were refused.
                restored.push_back(field);
                // Fields count from 1 as in the messages, the array from 0: field 4, the LIF
                // folder, is pickers[3].
                if (pickers[field - 1].openFolder(folder) != FolderPicker::Outcome::shown) {
                    return RestoreFailure{RestoreFailure::Step::folder, folder};
                }
                return std::nullopt;
            },
            [this](CameraStyle chosen) { style = chosen; }, awaited);
    }

    std::string shown(std::size_t field) const { return pickers[field - 1].folder(); }

    // platform is built from dir and the pickers from platform.drives, so this order of members
    // must stay.
    TempDir dir;
    Platform platform = machine(dir);
    MeetingState meeting;
    std::array<FolderPicker, 5> pickers{
        FolderPicker(platform.drives, "*.evt", "C:\\Travail"),
        FolderPicker(platform.drives, "", "C:\\Travail"),
        FolderPicker(platform.drives, "*.cl", "C:\\Travail"),
        FolderPicker(platform.drives, "*.lif", "C:\\Travail"),
        FolderPicker(platform.drives, "", "C:\\Travail"),
    };
    std::vector<std::size_t> restored;
    std::optional<CameraStyle> style;
    // One slot for each field; a slot is filled when its folder was not found and is to be waited
    // for.
    std::array<std::optional<std::string>, 5> awaited;
};

TEST(SettingsLoad, AWholeLineSetsEveryPickerAndTheCameraStyle) {
    Machine machine;
    machine.settings(
        ";D:\\Meeting\\Evt;D:\\Meeting\\Csv;D:\\Camera;D:\\Meeting\\Lif;C:\\Sauvegarde;"
        "1;\r\n");
    // No text: five folders and the style were all taken.
    EXPECT_EQ(machine.load(), std::nullopt);
    EXPECT_EQ(machine.restored, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(machine.shown(1), "D:\\Meeting\\Evt");
    EXPECT_EQ(machine.shown(4), "D:\\Meeting\\Lif");
    EXPECT_EQ(machine.shown(5), "C:\\Sauvegarde");
    EXPECT_EQ(machine.style, CameraStyle::Star);
}

TEST(SettingsLoad, AFolderNotThereIsSaidAndTheRestIsRead) {
    // Two kinds of trouble are told apart here. A missing field or a bad camera style ends the
    // loading, while a folder not found or a damaged field is named and the reading goes on.
    struct Case {
        std::string line;
        std::string said;
        std::vector<std::size_t> fieldsSet; // the pickers that took their folder
        std::optional<CameraStyle> style;
        std::vector<std::size_t> awaited = {}; // the folders kept, to be awaited
    };
    // Ends the message of the cases where loading stops; its absence in the others shows that the
    // rest was read.
    const std::string rest = " ; la suite n'est pas reprise.";
    // A folder name of 256 characters makes the field unreadable, like a control character in it:
    // it is reported as damaged and not awaited.
    const std::string longName(256, 'x');
    const std::string tail = ";D:\\Meeting\\Csv;D:\\Camera;D:\\Meeting\\Lif;C:\\;1;\r\n";
    // The closing semicolon decides between absent and empty: after two folders without it field 3
    // is missing, with it field 3 is empty and field 4 is the missing one. When the style is
    // missing or is 3, the five folders set before it stay set.
    for (const Case& c : {
             // A line too short or a camera style that is not one ends the loading.
             Case{";D:\\Meeting\\Evt;D:\\Meeting\\Csv\r\n",
                  "la ligne n'a pas de champ 3" + rest,
                  {1, 2},
                  std::nullopt},
             Case{";D:\\Meeting\\Evt;D:\\Meeting\\Csv;\r\n",
                  "champ 3 vide ; la ligne n'a pas de champ 4" + rest,
                  {1, 2},
                  std::nullopt},
             Case{";;;;;;;\r\n",
                  "champs 1, 2, 3, 4 et 5 vides ; le style de caméra «  » (champ 6) n'est pas 0, 1 "
                  "ou 2" +
                      rest,
                  {},
                  std::nullopt},
             Case{";D:\\Meeting\\Evt;D:\\Meeting\\Csv;D:\\Camera;D:\\Meeting\\Lif;C:\\\r\n",
                  "la ligne n'a pas de champ 6" + rest,
                  {1, 2, 3, 4, 5},
                  std::nullopt},
             Case{";D:\\Meeting\\Evt;D:\\Meeting\\Csv;D:\\Camera;D:\\Meeting\\Lif;C:\\;3;\r\n",
                  "le style de caméra « 3 » (champ 6) n'est pas 0, 1 ou 2" + rest,
                  {1, 2, 3, 4, 5},
                  std::nullopt},
             // A folder or a drive that is not there: every other field is read.
             Case{";D:\\Disparu;D:\\Meeting\\Csv;D:\\Camera;D:\\Meeting\\Lif;C:\\;1;\r\n",
                  "dossier introuvable ou sur un lecteur pas prêt, attendu : « D:\\Disparu » "
                  "(champ 1).",
                  {2, 3, 4, 5},
                  CameraStyle::Star,
                  {1}},
             // A damaged field is no folder to wait for.
             Case{";C:\\Trav\x01il" + tail, "champ 1 illisible.", {2, 3, 4, 5}, CameraStyle::Star},
             Case{";D:\\" + longName + tail, "champ 1 illisible.", {2, 3, 4, 5}, CameraStyle::Star},
             Case{";D:\\Meeting\\Evt;D:\\Meeting\\Csv;D:\\Camera;E:\\Lif;E:\\Tmp;0;\r\n",
                  "dossiers introuvables ou sur un lecteur pas prêt, attendus : « E:\\Lif » "
                  "(champ 4) et « E:\\Tmp » (champ 5).",
                  {1, 2, 3},
                  CameraStyle::Trelmora,
                  {4, 5}},
         }) {
        // A new machine for each line, so that no picker, style or awaited folder is carried over.
        Machine machine;
        machine.settings(c.line);
        EXPECT_EQ(machine.load(), "Réglages repris en partie : " + c.said) << c.line;
        for (std::size_t field = 1; field <= 5; ++field) {
            // Every picker starts on C:\Travail and no line names that folder, so a picker that
            // shows another one took its field.
            EXPECT_EQ(machine.shown(field) != "C:\\Travail",
                      std::count(c.fieldsSet.begin(), c.fieldsSet.end(), field) == 1)
                << c.line << " field " << field;
        }
        EXPECT_EQ(machine.style, c.style) << c.line;
        for (std::size_t field = 1; field <= 5; ++field) {
            // Damaged and empty fields must leave their slot empty as well, not just the fields
            // that were set.
            EXPECT_EQ(machine.awaited[field - 1].has_value(),
                      std::count(c.awaited.begin(), c.awaited.end(), field) == 1)
                << c.line << " field " << field;
        }
    }
}

TEST(SettingsLoad, ADriveNotReadyIsAwaitedWithItsFolder) {
    Machine machine;
    machine.settings(";D:\\Meeting\\Evt;D:\\Meeting\\Csv;D:\\Camera;D:\\Meeting\\Lif;C:\\;1;\r\n");
    // The session is used directly here because the callback has to report a failure that the
    // pickers of load() do not: one of the drive step.
    const SettingsSession session(machine.platform, machine.meeting);
    std::optional<CameraStyle> style;
    const auto said = session.load(
        [](std::size_t field, const std::string& folder) -> std::optional<RestoreFailure> {
            if (field == 2) {
                // The failure carries just the drive, "D:", yet the message must name the whole
                // folder of the field.
                return RestoreFailure{RestoreFailure::Step::drive, folder.substr(0, 2)};
            }
            return std::nullopt;
        },
        [&style](CameraStyle chosen) { style = chosen; }, machine.awaited);
    EXPECT_EQ(said, "Réglages repris en partie : dossier introuvable ou sur un lecteur pas prêt, "
                    "attendu : « D:\\Meeting\\Csv » (champ 2).");
    // The drive's failure did not end the loading: the sixth field was still read.
    EXPECT_EQ(style, CameraStyle::Star);
}

TEST(SettingsLoad, AFolderALaterLineFindsIsNotSaid) {
    Machine machine;
    // The first line puts the LIF folder on E:, which is not ready, and the second puts it on D:.
    // What counts is whether a field is still unset after the last line, so nothing is said.
    machine.settings(";D:\\Meeting\\Evt;D:\\Meeting\\Csv;D:\\Camera;E:\\Lif;C:\\;1;\r\n"
                     ";D:\\Meeting\\Evt;D:\\Meeting\\Csv;D:\\Camera;D:\\Meeting\\Lif;C:\\;1;\r\n");
    EXPECT_EQ(machine.load(), std::nullopt);
    EXPECT_EQ(machine.shown(4), "D:\\Meeting\\Lif");
}

TEST(SettingsLoad, EveryLineIsAppliedAndTheLastOneDecides) {
    Machine machine;
    // The lines differ in field 1 and in the style, 1 then 0; both must end with the second line's
    // values.
    machine.settings(";D:\\Meeting\\Evt;D:\\Meeting\\Csv;D:\\Camera;D:\\Meeting\\Lif;C:\\;1;\r\n"
                     ";D:\\Meeting\\Csv;D:\\Meeting\\Csv;D:\\Camera;D:\\Meeting\\Lif;C:\\;0;\r\n");
    EXPECT_EQ(machine.load(), std::nullopt);
    EXPECT_EQ(machine.shown(1), "D:\\Meeting\\Csv");
    EXPECT_EQ(machine.style, CameraStyle::Trelmora);
}

TEST(SettingsLoad, AMissingOrUnreadableFileSetsNothing) {
    Machine missing;
    EXPECT_EQ(missing.load(), "Aucun réglage enregistré (« C:\\Programme\\TmpSibra\\TempDir.ini » "
                              "absent) : les listes montrent le dossier de travail.");
    // No folder was offered to a picker, so they keep the working folder that the message speaks
    // of.
    EXPECT_TRUE(missing.restored.empty());

    Machine unreadable;
    // A folder under the file's name exists but cannot be read as a file, which must give another
    // message than an absent one.
    fs::create_directories(unreadable.platform.settingsFolder / "TempDir.ini");
    const auto said = unreadable.load();
    ASSERT_TRUE(said);
    EXPECT_EQ(said->rfind("Aucun réglage repris : « C:\\Programme\\TmpSibra\\TempDir.ini » "
                          "illisible (",
                          0),
              0U)
        << *said;
    EXPECT_TRUE(unreadable.restored.empty());
}

// The meeting written back at "&Sortir" and at close.
struct Ending : ::testing::Test, Machine {
    Ending() {
        meeting.eventFolder = "D:\\Meeting\\Evt";
        meeting.startlistFolder = "D:\\Meeting\\Csv";
        meeting.cameraFolder = "D:\\Camera";
        meeting.lifFolder = "D:\\Meeting\\Lif";
        meeting.backupFolder = "C:\\";
        // An undecided style is written as 1, the same digit as Star: see the end of the line
        // expected below.
        meeting.cameraStyle = CameraStyle::Undecided;
    }

    std::string written() const { return readBytes(platform.settingsFolder / "TempDir.ini"); }

    const std::string line =
        ";D:\\Meeting\\Evt;D:\\Meeting\\Csv;D:\\Camera;D:\\Meeting\\Lif;C:\\;1;\r\n";
    SettingsSession session{platform, meeting};
};

TEST_F(Ending, QuitWritesTheMeetingsLine) {
    // With the folder in place the first quit can write; without it that call would just create
    // the folder.
    fs::create_directories(platform.settingsFolder);
    EXPECT_EQ(session.saveAtQuit(), std::nullopt);
    EXPECT_EQ(written(), line);
}

TEST_F(Ending, AMissingSettingsFolderIsCreatedAndTheNextQuitWrites) {
    // The first quit creates the folder and stops there, so the operator sees the message before
    // leaving. The second finds the folder and writes.
    EXPECT_EQ(session.saveAtQuit(),
              "Dossier « C:\\Programme\\TmpSibra » créé : cliquer de nouveau sur « Sortir » pour "
              "enregistrer les réglages et quitter.");
    EXPECT_TRUE(fs::is_directory(platform.settingsFolder));
    EXPECT_FALSE(fs::exists(platform.settingsFolder / "TempDir.ini"));
    EXPECT_EQ(session.saveAtQuit(), std::nullopt);
    EXPECT_EQ(written(), line);
}

TEST_F(Ending, AFailedWriteLetsTheNextQuitLeaveUnsaved) {
    // The path is taken by a folder, so the write fails while the settings folder itself is there.
    fs::create_directories(platform.settingsFolder / "TempDir.ini"); // a folder in the file's place
    const auto said = session.saveAtQuit();
    ASSERT_TRUE(said);
    EXPECT_EQ(said->rfind("Réglages non enregistrés : « C:\\Programme\\TmpSibra\\TempDir.ini » ne "
                          "peut pas être écrit (",
                          0),
              0U)
        << *said;
    // The start and the end of the message are compared apart, since the system's reason stands
    // between them.
    EXPECT_TRUE(said->ends_with("). Cliquer de nouveau sur « Sortir » pour quitter sans les "
                                "enregistrer."))
        << *said;
    // The session remembers that it has told of the failure: the second quit returns no text, so
    // the program can leave though nothing was saved.
    EXPECT_EQ(session.saveAtQuit(), std::nullopt);
    EXPECT_TRUE(fs::is_directory(platform.settingsFolder / "TempDir.ini"));
}

TEST_F(Ending, AFolderNameTheFileCannotHoldIsNeverWritten) {
    fs::create_directories(platform.settingsFolder);
    meeting.cameraFolder = "D:\\Caméra \u2713";
    EXPECT_EQ(session.saveAtQuit(),
              "Réglages non enregistrés : le dossier « D:\\Caméra \u2713 » a un nom que le fichier "
              "de réglages ne sait pas écrire. Cliquer de nouveau sur « Sortir » pour quitter sans "
              "les enregistrer.");
    // The name is still one that the file cannot hold. No text here means leave unsaved, not that
    // the write succeeded, as the missing file shows.
    EXPECT_EQ(session.saveAtQuit(), std::nullopt);
    EXPECT_FALSE(fs::exists(platform.settingsFolder / "TempDir.ini"));
}

TEST_F(Ending, CloseWritesOrSaysWhyWithoutAskingAgain) {
    // Close has the same first step as quit: a missing folder is created and told of, and nothing
    // is written until the next call.
    EXPECT_EQ(session.saveAtClose(),
              "Dossier « C:\\Programme\\TmpSibra » créé : cliquer de nouveau sur « Sortir » pour "
              "enregistrer les réglages et quitter.");
    EXPECT_EQ(session.saveAtClose(), std::nullopt);
    EXPECT_EQ(written(), line);
    // From here the folder and a good file exist, so the refusal comes from the name alone.
    meeting.lifFolder = "D:\\\u2713";
    // Unlike the message at quit, this one ends without asking for another click.
    EXPECT_EQ(session.saveAtClose(),
              "Réglages non enregistrés : le dossier « D:\\\u2713 » a un nom "
              "que le fichier de réglages ne sait pas écrire.");
    // The refused save leaves the line of the earlier close whole.
    EXPECT_EQ(written(), line);
}

} // namespace
} // namespace sibratarvel
