/*
 * Walks a folder once with FindFirstFileExW and FindNextFileW and copies each record into a
 * FolderEntry, so no entry has to be opened for its size or time. A guard object owns the search
 * handle and closes it on every way out. A walk that fails midway gives nothing rather than a
 * partial list, while an empty folder gives an empty list.
 */
#include "files/folder_entries_windows.h"

#include "files/long_path_windows.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace sibratarvel {

namespace {

// Widened before the shift, since a 32-bit DWORD cannot be shifted by 32: high 1 and low 5 give
// 4294967301.
std::uint64_t joined(DWORD high, DWORD low) {
    return (std::uint64_t{high} << 32) | low;
}

class FindHandle {
  public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    ~FindHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            FindClose(handle_);
        }
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

} // namespace

std::optional<std::vector<FolderEntry>> readFolderEntries(const std::filesystem::path& folder) {
    std::wstring pattern = win32Path(folder);
    // "D:\in" becomes "D:\in\*", while "D:\" already ends in a separator and becomes "D:\*".
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') {
        pattern += L'\\';
    }
    pattern += L'*';
    WIN32_FIND_DATAW data{};
    // The short 8.3 names are not wanted; fetching larger batches spares calls.
    const FindHandle find(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                           FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH));
    std::vector<FolderEntry> entries;
    if (find.get() == INVALID_HANDLE_VALUE) {
        // A drive root holds no "." entry: when empty, nothing is found.
        const DWORD why = GetLastError();
        // `why` is saved first because this call can replace the last error.
        const DWORD attributes = GetFileAttributesW(win32Path(folder).c_str());
        if (why == ERROR_FILE_NOT_FOUND && attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return entries;
        }
        return std::nullopt;
    }
    do {
        const std::wstring_view name(data.cFileName);
        if (name == L"." || name == L"..") {
            // In a do loop, `continue` still runs FindNextFileW, so the walk moves on.
            continue;
        }
        FolderEntry entry;
        entry.name = utf8FromWide(data.cFileName);
        entry.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.ordinaryFile = !entry.folder && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
        entry.size = joined(data.nFileSizeHigh, data.nFileSizeLow);
        entry.modified = static_cast<std::int64_t>(
            joined(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime));
        entries.push_back(std::move(entry));
    } while (FindNextFileW(find.get(), &data));
    // FindNextFileW also returns zero on a real error; only this code means the end was reached.
    if (GetLastError() != ERROR_NO_MORE_FILES) {
        return std::nullopt;
    }
    return entries;
}

} // namespace sibratarvel
