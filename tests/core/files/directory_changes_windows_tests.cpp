// Windows only: what the folder's change notifications tell, and what they cannot.
#include "files/directory_changes_windows.h"
#include "support/folder_changes_probe.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using Clock = FolderChanges::Clock;
using Kind = FolderChanges::Change::Kind;
using test::reported;

const volatile std::sig_atomic_t kGoOn = 0;

// No close event on Windows: a file still open for writing is reported as a
// change like any other, and the watcher asks the file itself (writerOf).
TEST(DirectoryChangesWindows, AWriteStillOpenIsAChangeAndNoWriterIsTold) {
    test::TempDir dir;
    DirectoryChangesWindows changes(dir.path());
    changes.rewatch();
    ASSERT_TRUE(changes.active());
    EXPECT_FALSE(changes.tellsWriters());
    const HANDLE file = CreateFileW((dir / "a.cl").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, "SIBRA\r\n", 7, &written, nullptr));
    EXPECT_TRUE(reported(changes, "a.cl", {Kind::changed}));
    CloseHandle(file);
}

// More changes than the system keeps between two reads: the batch says it
// cannot tell them all, so that the folder is listed whole.
TEST(DirectoryChangesWindows, MoreChangesThanItKeepsAskForAFullListing) {
    test::TempDir dir;
    DirectoryChangesWindows changes(dir.path());
    changes.rewatch();
    ASSERT_TRUE(changes.active());
    const std::string stem(120, 'x');
    for (int i = 0; i < 1000; ++i) {
        dir.write(stem + std::to_string(i) + ".cl", "x");
    }
    bool complete = true;
    const auto until = Clock::now() + std::chrono::seconds(2);
    while (complete && Clock::now() < until) {
        complete = changes.wait(until, kGoOn).complete;
    }
    EXPECT_FALSE(complete);
    EXPECT_TRUE(changes.active()) << "still watching after an overflow";
    dir.write("after.cl", "x");
    EXPECT_TRUE(reported(changes, "after.cl"));
}

// The folder removed under the pending request ends it (Windows completes
// it with an error): a full listing is needed, and the handle is let go so
// that the removal completes and a new folder can be made at the path.
// Wine 8 leaves the request pending and the folder delete-pending meanwhile.
TEST(DirectoryChangesWindows, AFolderRemovedIsToldAtOnce) {
    if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr) {
        GTEST_SKIP() << "Wine does not end a pending request on its folder's removal";
    }
    test::TempDir dir;
    fs::create_directory(dir / "cl");
    DirectoryChangesWindows changes(dir / "cl");
    changes.rewatch();
    ASSERT_TRUE(changes.active());
    fs::remove(dir / "cl");
    bool complete = true;
    const auto until = Clock::now() + std::chrono::seconds(2);
    while (complete && Clock::now() < until) {
        complete = changes.wait(until, kGoOn).complete;
    }
    EXPECT_FALSE(complete);
    EXPECT_FALSE(changes.active());
    EXPECT_TRUE(fs::create_directory(dir / "cl")) << "the removed folder is still held";
}

// A folder of 270 characters, given plainly and in the "\\?\" form.
TEST(DirectoryChangesWindows, AFolderOf270CharactersIsWatched) {
    test::TempDir dir;
    const std::wstring top = fs::absolute(dir.path()).make_preferred().native();
    std::wstring deep = top;
    while (deep.size() < 270) {
        deep += L"\\Réunion d'athlétisme de printemps";
    }
    for (std::size_t cut = deep.find(L'\\', top.size() + 1); cut != std::wstring::npos;
         cut = deep.find(L'\\', cut + 1)) {
        CreateDirectoryW((LR"(\\?\)" + deep.substr(0, cut)).c_str(), nullptr);
    }
    ASSERT_TRUE(CreateDirectoryW((LR"(\\?\)" + deep).c_str(), nullptr));
    for (const std::wstring& form : {deep, LR"(\\?\)" + deep}) {
        DirectoryChangesWindows changes{fs::path(form)};
        changes.rewatch();
        ASSERT_TRUE(changes.active());
        const std::wstring file = LR"(\\?\)" + deep + L"\\12S2CAM.cl";
        const HANDLE made = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(made, INVALID_HANDLE_VALUE);
        CloseHandle(made);
        EXPECT_TRUE(reported(changes, "12S2CAM.cl"));
        EXPECT_TRUE(DeleteFileW(file.c_str()));
    }
}

} // namespace
} // namespace sibratarvel
