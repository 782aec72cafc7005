/*
 * Lists a folder's camera files with their size and modification time, sorted for display. The
 * name test filters entries before the disk is asked about them, and the name order sorts what
 * remains. One failed query discards the whole list, except for a file that vanished meanwhile.
 */
#include "pickers/camera_folder.h"

#include <algorithm>
#include <system_error>

namespace sibratarvel {

namespace {

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

} // namespace

bool isCameraFileName(std::string_view name) {
    constexpr std::string_view extension = ".cl";
    // The size test comes before substr, as size() - 3 would wrap round on a shorter name. For
    // "x.CL" the tail starts at 1 and matches.
    return !name.empty() && name.front() != '.' && name.size() >= extension.size() &&
           sameIgnoringCase(name.substr(name.size() - extension.size()), extension);
}

bool cameraNameLess(std::string_view a, std::string_view b) {
    const auto folded =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            // Compared as unsigned so that bytes above 127 sort after ASCII whether or not char is
            // signed.
            return static_cast<unsigned char>(asciiLower(x)) <
                   static_cast<unsigned char>(asciiLower(y));
        });
    // Only names equal but for case reach the byte comparison: "A.cl" comes before "a.cl", as 65 <
    // 97.
    if (folded || !sameIgnoringCase(a, b)) {
        return folded;
    }
    return a < b;
}

CameraFolder readCameraFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    CameraFolder result;
    std::error_code ec;
    auto failed = [&](const std::error_code& why) {
        result.files.clear();
        result.error = why.message();
        return result;
    };
    fs::directory_iterator it(folder, ec);
    if (ec) {
        return failed(ec);
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            return failed(ec);
        }
        std::string name = it->path().filename().string();
        if (!isCameraFileName(name)) {
            continue;
        }
        CameraFile file{std::move(name), 0, {}};
        const bool regular = it->is_regular_file(ec);
        // Each query runs only if the one before succeeded, so a later call cannot overwrite the
        // first error in ec.
        if (!ec && regular) {
            file.size = it->file_size(ec);
        }
        if (!ec && regular) {
            file.modified = it->last_write_time(ec);
        }
        if (ec == std::errc::no_such_file_or_directory) {
            continue; // removed since the folder was read: it is simply not there
        }
        if (ec) {
            return failed(ec);
        }
        if (regular) {
            result.files.push_back(std::move(file));
        }
    }
    // A failed increment can leave the iterator at its end, which stops the loop before the check
    // inside it.
    if (ec) {
        return failed(ec);
    }
    std::sort(
        result.files.begin(), result.files.end(),
        [](const CameraFile& a, const CameraFile& b) { return cameraNameLess(a.name, b.name); });
    return result;
}

} // namespace sibratarvel
