/*
 * Keeps the folder's path and a table of entries by name, and holds no system handle between
 * calls. names() fills the table in its walk; stampOf() answers from it first and asks the system
 * only for a name it lacks. A listed name therefore gets the stamp of the walk, not a fresh one.
 */
#include "files/folder_entries_windows.h"
#include "files/long_path_windows.h"
#include "scan/open_camera_folder.h"

#include <unordered_map>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace sibratarvel {

namespace {

// Fills only size and modified; the stamp's other fields stay as the caller passed them, and
// nothing is touched for an entry that is no ordinary file.
EntryKind stampFrom(const FolderEntry& entry, FileStamp& stamp) {
    if (!entry.ordinaryFile) {
        return EntryKind::other;
    }
    stamp.size = entry.size;
    stamp.modified = entry.modified;
    return EntryKind::ordinary;
}

} // namespace

// The folder read in one walk that gives every file's stamp with its name; a
// file named by the folder's events alone is looked up by itself.
struct OpenCameraFolder::Held {
    std::filesystem::path folder;
    std::unordered_map<std::string, FolderEntry> listed;
};

OpenCameraFolder::OpenCameraFolder(const std::filesystem::path& folder)
    : held_(std::make_unique<Held>()) {
    held_->folder = folder;
}

OpenCameraFolder::~OpenCameraFolder() = default;

bool OpenCameraFolder::isOpen() const {
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so it must be ruled
    // out separately.
    const DWORD attributes = GetFileAttributesW(win32Path(held_->folder).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

EntryKind OpenCameraFolder::stampOf(const std::string& name, FileStamp& stamp) const {
    if (const auto listed = held_->listed.find(name); listed != held_->listed.end()) {
        return stampFrom(listed->second, stamp);
    }
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // The name is UTF-8; going through u8string keeps the path from reading it in the machine's
    // code page.
    const auto path = held_->folder / std::u8string(name.begin(), name.end());
    if (!GetFileAttributesExW(win32Path(path).c_str(), GetFileExInfoStandard, &data)) {
        return EntryKind::gone;
    }
    FolderEntry entry;
    entry.ordinaryFile =
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    // The high half is widened before the shift: high 1 and low 5 give 4294967301.
    entry.size = (std::uintmax_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    entry.modified =
        static_cast<std::int64_t>((std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                                  data.ftLastWriteTime.dwLowDateTime);
    return stampFrom(entry, stamp);
}

std::optional<std::vector<std::string>> OpenCameraFolder::names() {
    auto entries = readFolderEntries(held_->folder);
    if (!entries) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (auto& entry : *entries) {
        if (isCameraFileName(entry.name)) {
            // Copied before the entry is moved into the table.
            names.push_back(entry.name);
            held_->listed.emplace(entry.name, std::move(entry));
        } else if (unconvertibleCameraName(entry.name)) {
            // Listed but not put in the table, so stampOf() looks such a name up by itself.
            names.push_back(entry.name);
        }
    }
    return names;
}

} // namespace sibratarvel
