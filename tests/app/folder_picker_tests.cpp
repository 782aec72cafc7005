#include "app/folder_picker.h"
#include "files/folder_listing.h"
#include "support/temp_dir.h"

#include <chrono>
#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using Outcome = FolderPicker::Outcome;

// D: holds a meeting; E: is mapped to a folder that does not exist.
class FolderPickerTest : public ::testing::Test {
  protected:
    FolderPickerTest() {
        dir_.write("d/Meeting/Evt/meeting.evt", "");
        dir_.write("d/Meeting/Evt/Finales.EVT", "");
        dir_.write("d/Meeting/Evt/notes.txt", "");
        fs::create_directories(dir_ / "d/Meeting/Lif");
        fs::create_directories(dir_ / "c/Travail");
        drives_.map("C", dir_ / "c");
        drives_.map("D", dir_ / "d");
        drives_.map("E", dir_ / "absent");
    }

    test::TempDir dir_;
    DriveMap drives_;
};

TEST_F(FolderPickerTest, ShowsTheFolderItsParentsSubfoldersAndMatchingFiles) {
    FolderPicker picker(drives_, "*.evt", "D:\\Meeting\\Evt");
    EXPECT_EQ(picker.drive(), "D:");
    EXPECT_EQ(picker.folder(), "D:\\Meeting\\Evt");
    const auto& rows = picker.folderRows();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].name, "D:\\");
    EXPECT_EQ(rows[1].name, "Meeting");
    EXPECT_EQ(rows[2].path, "D:\\Meeting\\Evt");
    EXPECT_EQ(rows[2].depth, 2U);
    EXPECT_EQ(picker.currentRow(), 2U);
    // Matched without regard to case, in name order.
    EXPECT_EQ(picker.files(), (std::vector<std::string>{"Finales.EVT", "meeting.evt"}));

    ASSERT_EQ(picker.openFolder("D:\\Meeting"), Outcome::shown);
    ASSERT_EQ(picker.folderRows().size(), 4U);
    EXPECT_EQ(picker.folderRows()[2].name, "Evt");
    EXPECT_FALSE(picker.folderRows()[2].open);
    EXPECT_EQ(picker.folderRows()[3].path, "D:\\Meeting\\Lif");
    EXPECT_TRUE(picker.files().empty());
}

TEST_F(FolderPickerTest, RefusedPlacesLeaveWhatItShowed) {
    FolderPicker picker(drives_, "*.evt", "D:\\Meeting\\Evt");
    struct Case {
        const char* place;
        bool drive;
        Outcome outcome;
    };
    for (const Case& c : {Case{"E:", true, Outcome::notReady}, Case{"F:", true, Outcome::notReady},
                          Case{"D:\\Nowhere", false, Outcome::unreadable},
                          Case{"E:\\Meeting", false, Outcome::notReady},
                          Case{"D:\\a|b", false, Outcome::notReady}}) {
        EXPECT_EQ(c.drive ? picker.chooseDrive(c.place) : picker.openFolder(c.place), c.outcome)
            << c.place;
        EXPECT_EQ(picker.folder(), "D:\\Meeting\\Evt") << c.place;
        EXPECT_EQ(picker.files().size(), 2U) << c.place;
    }
}

TEST_F(FolderPickerTest, ADriveShowsTheFolderLastShownThere) {
    FolderPicker picker(drives_, "", "C:\\Travail");
    ASSERT_EQ(picker.chooseDrive("D:"), Outcome::shown);
    EXPECT_EQ(picker.folder(), "D:\\");
    ASSERT_EQ(picker.openFolder("D:\\Meeting\\Lif"), Outcome::shown);
    ASSERT_EQ(picker.chooseDrive("c:"), Outcome::shown);
    EXPECT_EQ(picker.folder(), "C:\\Travail");
    ASSERT_EQ(picker.chooseDrive("D:"), Outcome::shown);
    EXPECT_EQ(picker.folder(), "D:\\Meeting\\Lif");
    // Gone meanwhile: the drive's root.
    fs::remove(dir_ / "d/Meeting/Lif");
    ASSERT_EQ(picker.chooseDrive("C:"), Outcome::shown);
    ASSERT_EQ(picker.chooseDrive("D:"), Outcome::shown);
    EXPECT_EQ(picker.folder(), "D:\\");
}

