#include "app/pending_camera_files.h"

#include "paths/folder_text.h"

#include <algorithm>

namespace sibratarvel {

namespace {

constexpr std::chrono::milliseconds kEvery{3000};
// A slow listing (a huge folder, a network share) is spaced to keep its cost
// under half a percent of the time.
constexpr int kSlowListingFactor = 200;

} // namespace

void PendingCameraFiles::start(const std::string& folder,
                               const std::function<bool(const std::string& name)>& waiting) {
    counting_ = true;
    folder_ = folder;
    known_ = list();
    pending_ = 0;
    if (waiting) {
        pending_ = static_cast<int>(
            std::erase_if(known_, [&waiting](const auto& file) { return waiting(file.first); }));
    }
}

void PendingCameraFiles::stop() {
    counting_ = false;
    pending_ = 0;
}

void PendingCameraFiles::converted(const std::string& cameraFile) {
    const std::string folder = withSeparator(folder_);
    const auto host = drives_.toHost(folder_);
    if (!cameraFile.starts_with(folder) ||
        cameraFile.find('\\', folder.size()) != std::string::npos || !host) {
        return;
    }
    const std::string name = cameraFile.substr(folder.size());
    CameraFolder now;
    if (refreshCameraFiles(now, *host, {name}) && !now.files.empty()) {
        known_[name] = now.files.front().stamp;
    }
}

bool PendingCameraFiles::count(const std::string& folder) {
    const int before = pending_;
    if (folder != folder_) {
        // Another folder: only what arrives in it from now on counts.
        start(folder);
        return pending_ != before;
    }
    const auto now = list();
    int pending = 0;
    for (const auto& [name, stamp] : now) {
        const auto seen = known_.find(name);
        pending += seen == known_.end() || seen->second != stamp ? 1 : 0;
    }
    pending_ = pending;
    return pending_ != before;
}

std::unordered_map<std::string, FileStamp> PendingCameraFiles::list() {
    const auto started = std::chrono::steady_clock::now();
    std::unordered_map<std::string, FileStamp> files;
    const auto host = drives_.toHost(folder_);
    // A folder that cannot be read shows nothing pending; the mode, started, says why.
    if (const auto listing = host ? readCameraFolder(*host) : std::nullopt) {
        files.reserve(listing->files.size());
        for (const auto& file : listing->files) {
            files.emplace(file.name, file.stamp);
        }
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    interval_ = std::max(kEvery, kSlowListingFactor * took);
    return files;
}

} // namespace sibratarvel
