// Windows only: files another program holds open, and folders too long for
// the plain path form.
#include "files/atomic_file.h"
#include "files/folder_listing.h"
#include "files/system_error_windows.h"
#include "files/text_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace sibratarvel {
namespace {

using Names = std::vector<std::string>;

// As another program holds a file: open, and shared with nobody.
class HeldFile {
  public:
    // OPEN_EXISTING creates nothing, so the file must be there already. A failed open does not
    // throw: it leaves INVALID_HANDLE_VALUE, which held() reports and the test asserts before
    // relying on the lock.
    explicit HeldFile(const std::filesystem::path& path)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldFile() { CloseHandle(handle_); }
    // A copy would close the same handle a second time.
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

TEST(WindowsErrorText, IsTheSystemsOwnSentenceWithoutItsEndOrAFileHeldOpenSaidSo) {
    // The first code comes from an open that the other program's share mode forbids, the second
    // from access to a locked part of a file.
    const DWORD held[] = {ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION};
    for (const DWORD code : held) {
        EXPECT_EQ(windowsErrorText(code), "ouvert par un autre programme");
    }
    const DWORD others[] = {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_DISK_FULL};
    for (const DWORD code : others) {
        const auto text = windowsErrorText(code);
        // Stops here on an empty text, since back() below needs at least one character.
        ASSERT_FALSE(text.empty()) << code;
        // The program's messages put it inside their own sentence.
        EXPECT_EQ(std::string(".\r\n ").find(text.back()), std::string::npos) << text;
    }
    // In the user's language: scripts/test-windows.sh runs this under a French one too.
    if (PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_FRENCH) {
        EXPECT_NE(windowsErrorText(ERROR_FILE_NOT_FOUND).find("introuvable"), std::string::npos)
            << windowsErrorText(ERROR_FILE_NOT_FOUND);
    }
}

TEST(HeldByAnotherProgram, ReplacingFailsSaysWhyAndKeepsThePreviousFileWhole) {
    test::TempDir dir;
    const auto target = dir.write("Startlist.csv", "previous");
    {
        // Holds the file up to the closing brace, so the checks after the block meet a file that
        // is free again.
        const HeldFile other(target);
        ASSERT_TRUE(other.held());
        EXPECT_TRUE(heldByAnotherProgram(target));
        const auto replaced = replaceFile(target, "new");
        ASSERT_FALSE(replaced);
        EXPECT_EQ(replaced.reason(), "ouvert par un autre programme");
        // A share mode of 0 shuts out readers as well as writers, so reading fails with the same
        // reason.
        const auto read = readWholeFile(target);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.reason(), "ouvert par un autre programme");
    }
    // The content can be looked at only now, because no other open succeeds while the file is
    // held.
    EXPECT_EQ(test::readBytes(target), "previous");
    EXPECT_EQ(test::listFolder(dir.path()), "Startlist.csv"); // no temporary file left
    EXPECT_FALSE(heldByAnotherProgram(target));
    // The same call as before now succeeds: the earlier failure left nothing behind that stands in
    // its way.
    const auto replaced = replaceFile(target, "new");
    EXPECT_TRUE(replaced) << replaced.reason();
    EXPECT_EQ(test::readBytes(target), "new");
}

// Folders of 270 characters, given plainly and in the "\\?\" form.
TEST(LongPaths, FoldersOf270CharactersAreWrittenReadAndListed) {
    test::TempDir dir;
    // The "\\?\" prefix added later turns off the usual clean-up of paths, so what follows it has
    // to be absolute and written with backslashes.
    const std::wstring top = std::filesystem::absolute(dir.path()).make_preferred().native();
    std::wstring deep = top;
    // Each round adds 34 characters, so the length ends between 270 and 303, past the 260 of
    // MAX_PATH, while each single name stays short.
    while (deep.size() < 270) {
        deep += L"\\Réunion d'athlétisme de printemps";
    }
    // CreateDirectoryW makes only the last folder of a path, so the parents are made one by one.
    // The search starts after the separator behind `top`, so the first cut is `top` plus one name.
    // The deepest folder has no backslash after it and is left to the asserted call below, which
    // also fails if a parent is absent.
    for (std::size_t cut = deep.find(L'\\', top.size() + 1); cut != std::wstring::npos;
         cut = deep.find(L'\\', cut + 1)) {
        CreateDirectoryW((LR"(\\?\)" + deep.substr(0, cut)).c_str(), nullptr);
    }
    ASSERT_TRUE(CreateDirectoryW((LR"(\\?\)" + deep).c_str(), nullptr));
    for (const std::wstring& form : {deep, LR"(\\?\)" + deep}) {
        const std::filesystem::path folder(form);
        // The first call creates the file and the second, with other bytes, replaces it, so both
        // cases run on the long path.
        ASSERT_TRUE(replaceFile(folder / "12S2CAM.cl", "bytes", Durability::onDisk));
        EXPECT_EQ(*readWholeFile(folder / "12S2CAM.cl"), "bytes");
        ASSERT_TRUE(replaceFile(folder / "12S2CAM.cl", "again"));
        EXPECT_EQ(*readWholeFile(folder / "12S2CAM.cl"), "again");
        EXPECT_EQ(listMatchingFiles(folder, "*.cl"), Names{"12S2CAM.cl"});
        EXPECT_EQ(listMatchingEntries(folder, "*"), Names{"12S2CAM.cl"});
        EXPECT_EQ(listSubfolders(folder.parent_path()), Names{"Réunion d'athlétisme de printemps"});
        // Leaves the folder empty, so that the second form also starts by creating the file.
        EXPECT_TRUE(DeleteFileW((LR"(\\?\)" + deep + L"\\12S2CAM.cl").c_str()));
    }
}

} // namespace
} // namespace sibratarvel
