/*
 * Counts the camera files that are new, or whose stamp differs, against a snapshot of the folder.
 * start() takes the snapshot and runs the timer, each tick lists the folder again and compares,
 * and a conversion by hand updates one entry of the snapshot. Listeners hear the count at each
 * start and when a tick finds that it changed.
 */
#include "actions/pending_camera_files.h"

#include "paths/folder_text.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace sibratarvel {

namespace {

constexpr int kEveryMs = 3000;
// A slow listing (a huge folder, a network share) is spaced to keep its cost
// under half a percent of the time.
constexpr int kSlowListingFactor = 200;

} // namespace

PendingCameraFiles::PendingCameraFiles(const DriveMap& drives, std::function<QString()> folder,
                                       QObject* parent)
    : QObject(parent), drives_(drives), folder_(std::move(folder)), timer_(new QTimer(this)) {
    timer_->setObjectName("pendingCount");
    timer_->setInterval(kEveryMs);
    connect(timer_, &QTimer::timeout, this, &PendingCameraFiles::countNow);
}

void PendingCameraFiles::start() {
    int elapsed = 0;
    // listKnown() reads knownFolder_, so the folder must be stored before the listing.
    knownFolder_ = folder_();
    known_ = listKnown(&elapsed);
    count_ = 0;
    emit counted(count_);
    // A listing of 15 ms or less keeps the 3000 ms interval; one of 40 ms stretches it to 8000 ms.
    timer_->start(std::max(kEveryMs, kSlowListingFactor * elapsed));
}

// Sends no signal; the snapshot stays until the next start() replaces it.
void PendingCameraFiles::stop() {
    timer_->stop();
    count_ = 0;
}

void PendingCameraFiles::converted(const QString& cameraFile) {
    const QString folder = QString::fromStdString(withSeparator(knownFolder_.toStdString()));
    const auto host = drives_.toHost(knownFolder_.toStdString());
    // Only a file directly in the known folder is taken: with "C:\CL\", "C:\CL\A.cl" passes and
    // "C:\CL\Old\A.cl" does not.
    if (!cameraFile.startsWith(folder) || cameraFile.indexOf('\\', folder.size()) >= 0 || !host) {
        return;
    }
    const std::string name = cameraFile.mid(folder.size()).toStdString();
    CameraFolder now;
    // Only this entry is updated, so other files that arrived meanwhile still count. If the file
    // cannot be read again, its old entry stays.
    if (refreshCameraFiles(now, *host, {name}) && !now.files.empty()) {
        known_[name] = now.files.front().stamp;
    }
}

void PendingCameraFiles::countNow() {
    if (folder_() != knownFolder_) {
        // Another folder: only what arrives in it from now on counts.
        start();
        return;
    }
    int elapsed = 0;
    const auto now = listKnown(&elapsed);
    int pending = 0;
    for (const auto& [name, stamp] : now) {
        const auto seen = known_.find(name);
        // If A and B were known and the folder now holds A with a new stamp and C, the count is 2;
        // the vanished B adds nothing.
        pending += seen == known_.end() || seen->second != stamp ? 1 : 0;
    }
    timer_->setInterval(std::max(kEveryMs, kSlowListingFactor * elapsed));
    if (pending != count_) {
        count_ = pending;
        emit counted(count_);
    }
}

std::unordered_map<std::string, FileStamp> PendingCameraFiles::listKnown(int* elapsedMs) const {
    QElapsedTimer clock;
    clock.start();
    std::unordered_map<std::string, FileStamp> files;
    const auto host = drives_.toHost(knownFolder_.toStdString());
    // A folder that cannot be read shows nothing pending; the mode, started, says why.
    if (const auto listing = host ? readCameraFolder(*host) : std::nullopt) {
        files.reserve(listing->files.size());
        for (const auto& file : listing->files) {
            files.emplace(file.name, file.stamp);
        }
    }
    *elapsedMs = static_cast<int>(clock.elapsed());
    return files;
}

} // namespace sibratarvel
