/*
 * Turns a Windows-form folder into the rows and file names a view lists, and keeps them in step
 * with the disk. Navigation passes through chooseDrive or openFolder, which check the drive, to
 * show, which does all its reading before it changes a member, so a failure leaves the picker as
 * it was. Between navigations the refreshes replace the file names and give the edits a view
 * applies to its own rows. The comparison and addFile both rely on the names staying in
 * lessIgnoringCase order.
 */
#include "app/folder_picker.h"

#include "files/folder_listing.h"
#include "paths/folder_text.h"
#include "paths/windows_path.h"

#include <algorithm>

namespace sibratarvel {

ChainPicker chainPicker(Chain chain) {
    switch (chain) {
    case Chain::events:
        return {"*.evt", PickerLabel::clickedFile};
    case Chain::camera:
        return {"*.cl", PickerLabel::clickedFile};
    case Chain::lif:
        return {"*.lif", PickerLabel::folderText};
    case Chain::startlist:
    case Chain::backup:
        break;
    }
    return {"", PickerLabel::folder};
}

std::string labelText(PickerLabel shows, const std::string& folder) {
    return shows == PickerLabel::folder ? folder : withSeparator(folder);
}

std::string labelAfterClick(PickerLabel shows, const std::string& folder, const std::string& name) {
    return shows == PickerLabel::clickedFile ? filePath(folder, name) : labelText(shows, folder);
}

FolderPicker::FolderPicker(const DriveMap& drives, std::string pattern,
                           const std::string& startFolder)
    : drives_(drives), pattern_(std::move(pattern)) {
    // The outcome is dropped: when the start folder cannot be shown, folder_ stays empty and the
    // refreshes return nothing until a folder is opened.
    openFolder(startFolder);
}

FolderPicker::Outcome FolderPicker::chooseDrive(const std::string& drive) {
    const auto letter = driveOnly(drive);
    if (!letter || !drives_.isReady(*letter)) {
        return Outcome::notReady;
    }
    const auto last = lastOnDrive_.find(*letter);
    // A remembered folder that can no longer be listed falls through to the drive's root, "D:\"
    // for "D:".
    if (last != lastOnDrive_.end() && show(last->second)) {
        return Outcome::shown;
    }
    return show(*letter + "\\") ? Outcome::shown : Outcome::unreadable;
}

FolderPicker::Outcome FolderPicker::openFolder(const std::string& folder) {
    const auto normalized = normalizeWindowsPath(folder);
    if (!normalized || !drives_.isReady(normalized->substr(0, 2))) {
        return Outcome::notReady;
    }
    return show(*normalized) ? Outcome::shown : Outcome::unreadable;
}

std::optional<std::vector<FolderPicker::FileEdit>> FolderPicker::refreshFiles() {
    if (pattern_.empty() || folder_.empty()) {
        return std::nullopt;
    }
    const auto host = drives_.toHost(folder_);
    // Taken before the listing: a change during it shows as a new stamp.
    readAt_ = host ? stampOf(*host) : std::nullopt;
    auto names = host ? listMatchingFiles(*host, pattern_) : std::nullopt;
    if (!names) {
        // Without a stamp the next refreshChangedFiles reads the folder again instead of relying
        // on an older reading.
        readAt_.reset();
        return std::nullopt;
    }
    // Compared before the move below, which overwrites the old list.
    auto edits = listEdits(files_, *names);
    files_ = std::move(*names);
    return edits;
}

std::vector<FolderPicker::FileEdit> listEdits(const std::vector<std::string>& shown,
                                              const std::vector<std::string>& now) {
    using FileEdit = FolderPicker::FileEdit;
    // Both lists in the same order: one walk over them.
    std::vector<FileEdit> edits;
    std::size_t was = 0;
    std::size_t is = 0;
    // The position in the view as edited so far: a removal leaves it in place because the next row
    // slides up, an insertion steps past the new row. From a, c to b, c the edits are: a removed
    // at row 0, then b inserted at row 0.
    std::size_t row = 0;
    while (was < shown.size() || is < now.size()) {
        if (was < shown.size() && is < now.size() && shown[was] == now[is]) {
            ++was, ++is, ++row;
        } else if (is == now.size() ||
                   (was < shown.size() && lessIgnoringCase(shown[was], now[is]))) {
            edits.push_back({FileEdit::Kind::removed, row, shown[was++]});
        } else {
            edits.push_back({FileEdit::Kind::inserted, row++, now[is++]});
        }
    }
    return edits;
}

std::optional<std::vector<FolderPicker::FileEdit>> FolderPicker::refreshChangedFiles() {
    if (pattern_.empty() || folder_.empty()) {
        return std::nullopt;
    }
    const auto host = drives_.toHost(folder_);
    // A time of the last two seconds may yet be followed by a change within the same tick of a
    // coarse clock (FAT): that folder is read again.
    const auto stamp = host ? stampOf(*host) : std::nullopt;
    // A stamp equal to a set readAt_ is itself set, so stamp->modified can be read. A folder
    // modified one second ago is listed again even with an equal stamp; after five seconds the
    // empty list of edits is returned, which unlike nullopt means that nothing changed.
    if (readAt_ && stamp == readAt_ &&
        std::filesystem::file_time_type::clock::now() - stamp->modified > std::chrono::seconds(2)) {
        return std::vector<FileEdit>{};
    }
    return refreshFiles();
}

std::optional<FolderPicker::FolderStamp>
FolderPicker::stampOf(const std::filesystem::path& host) const {
    const auto identity = folderIdentity(host);
    std::error_code ec;
    const auto modified = std::filesystem::last_write_time(host, ec);
    if (!identity || ec) {
        return std::nullopt;
    }
    return FolderStamp{*identity, modified};
}

bool FolderPicker::show(const std::string& folder) {
    const auto host = drives_.toHost(folder);
    const auto subfolders = host ? listSubfolders(*host) : std::nullopt;
    std::optional<std::vector<std::string>> files;
    // Stamped before the listing: a change during it shows as a new stamp.
    std::optional<FolderStamp> stamp;
    if (subfolders && !pattern_.empty()) {
        stamp = stampOf(*host);
        files = listMatchingFiles(*host, pattern_);
    }
    // With a pattern both listings must succeed; without one the subfolders are enough and files_
    // ends up empty.
    if (!subfolders || (!pattern_.empty() && !files)) {
        return false;
    }
    readAt_ = stamp;
    rows_.clear();
    const auto chain = folderChain(folder);
    // For "D:\Meeting\Day1" the open rows are the root, Meeting and Day1 at depths 0, 1 and 2, and
    // the subfolders follow at depth 3.
    for (std::size_t depth = 0; depth < chain.size(); ++depth) {
        const auto names = folderNames(chain[depth]);
        rows_.push_back({depth == 0 ? chain[depth] : names.back(), chain[depth], depth, true});
    }
    // Taken while the folder shown is still the last row, before its subfolders are added.
    current_ = rows_.size() - 1;
    for (const auto& name : *subfolders) {
        rows_.push_back({name, filePath(folder, name), chain.size(), false});
    }
    files_ = files ? std::move(*files) : std::vector<std::string>{};
    folder_ = folder;
    drive_ = folder.substr(0, 2);
    lastOnDrive_[drive_] = folder;
    return true;
}

std::optional<std::size_t> FolderPicker::addFile(const std::string& name) {
    const auto at = std::lower_bound(files_.begin(), files_.end(), name, lessIgnoringCase);
    if (at != files_.end() && *at == name) {
        return std::nullopt;
    }
    // The index is computed before the insertion, which may invalidate the iterator. Adding b.evt
    // between a.evt and c.evt gives 1.
    const auto index = static_cast<std::size_t>(at - files_.begin());
    // readAt_ is left alone: once the write has moved the folder's time, the next
    // refreshChangedFiles lists it again and finds no edit for this name.
    files_.insert(at, name);
    return index;
}

} // namespace sibratarvel
