/*
 * Checks folder listings against real entries in a temporary folder, and the reasons given for
 * refused names from the name alone. A listing sorts entries into files with stamps, skipped names
 * and unconvertible names; the tests pin down which list an entry lands in and what makes two
 * stamps differ. A refresh edits an existing listing in place, so a newly read listing of the same
 * folder serves as its reference.
 */
#include "scan/camera_folder.h"
#include "support/temp_dir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <random>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// Links, pipes and inode numbers are what POSIX systems give.
TEST(CameraFolderListing, OrdinaryCameraFilesInNameOrderWithTheirStamps) {
    test::TempDir dir;
    // The three contents differ in length (2, 1 and 5 bytes), so a stamp attached to the wrong
    // name shows up in the size checks below.
    dir.write("b.cl", "bb");
    dir.write("A.CL", "a");
    dir.write("e.cl", "12345");
    dir.write("notes.txt", "x");
    dir.write(".hidden.cl", "x");
    fs::create_directory(dir / "d.cl");
    fs::create_symlink(dir / "b.cl", dir / "link.cl");
    // A file that vanishes between the listing and its status read: not there, and the
    // rest of the folder is.
    fs::create_symlink(dir / "gone", dir / "dangling.cl");
    // Opening a pipe for reading normally blocks until a writer comes, so a listing that opened
    // this entry could hang the test.
    ASSERT_EQ(mkfifo((dir / "pipe.cl").c_str(), 0600), 0);

    const auto listing = readCameraFolder(dir.path());
    ASSERT_TRUE(listing);
    const auto& files = listing->files;
    std::vector<std::string> names;
    for (const auto& file : files) {
        names.push_back(file.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A.CL", "b.cl", "e.cl", "link.cl"}));
    // Only entries with the camera extension are reported here: notes.txt and the dangling link
    // appear in none of the three lists.
    EXPECT_EQ(listing->skipped, (std::vector<std::string>{"d.cl", "pipe.cl"}));
    EXPECT_EQ(listing->unconvertible, (std::vector<std::string>{".hidden.cl"}));
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[2].stamp.size, 5u);
    struct stat status {};
    ASSERT_EQ(stat((dir / "e.cl").c_str(), &status), 0);
    // The stamp counts whole nanoseconds since the epoch: 2 s and 5 ns would give 2,000,000,005.
    EXPECT_EQ(files[2].stamp.modified,
              status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec);
    // Two bytes is the size of the target's "bb"; the link's own size would be the length of the
    // path it stores.
    EXPECT_EQ(files[3].stamp.size, 2u);
    // The link and its target are one file.
    EXPECT_EQ(files[3].stamp.identity, files[1].stamp.identity);
    EXPECT_NE(files[0].stamp.identity, files[1].stamp.identity);
}

// Names a Linux camera folder or a share can hold and Windows cannot: the
// lists leave them out, and the listing keeps them to be said.
TEST(CameraFolderListing, NamesTheListsLeaveOutAreKeptApart) {
    test::TempDir dir;
    // The last name holds a character Windows forbids but lacks the camera extension, so it must
    // not be reported.
    for (const char* name : {"a.cl", "12:S1.cl", "back\\slash.cl", ".1S1CAM.cl", "x?.txt"}) {
        dir.write(name, "x");
    }
    const auto listing = readCameraFolder(dir.path());
    ASSERT_TRUE(listing);
    ASSERT_EQ(listing->files.size(), 1u);
    EXPECT_EQ(listing->files[0].name, "a.cl");
    EXPECT_EQ(listing->unconvertible,
              (std::vector<std::string>{".1S1CAM.cl", "12:S1.cl", "back\\slash.cl"}));
}

// Coarse time stamps: a replacement of the same size and time is another file.
TEST(CameraFolderListing, AReplacementOfTheSameSizeAndTimeHasAnotherStamp) {
    test::TempDir dir;
    dir.write("a.cl", "first");
    const auto time = fs::last_write_time(dir / "a.cl");
    const auto before = readCameraFolder(dir.path()).value().files.at(0).stamp;
    // Written while a.cl still exists, so the two files cannot share an inode number; "first" and
    // "other" are both five bytes long.
    dir.write("b.tmp", "other");
    fs::last_write_time(dir / "b.tmp", time);
    fs::rename(dir / "b.tmp", dir / "a.cl");
    const auto after = readCameraFolder(dir.path()).value().files.at(0).stamp;
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.modified, before.modified);
    EXPECT_FALSE(after == before);
}

#endif

TEST(CameraFolderListing, AFolderThatCannotBeReadGivesNothing) {
    test::TempDir dir;
    dir.write("a.cl", "a");
    EXPECT_FALSE(readCameraFolder(dir / "missing"));
    EXPECT_FALSE(readCameraFolder(dir / "a.cl"));
    // The same folder reads well, so the two failures above come from the paths given: one absent,
    // one a plain file.
    ASSERT_TRUE(readCameraFolder(dir.path()));
}

