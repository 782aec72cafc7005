#include "files/directory_changes_windows.h"

#include "files/folder_identity.h"
#include "files/long_path_windows.h"

#include <algorithm>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace sibratarvel {

namespace {

// What the system keeps between two reads; 64 KiB is also the most a network
// folder takes. A burst larger than that is an overflow: the folder is listed.
constexpr DWORD kBufferBytes = 64 * 1024;

// No signal cuts a wait short on Windows: the stop request is looked at this often.
constexpr auto kStopCheck = std::chrono::milliseconds(50);

constexpr DWORD kWatched = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE |
                           FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_ATTRIBUTES;

// A drive whose every change passes through this machine. A network share
// (or a drive of unknown kind) is left out: it may tell nothing of what
// another machine writes.
bool onLocalDrive(const std::filesystem::path& folder) {
    const std::wstring path = win32Path(folder);
    std::wstring root(path.size() + 2, L'\0');
    if (GetVolumePathNameW(path.c_str(), root.data(), static_cast<DWORD>(root.size())) == 0) {
        return false;
    }
    const UINT type = GetDriveTypeW(root.c_str());
    return type == DRIVE_FIXED || type == DRIVE_REMOVABLE;
}

} // namespace

struct DirectoryChangesWindows::Watch {
    HANDLE folder = INVALID_HANDLE_VALUE;
    HANDLE done = nullptr; // set when the pending request completes
    OVERLAPPED overlapped{};
    std::vector<DWORD> buffer = std::vector<DWORD>(kBufferBytes / sizeof(DWORD));
    FolderIdentity identity;
    bool pending = false;

    Watch() = default;
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    ~Watch() {
        if (pending) {
            // The system writes into the buffer until the request is over.
            CancelIoEx(folder, &overlapped);
            DWORD bytes = 0;
            GetOverlappedResult(folder, &overlapped, &bytes, TRUE);
        }
        if (folder != INVALID_HANDLE_VALUE) {
            CloseHandle(folder);
        }
        if (done != nullptr) {
            CloseHandle(done);
        }
    }

    bool request() {
        ResetEvent(done);
        overlapped = OVERLAPPED{};
        overlapped.hEvent = done;
        pending = ReadDirectoryChangesW(folder, buffer.data(), kBufferBytes, FALSE, kWatched,
                                        nullptr, &overlapped, nullptr) != 0;
        return pending;
    }
};

DirectoryChangesWindows::DirectoryChangesWindows(std::filesystem::path folder)
    : folder_(std::move(folder)) {}

DirectoryChangesWindows::~DirectoryChangesWindows() = default;

void DirectoryChangesWindows::rewatch() {
    const auto identity = folderIdentity(folder_);
    if (!identity || !onLocalDrive(folder_)) {
        watch_.reset();
        return;
    }
    if (watch_ && watch_->identity == *identity) {
        return; // the same folder still stands at the path
    }
    watch_.reset();
    auto watch = std::make_unique<Watch>();
    // Shared with everyone: the camera writes, renames and removes files in
    // it, and the operator may remove or rename the folder itself.
    watch->folder =
        CreateFileW(win32Path(folder_).c_str(), FILE_LIST_DIRECTORY,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (watch->folder == INVALID_HANDLE_VALUE) {
        return;
    }
    watch->done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    watch->identity = *identity;
    if (watch->done == nullptr || !watch->request()) {
        return;
    }
    watch_ = std::move(watch);
}

// False while the pending request has nothing yet.
bool DirectoryChangesWindows::collect(Batch& batch) {
    DWORD bytes = 0;
    if (GetOverlappedResult(watch_->folder, &watch_->overlapped, &bytes, FALSE) == 0) {
        const DWORD why = GetLastError();
        if (why == ERROR_IO_INCOMPLETE) {
            return false;
        }
        watch_->pending = false;
        batch.complete = false;
        if (why != ERROR_NOTIFY_ENUM_DIR) {
            // The folder was removed, or its drive went: nothing more will come.
            watch_.reset();
            return true;
        }
    } else if (bytes == 0) {
        watch_->pending = false;
        batch.complete = false; // more changes than the buffer holds
    } else {
        watch_->pending = false;
        const auto* at = reinterpret_cast<const BYTE*>(watch_->buffer.data());
        for (;;) {
            const auto* record = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(at);
            // Every action (added, removed, modified, renamed from or to) is a
            // name to read again: no action tells that a writer closed the file.
            const std::wstring_view name(record->FileName, record->FileNameLength / sizeof(WCHAR));
            const auto utf8 = std::filesystem::path(name).u8string();
            batch.changes.push_back({std::string(utf8.begin(), utf8.end()), Change::Kind::changed});
            if (record->NextEntryOffset == 0) {
                break;
            }
            at += record->NextEntryOffset;
        }
    }
    if (!watch_->request()) {
        batch.complete = false;
        watch_.reset();
    }
    return true;
}

DirectoryChangesWindows::Batch DirectoryChangesWindows::take() {
    Batch batch;
    while (watch_ && collect(batch)) {
    }
    return batch;
}

DirectoryChangesWindows::Batch
DirectoryChangesWindows::wait(Clock::time_point until, const volatile std::sig_atomic_t& stop) {
    Batch batch;
    while (stop == 0) {
        const auto now = Clock::now();
        if (now >= until) {
            break;
        }
        // Rounded up, so that a wait of a fraction of a millisecond is no busy loop.
        const auto ms = static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(
                                               std::min<Clock::duration>(until - now, kStopCheck))
                                               .count());
        if (!watch_) {
            Sleep(ms);
            continue;
        }
        if (WaitForSingleObject(watch_->done, ms) == WAIT_OBJECT_0) {
            while (watch_ && collect(batch)) {
            }
            if (!batch.changes.empty() || !batch.complete) {
                break;
            }
        }
    }
    return batch;
}

} // namespace sibratarvel
