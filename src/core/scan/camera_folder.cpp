/*
 * Lists a camera folder in three sorted groups: files to convert with their stamps, entries with a
 * fitting name that are not ordinary files, and names that isCameraFileName refuses.
 * readCameraFolder builds the listing from nothing; refreshCameraFiles then corrects the first two
 * groups for given names by binary search, and so relies on their order. unconvertibleCameraName
 * words the reason for a refusal.
 */
#include "scan/camera_folder.h"

#include "files/folder_listing.h"
#include "scan/open_camera_folder.h"
#include "text/windows_name.h"

#include <algorithm>

namespace sibratarvel {

namespace {

constexpr std::string_view kPattern = "*.cl";

bool byName(const CameraFile& file, std::string_view name) {
    return lessIgnoringCase(file.name, name);
}

} // namespace

// The names the file list shows: see folder_listing.h.
bool isCameraFileName(std::string_view name) {
    return !name.empty() && name[0] != '.' && isWindowsName(name) && matchesPattern(name, kPattern);
}

std::optional<std::string> unconvertibleCameraName(std::string_view name) {
    // What gets past here matches the pattern and is refused all the same, so the reason lies in
    // the leading point or in the Windows rules.
    if (name.empty() || isCameraFileName(name) || !matchesPattern(name, kPattern)) {
        return std::nullopt;
    }
    if (name[0] == '.') {
        return std::string("son nom commence par un point : c'est un fichier caché");
    }
    const auto wrong = std::find_if_not(name.begin(), name.end(), isWindowsNameCharacter);
    // The cast matters where char is signed: a byte of 0x80 or above would be negative and pass
    // for a control character.
    if (wrong != name.end() && static_cast<unsigned char>(*wrong) >= 0x20) {
        return "son nom contient « " + std::string(1, *wrong) +
               " », qu'un nom de fichier de Windows ne peut pas porter";
    }
    return std::string("son nom contient un caractère de contrôle");
}

std::optional<CameraFolder> readCameraFolder(const std::filesystem::path& folder) {
    OpenCameraFolder open(folder);
    const auto names = open.isOpen() ? open.names() : std::nullopt;
    // Nothing is returned, not an empty listing, so that a folder that could not be read is not
    // taken for an empty one.
    if (!names) {
        return std::nullopt;
    }
    CameraFolder listing;
    listing.files.reserve(names->size());
    for (const auto& name : *names) {
        if (!isCameraFileName(name)) {
            listing.unconvertible.push_back(name);
            continue;
        }
        CameraFile file{name, {}};
        switch (open.stampOf(name, file.stamp)) {
        case EntryKind::ordinary:
            listing.files.push_back(std::move(file));
            break;
        case EntryKind::other:
            listing.skipped.push_back(name);
            break;
        // It vanished between the reading of the names and the look at its stamp, so it belongs in
        // no group.
        case EntryKind::gone:
            break;
        }
    }
    // refreshCameraFiles and AutoScan search the files by this same order.
    std::sort(
        listing.files.begin(), listing.files.end(),
        [](const CameraFile& a, const CameraFile& b) { return lessIgnoringCase(a.name, b.name); });
    std::sort(listing.skipped.begin(), listing.skipped.end(), lessIgnoringCase);
    std::sort(listing.unconvertible.begin(), listing.unconvertible.end(), lessIgnoringCase);
    return listing;
}

bool refreshCameraFiles(CameraFolder& listing, const std::filesystem::path& folder,
                        const std::vector<std::string>& names) {
    const OpenCameraFolder open(folder);
    if (!open.isOpen()) {
        // The listing stays as it was when the folder cannot be opened.
        return false;
    }
    for (const auto& name : names) {
        if (!isCameraFileName(name)) {
            continue;
        }
        CameraFile file{name, {}};
        const EntryKind kind = open.stampOf(name, file.stamp);
        auto& files = listing.files;
        // Gives the entry itself or, when there is none, the place where inserting the name keeps
        // the order.
        const auto at = std::lower_bound(files.begin(), files.end(), name, byName);
        const bool listed = at != files.end() && at->name == name;
        if (kind == EntryKind::ordinary) {
            if (listed) {
                at->stamp = file.stamp;
            } else {
                files.insert(at, std::move(file));
            }
        } else if (listed) {
            files.erase(at);
        }
        // A name stands in one of the two groups at most: when an ordinary file turns into
        // something else, it leaves files above and enters skipped here.
        auto& skipped = listing.skipped;
        const auto other = std::lower_bound(skipped.begin(), skipped.end(), name, lessIgnoringCase);
        const bool skippedAlready = other != skipped.end() && *other == name;
        if (kind == EntryKind::other && !skippedAlready) {
            skipped.insert(other, name);
        } else if (kind != EntryKind::other && skippedAlready) {
            skipped.erase(other);
        }
    }
    return true;
}

} // namespace sibratarvel
