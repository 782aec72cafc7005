#pragma once

#include "app/meeting_state.h"
#include "files/folder_identity.h"
#include "paths/drive_map.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sibratarvel {

// What a picker's label shows (NomFic, Fcsv, NomFic2, Flif, TempName).
enum class PickerLabel {
    folder,      // the folder; pickers without a file list
    folderText,  // the folder with its separator, a click on a file included (Flif)
    clickedFile, // the folder with its separator, then the path of the file clicked
};

// What the picker of each of the meeting's chains lists and shows on its
// label, in every view.
struct ChainPicker {
    const char* pattern; // the file list's name pattern; empty: no file list
    PickerLabel shows;
};
ChainPicker chainPicker(Chain chain);

// The label's text once the picker shows `folder`.
std::string labelText(PickerLabel shows, const std::string& folder);
// The label's text after a click on the file `name` of `folder`.
std::string labelAfterClick(PickerLabel shows, const std::string& folder, const std::string& name);

// One picker of the window, whatever the toolkit: a drive list, a folder list
// from the drive root down to the folder and then its subfolders, and, when
// it has a pattern, the folder's files that match it. Windows-form paths.
class FolderPicker {
  public:
    // One entry of the folder list.
    struct FolderRow {
        std::string name;  // the drive root, or a folder's own name
        std::string path;  // what opening the entry shows
        std::size_t depth; // its indent: the folders above it
        bool open;         // on the way to the folder shown (an open folder's icon)
    };

    enum class Outcome {
        shown,      // the picker shows what was asked
        notReady,   // the drive is missing or not ready: the picker keeps what it showed
        unreadable, // the folder cannot be listed: the picker keeps what it showed
    };

    // Starts on `startFolder`; an empty pattern gives no file list.
    FolderPicker(const DriveMap& drives, std::string pattern, const std::string& startFolder);

    std::vector<std::string> drives() const { return drives_.drives(); }
    const DriveMap& driveMap() const { return drives_; }
    const std::string& drive() const { return drive_; }
    // The folder shown, normalized ("D:\Meeting"); empty before any folder could be shown.
    const std::string& folder() const { return folder_; }
    const std::vector<FolderRow>& folderRows() const { return rows_; }
    // The index of the folder shown among folderRows().
    std::size_t currentRow() const { return current_; }
    const std::vector<std::string>& files() const { return files_; }

    // A drive chosen in the drive list: the folder last shown on that drive,
    // or its root the first time, as Windows keeps a folder per drive.
    Outcome chooseDrive(const std::string& drive);
    // A folder opened in the folder list, or restored from the settings.
    Outcome openFolder(const std::string& folder);
    // One change of the file list: the row `row` removed, or `name` inserted
    // at row `row`; the changes of a refresh apply in turn.
    struct FileEdit {
        enum class Kind { removed, inserted } kind;
        std::size_t row;
        std::string name;
        bool operator==(const FileEdit&) const = default;
    };
    // Lists the files again, as the folder stands: the changes that turn the
    // list shown into it, one per file gone or come, so that a view of a
    // meeting's folder with one file more adds one row; nothing when the
    // folder cannot be read.
    std::optional<std::vector<FileEdit>> refreshFiles();
    // The same when the folder may have changed since its files were read
    // (another folder at the path, or another modification time); no edit
    // when it did not: a timer that refreshes a folder of thousands of files
    // then costs next to nothing while nothing changes.
    std::optional<std::vector<FileEdit>> refreshChangedFiles();
    // A file just written in the folder shown takes its place among the files
    // without the folder being read again: its index, or nothing when listed already.
    std::optional<std::size_t> addFile(const std::string& name);

  private:
    bool show(const std::string& folder);
    // What tells whether a folder's entries changed since it was read.
    struct FolderStamp {
        FolderIdentity identity;
        std::filesystem::file_time_type modified;
        bool operator==(const FolderStamp&) const = default;
    };
    std::optional<FolderStamp> stampOf(const std::filesystem::path& host) const;

    const DriveMap& drives_;
    std::string pattern_;
    std::string drive_;
    std::string folder_;
    std::vector<FolderRow> rows_;
    std::size_t current_ = 0;
    std::vector<std::string> files_;
    std::map<std::string, std::string> lastOnDrive_; // "D:" -> the folder last shown there
    std::optional<FolderStamp> readAt_; // the folder as it stood when its files were read
};

// The edits that turn the rows `shown` into `now`, both in name order
// (lessIgnoringCase): one per name gone or come, applied in turn.
std::vector<FolderPicker::FileEdit> listEdits(const std::vector<std::string>& shown,
                                              const std::vector<std::string>& now);

} // namespace sibratarvel
