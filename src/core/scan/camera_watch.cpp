#include "scan/camera_watch.h"

#include "files/folder_listing.h"
#include "paths/path_text.h"

#include <algorithm>

namespace sibratarvel {

namespace {

// The share of the processor the safety listing may take in a folder so large
// that a listing takes long: one listing time in this many.
constexpr int kSafetyListingShare = 200;

std::unique_ptr<FolderChanges> changesFor(const std::filesystem::path& folder,
                                          CameraWatch::Waking waking) {
    return waking == CameraWatch::Waking::changes ? watchFolder(folder) : listingOnly();
}

} // namespace

CameraWatch::CameraWatch(std::filesystem::path folder, Timing timing, Callbacks callbacks,
                         Waking waking)
    : folder_(std::move(folder)), timing_(timing), callbacks_(std::move(callbacks)),
      waking_(waking), changes_(changesFor(folder_, waking)), scan_(timing.settle) {
    changes_->rewatch(); // usesChanges() tells from the start
    settleAsTheFolderAllows();
}

void CameraWatch::setFolder(std::filesystem::path folder) {
    scan_.closePass(); // its files are in the folder left
    folder_ = std::move(folder);
    changes_ = changesFor(folder_, waking_);
    changes_->rewatch();
    settleAsTheFolderAllows();
    identity_.reset();
    outage_.reset();
    writers_.clear();
    changed_.clear();
    listingDue_ = true;
}

void CameraWatch::forgetAll() {
    scan_.forgetAll();
    scanDue_ = true;
}

void CameraWatch::restartSettling() {
    scan_.restartSettling();
    listingDue_ = true;
}

void CameraWatch::pass(Clock::time_point now, const volatile std::sig_atomic_t* stop) {
    scan_.closePass(); // what it did not reach is looked at anew
    now_ = now;
    takeChanges(changes_->take(), now);
    // A card or share mounted again, or a folder replaced, raises no change
    // in the folder that was watched: the identity tells.
    const auto identity = folderIdentity(folder_);
    if (!identity || !identity_ || !(*identity == *identity_)) {
        listingDue_ = true;
    }
    bool look = scanDue_ || !writers_.empty() || scan_.waiting();
    if (listingDue_ || !changes_->active() || now >= nextListing_) {
        if (!lookAtFolder(now, identity)) {
            return;
        }
        look = true;
    } else if (!changed_.empty() || look) {
        if (!refresh()) {
            listingDue_ = true;
            return;
        }
        look = true;
    }
    // Nothing changed, nothing settling: nothing can be handed over.
    if (!look) {
        return;
    }
    scanDue_ = false;
    forgetWhatLeft();
    reportSkipped();
    scan_.pass(convertible(now), now, [&](const CameraFile& file) { return handOver(file, stop); });
}

void CameraWatch::resume(const volatile std::sig_atomic_t* stop) {
    // The folder's changes wait in their queue for the next pass: a write
    // read now would make a file of this pass look held open past the limit.
    scan_.resume([&](const CameraFile& file) { return handOver(file, stop); });
}

void CameraWatch::wait(const volatile std::sig_atomic_t& stop,
                       std::optional<Clock::time_point> notAfter) {
    const auto now = Clock::now();
    auto until = std::min(nextListing_, notAfter.value_or(nextListing_));
    if (changes_->active()) {
        if (const auto due = scan_.nextDue(timing_.interval)) {
            until = std::min(until, *due);
        }
        // Once an interval: is the same folder still there?
        until = std::min(until, now + timing_.interval);
    }
    takeChanges(changes_->wait(until, stop), Clock::now());
}

bool CameraWatch::pending() const {
    return scanDue_ || listingDue_ || !changed_.empty() || !writers_.empty() || scan_.waiting();
}

void CameraWatch::settleAsTheFolderAllows() {
    scan_.setSettle(changes_->active() ? timing_.settle
                                       : timing_.settleWithoutChanges.value_or(timing_.settle));
}

Writer CameraWatch::writerOf(const std::string& name) const {
    const auto path = folder_ / pathFromUtf8(name);
    return callbacks_.writer ? callbacks_.writer(path) : sibratarvel::writerOf(path);
}

// A lost change (a queue that overflowed) makes the whole folder listed: what
// it shows settles as any file does, so nothing waits for a close that was lost.
void CameraWatch::takeChanges(const FolderChanges::Batch& batch, Clock::time_point now) {
    if (!batch.complete) {
        listingDue_ = true;
    }
    using Kind = FolderChanges::Change::Kind;
    for (const auto& change : batch.changes) {
        // A subfolder, a link or a note beside the camera files is never one:
        // its name costs nothing, now or later.
        if (!isCameraFileName(change.name)) {
            if (change.kind != Kind::writing) {
                sayUnconvertible(change.name);
            }
            continue;
        }
        if (change.kind == Kind::writing) {
            writers_[change.name] = now;
            continue;
        }
        if (change.kind == Kind::closed) {
            writers_.erase(change.name);
            convertedOpen_.erase(change.name);
        }
        changed_.push_back(change.name);
    }
}

bool CameraWatch::lookAtFolder(Clock::time_point now,
                               const std::optional<FolderIdentity>& identity) {
    changes_->rewatch(); // before the listing: no later change goes unreported
    settleAsTheFolderAllows();
    const auto started = Clock::now();
    listing_ = readCameraFolder(folder_);
    const auto took = Clock::now() - started;
    changed_.clear();
    listingDue_ = false;
    if (!changes_->tellsWriters()) {
        writers_.clear();
    }
    if (!listing_) {
        // Said once per outage, not at every pass: a card pulled out during a
        // meeting must not bury the conversions.
        std::error_code ec;
        const FolderState state = identity || (std::filesystem::exists(folder_, ec) && !ec)
                                      ? FolderState::unreadable
                                      : FolderState::missing;
        if (outage_ != state) {
            if (callbacks_.folder) {
                callbacks_.folder(state);
            }
            nextReminder_ = now + kOutageReminder;
        } else if (now >= nextReminder_) {
            if (callbacks_.outageGoesOn) {
                callbacks_.outageGoesOn(state);
            }
            nextReminder_ = now + kOutageReminder;
        }
        outage_ = state;
        nextListing_ = now + timing_.interval;
        return false;
    }
    if (outage_) {
        outage_.reset();
        if (callbacks_.folder) {
            callbacks_.folder(FolderState::readable);
        }
    } else if (identity_ && identity && !(*identity_ == *identity) && callbacks_.folder) {
        callbacks_.folder(FolderState::replaced);
    }
    identity_ = identity;
    nextListing_ =
        now + (changes_->active()
                   ? std::max({timing_.interval, kSafetyListing, kSafetyListingShare * took})
                   : timing_.interval);
    return true;
}

bool CameraWatch::refresh() {
    std::vector<std::string> names = std::move(changed_);
    changed_.clear();
    const auto settling = scan_.settling();
    names.insert(names.end(), settling.begin(), settling.end());
    for (const auto& [name, since] : writers_) {
        names.push_back(name);
    }
    return listing_ && refreshCameraFiles(*listing_, folder_, names);
}

void CameraWatch::reportSkipped() {
    for (const auto& name : listing_->skipped) {
        if (skipped_.insert(name).second && callbacks_.skipped) {
            callbacks_.skipped(name);
        }
    }
    for (const auto& name : listing_->unconvertible) {
        sayUnconvertible(name);
    }
}

// Said as soon as the folder's changes show it, not only at the next listing.
void CameraWatch::sayUnconvertible(const std::string& name) {
    const auto why = unconvertibleCameraName(name);
    std::error_code ec;
    if (!why || skipped_.contains(name) || !callbacks_.unconvertible ||
        !std::filesystem::exists(folder_ / pathFromUtf8(name), ec)) {
        return;
    }
    skipped_.insert(name);
    callbacks_.unconvertible(name, *why);
}

// A file the folder's changes saw written and not closed is asked about
// once: held by a writer, it stays out of the pass, as if not yet there,
// however long the writer pauses, up to the limit; not held, or where nobody
// can say (a file of another owner without CAP_LEASE, a file system without
// leases), it settles as any file does, unchanged for the settle time. A
// hard link, a close lost in an overflow or a link made in the folder thus
// never wait for the limit. Names no longer listed are forgotten.
std::vector<CameraFile> CameraWatch::convertible(Clock::time_point now) {
    if (writers_.empty()) {
        return listing_->files;
    }
    std::unordered_map<std::string, Clock::time_point> held;
    std::vector<CameraFile> files;
    files.reserve(listing_->files.size());
    for (const auto& file : listing_->files) {
        const auto writer = writers_.find(file.name);
        if (writer != writers_.end() && writerOf(file.name) == Writer::holds) {
            held.insert(*writer);
            if (now - writer->second < kOpenWriterLimit) {
                continue;
            }
        }
        files.push_back(file);
    }
    writers_ = std::move(held);
    return files;
}

// Files removed from the folder leave the counts and the memories of failures.
void CameraWatch::forgetWhatLeft() {
    const auto listed = [this](const std::string& name) {
        const auto& files = listing_->files;
        const auto at = std::lower_bound(files.begin(), files.end(), name,
                                         [](const CameraFile& file, const std::string& n) {
                                             return lessIgnoringCase(file.name, n);
                                         });
        return at != files.end() && at->name == name;
    };
    for (auto* names : {&failed_, &retrying_, &convertedOpen_}) {
        std::erase_if(*names, [&](const std::string& name) { return !listed(name); });
    }
    std::erase_if(heldSince_, [&](const auto& entry) { return !listed(entry.first); });
}

AfterFile CameraWatch::handOver(const CameraFile& file, const volatile std::sig_atomic_t* stop) {
    const auto path = folder_ / pathFromUtf8(file.name);
    // A writer the folder's changes did not tell of (Windows, a listing
    // alone): the file is looked at again next pass, nothing said or counted,
    // up to the limit. One they told of is past the limit already.
    bool stillOpen = writers_.count(file.name) != 0;
    if (!stillOpen && writerOf(file.name) == Writer::holds) {
        const auto since = heldSince_.try_emplace(file.name, now_).first->second;
        if (now_ - since < kOpenWriterLimit) {
            return AfterFile::retryLater;
        }
        stillOpen = true;
    }
    heldSince_.erase(file.name);
    // Past the limit it is no longer watched as in writing: passes stay idle
    // while a stuck writer keeps it open; its next write brings it back.
    writers_.erase(file.name);
    if (!stillOpen) {
        convertedOpen_.erase(file.name);
    } else if (convertedOpen_.insert(file.name).second && callbacks_.convertedWhileOpen) {
        callbacks_.convertedWhileOpen(file.name);
    }
    const bool retry = retrying_.count(file.name) != 0;
    const Converted result = callbacks_.convert(path, file.name, retry);
    switch (result) {
    case Converted::written:
    case Converted::unchanged:
        ++(result == Converted::written ? counts_.written : counts_.unchanged);
        failed_.erase(file.name);
        retrying_.erase(file.name);
        break;
    case Converted::refused:
        failed_.insert(file.name);
        retrying_.erase(file.name);
        break;
    case Converted::mayHeal:
        failed_.insert(file.name);
        retrying_.insert(file.name);
        break;
    }
    if (stop != nullptr && *stop != 0) {
        return AfterFile::stop;
    }
    return result == Converted::mayHeal ? AfterFile::retryLater : AfterFile::goOn;
}

std::vector<std::string> CameraWatch::stillSettling() const {
    auto names = scan_.settling();
    names.erase(
        std::remove_if(names.begin(), names.end(),
                       [this](const std::string& name) { return failed_.count(name) != 0; }),
        names.end());
    return names;
}

} // namespace sibratarvel