TEST_F(FolderPickerTest, FilesAreListedAgainAsTheFolderStands) {
    FolderPicker picker(drives_, "*.evt", "D:\\Meeting\\Evt");
    dir_.write("d/Meeting/Evt/autre.evt", "");
    EXPECT_EQ(picker.files().size(), 2U);
    const auto edits = picker.refreshFiles();
    ASSERT_TRUE(edits);
    EXPECT_EQ(*edits, (std::vector<FolderPicker::FileEdit>{
                          {FolderPicker::FileEdit::Kind::inserted, 0, "autre.evt"}}));
    EXPECT_EQ(picker.files().front(), "autre.evt");
    fs::remove_all(dir_ / "d/Meeting/Evt");
    EXPECT_FALSE(picker.refreshFiles());
    // A folder gone keeps what the list showed.
    EXPECT_EQ(picker.files().size(), 3U);
    EXPECT_EQ(picker.folder(), "D:\\Meeting\\Evt");
}

// A view applies the edits of a refresh to the rows it shows, one file at a
// time: whatever came and went, it ends with the folder's files in order,
// refreshed outright or because the folder changed.
TEST_F(FolderPickerTest, TheEditsOfARefreshTurnTheRowsShownIntoTheFiles) {
    struct Case {
        std::vector<const char*> before, after;
        std::size_t edits;
    };
    using Refresh = std::optional<std::vector<FolderPicker::FileEdit>> (FolderPicker::*)();
    for (const Refresh refresh : {&FolderPicker::refreshFiles, &FolderPicker::refreshChangedFiles})
        for (const Case& c : {
                 Case{{"a.evt", "c.evt", "d.evt"}, {"b.evt", "c.evt", "e.evt"}, 4},
                 Case{{"a.evt", "b.evt"}, {}, 2},
                 Case{{}, {"a.evt", "B.evt", "c.evt"}, 3},
                 Case{{"b.evt", "c.evt"}, {"a.evt", "b.evt", "c.evt", "z.evt"}, 2},
                 // Names equal but for case are two files, in their own order.
                 Case{{"a.evt"}, {"A.evt", "a.evt"}, 1},
                 Case{{"x.evt", "y.evt"}, {"x.evt", "y.evt"}, 0},
             }) {
            fs::remove_all(dir_ / "d/Meeting/Evt");
            fs::create_directories(dir_ / "d/Meeting/Evt");
            for (const char* name : c.before) {
                dir_.write(std::string("d/Meeting/Evt/") + name, "");
            }
            FolderPicker picker(drives_, "*.evt", "D:\\Meeting\\Evt");
            std::vector<std::string> rows = picker.files();
            for (const char* name : c.before) {
                fs::remove(dir_ / "d/Meeting/Evt" / name);
            }
            for (const char* name : c.after) {
                dir_.write(std::string("d/Meeting/Evt/") + name, "");
            }
            const auto edits = (picker.*refresh)();
            ASSERT_TRUE(edits);
            EXPECT_EQ(edits->size(), c.edits) << c.after.size();
            for (const auto& edit : *edits) {
                const auto at = rows.begin() + static_cast<std::ptrdiff_t>(edit.row);
                if (edit.kind == FolderPicker::FileEdit::Kind::removed) {
                    ASSERT_LT(edit.row, rows.size());
                    EXPECT_EQ(*at, edit.name);
                    rows.erase(at);
                } else {
                    ASSERT_LE(edit.row, rows.size());
                    rows.insert(at, edit.name);
                }
            }
            EXPECT_EQ(rows, picker.files());
            EXPECT_EQ(rows, *listMatchingFiles(dir_ / "d/Meeting/Evt", "*.evt"));
        }
}