TEST(CameraFolderListing, EmptyFolder) {
    test::TempDir dir;
    const auto listing = readCameraFolder(dir.path());
    ASSERT_TRUE(listing);
    EXPECT_TRUE(listing->files.empty());
    EXPECT_TRUE(listing->skipped.empty());
}

std::vector<std::string> namesOf(const CameraFolder& folder) {
    std::vector<std::string> names;
    for (const auto& file : folder.files) {
        names.push_back(file.name);
    }
    return names;
}

// Refreshing the changed names gives what a new listing gives, whatever
// happened to them: written, rewritten, removed, renamed, made a folder.
TEST(CameraFolderRefresh, GivesWhatANewListingGives) {
    // A fixed seed and plain modulo replay the same sequence on each run, so a reported step
    // number can be reproduced.
    std::mt19937 random(1213);
    const std::vector<std::string> pool = {"1.cl",  "2.CL",  "a.cl", "B.cl", "c.cl",
                                           "x.txt", ".h.cl", "d.cl", "10.cl"};
    test::TempDir dir;
    // This one listing is carried through all the steps, so a mistake made by one refresh stays
    // visible in later comparisons.
    CameraFolder listing = readCameraFolder(dir.path()).value();
    for (int step = 0; step < 300; ++step) {
        const std::string& name = pool[random() % pool.size()];
        std::vector<std::string> changed = {name};
        std::error_code ec;
        switch (random() % 4) {
        case 0:
            if (!fs::is_directory(dir / name)) {
                // Lengths run from 0 to 4, so empty files and rewrites of unchanged size both
                // occur.
                dir.write(name, std::string(random() % 5, 'x'));
            }
            break;
        case 1:
            // The error code absorbs a name that does not exist; the name still goes to the
            // refresh, which must cope with nothing having changed.
            fs::remove(dir / name, ec);
            break;
        case 2: {
            const std::string& to = pool[random() % pool.size()];
            if (!fs::is_directory(dir / to)) {
                fs::rename(dir / name, dir / to, ec);
                // A rename touches two names, and both must be refreshed: the old one to drop out,
                // the new one to come in. When both draws pick the same name, the list holds it
                // twice.
                changed.push_back(to);
            }
            break;
        }
        default:
            if (!fs::exists(dir / name)) {
                fs::create_directory(dir / name);
            }
        }
        ASSERT_TRUE(refreshCameraFiles(listing, dir.path(), changed));
        const CameraFolder fresh = readCameraFolder(dir.path()).value();
        // Equal names also mean equal counts, which makes indexing both lists with i safe in the
        // stamp loop.
        ASSERT_EQ(namesOf(listing), namesOf(fresh)) << "step " << step;
        ASSERT_EQ(listing.skipped, fresh.skipped) << "step " << step;
        for (std::size_t i = 0; i < fresh.files.size(); ++i) {
            ASSERT_EQ(listing.files[i].stamp, fresh.files[i].stamp) << fresh.files[i].name;
        }
    }
}

TEST(CameraFolderRefresh, AFolderThatCannotBeOpenedLeavesTheListingAsItWas) {
    test::TempDir dir;
    dir.write("a.cl", "a");
    CameraFolder listing = readCameraFolder(dir.path()).value();
    EXPECT_FALSE(refreshCameraFiles(listing, dir / "missing", {"a.cl"}));
    // The name passed in was a.cl itself, so a refresh that dropped it before finding the folder
    // unreadable would fail here.
    EXPECT_EQ(namesOf(listing), std::vector<std::string>{"a.cl"});
}

struct NameCase {
    const char* name;
    const char* why; // part of the reason; "" for a name that is no such case
};

TEST(UnconvertibleCameraName, SaysWhyTheListsLeaveAFileOut) {
    // The last two names start with a point or contain a colon but are not camera files, so they
    // get no reason; "a\b.CL" shows that the extension counts in capitals too.
    for (const NameCase& c :
         {NameCase{".12S2CAM.cl", "commence par un point"}, NameCase{"12:S2.cl", "contient « : »"},
          NameCase{"a\\b.CL", "contient « \\ »"}, NameCase{"a\tb.cl", "caractère de contrôle"},
          NameCase{"12S2CAM.cl", ""}, NameCase{".notes.txt", ""}, NameCase{"a:b.lif", ""}}) {
        const auto why = unconvertibleCameraName(c.name);
        if (*c.why == '\0') {
            EXPECT_FALSE(why) << c.name;
        } else {
            // Stops the test when no reason came back, since the next line dereferences it.
            ASSERT_TRUE(why) << c.name;
            // Only a fragment is searched for, which leaves the rest of the message free to be
            // reworded.
            EXPECT_NE(why->find(c.why), std::string::npos) << *why;
        }
    }
}

} // namespace
} // namespace sibratarvel