// A folder is read again only when it may have changed: another time of its
// own, another folder at the path, or a time so recent that a coarse clock
// (FAT) could still hide a change behind it.
TEST_F(FolderPickerTest, AFolderIsReadAgainOnlyWhenItMayHaveChanged) {
    const fs::path evt = dir_ / "d/Meeting/Evt";
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(evt, old);
    FolderPicker picker(drives_, "*.evt", "D:\\Meeting\\Evt");
    // The folder's time and identity as they were: not read, though a file came.
    dir_.write("d/Meeting/Evt/Haies.evt", "");
    fs::last_write_time(evt, old);
    EXPECT_EQ(picker.refreshChangedFiles(), std::vector<FolderPicker::FileEdit>{});
    // Its time moved: read.
    fs::last_write_time(evt, old + std::chrono::seconds(1));
    EXPECT_EQ(picker.refreshChangedFiles(),
              (std::vector<FolderPicker::FileEdit>{
                  {FolderPicker::FileEdit::Kind::inserted, 1, "Haies.evt"}}));
    // Within two seconds of its time, the folder is read whatever its time says.
    fs::remove(evt / "Haies.evt");
    fs::last_write_time(evt, fs::file_time_type::clock::now() - std::chrono::seconds(1));
    const auto recent = fs::last_write_time(evt);
    picker.refreshFiles();
    dir_.write("d/Meeting/Evt/Finales.EVT", "rewritten");
    dir_.write("d/Meeting/Evt/Autre.evt", "");
    fs::last_write_time(evt, recent);
    EXPECT_EQ(picker.refreshChangedFiles(),
              (std::vector<FolderPicker::FileEdit>{
                  {FolderPicker::FileEdit::Kind::inserted, 0, "Autre.evt"}}));

    // Another folder at the path with the same time: read again.
    fs::last_write_time(evt, old);
    picker.refreshFiles();
    fs::rename(evt, dir_ / "d/Meeting/Ancien");
    dir_.write("d/Meeting/Evt/autre2.evt", "");
    fs::last_write_time(evt, old);
    ASSERT_TRUE(picker.refreshChangedFiles());
    EXPECT_EQ(picker.files(), std::vector<std::string>{"autre2.evt"});
    fs::remove_all(evt);
    EXPECT_FALSE(picker.refreshChangedFiles());
}

} // namespace
} // namespace sibratarvel

namespace sibratarvel {
namespace {

TEST_F(FolderPickerTest, AFileWrittenTakesItsPlaceWithoutTheFolderReadAgain) {
    FolderPicker picker(drives_, "*.evt", "D:\\Meeting\\Evt");
    ASSERT_EQ(picker.files(), (std::vector<std::string>{"Finales.EVT", "meeting.evt"}));
    EXPECT_EQ(picker.addFile("Haies.evt"), 1U); // in the list's order, whatever the case
    EXPECT_EQ(picker.addFile("meeting.evt"), std::nullopt);
    EXPECT_EQ(picker.files(),
              (std::vector<std::string>{"Finales.EVT", "Haies.evt", "meeting.evt"}));
}

// What each picker's label shows: the event and camera files' labels name the
// file clicked, the lif folder's label always ends with its separator (the
// conversion writes behind it), the others show the folder.
TEST(PickerLabelText, FollowsTheFolderAndTheFileClicked) {
    struct Case {
        PickerLabel shows;
        std::string shown;
        std::string clicked;
    };
    const std::vector<Case> cases{
        {PickerLabel::folder, "D:\\Meeting\\Csv", "D:\\Meeting\\Csv"},
        {PickerLabel::folderText, "D:\\Meeting\\Csv\\", "D:\\Meeting\\Csv\\"},
        {PickerLabel::clickedFile, "D:\\Meeting\\Csv\\", "D:\\Meeting\\Csv\\a.lif"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(labelText(c.shows, "D:\\Meeting\\Csv"), c.shown);
        EXPECT_EQ(labelAfterClick(c.shows, "D:\\Meeting\\Csv", "a.lif"), c.clicked);
    }
    // A drive's root keeps its one separator.
    EXPECT_EQ(labelText(PickerLabel::folderText, "D:\\"), "D:\\");
}

} // namespace
} // namespace sibratarvel
