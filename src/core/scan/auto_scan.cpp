/*
 * Finds the camera files that are new or changed since they were handed over, and gives each to a
 * callback once its stamp has stood still long enough. A pass drops outdated names, picks the
 * settled files and walks them by position against the sorted names handed over. A file waits in
 * settling_ until its turn, then stands in handedOver_ with its stamp; closePass moves those to be
 * retried back to waiting. A stopped pass keeps its place for resume.
 */
#include "scan/auto_scan.h"

#include "files/folder_listing.h"

#include <algorithm>

namespace sibratarvel {

std::size_t scanByPosition(const std::vector<std::string>& listed,
                           std::vector<std::string>& handedOver,
                           const std::function<AfterFile(std::size_t)>& handOver,
                           std::size_t from) {
    static const std::string empty;
    const std::size_t n = listed.size();
    for (std::size_t i = from; i < n; ++i) {
        // With A, B, C listed and A, C handed over, position 1 finds B against C and inserts B;
        // the lists are then equally long and position 2 is skipped.
        if (handedOver.size() == listed.size()) {
            continue;
        }
        const std::string& shadow = i < handedOver.size() ? handedOver[i] : empty;
        if (listed[i] == shadow) {
            continue;
        }
        const auto place =
            std::upper_bound(handedOver.begin(), handedOver.end(), listed[i], lessIgnoringCase);
        handedOver.insert(place, listed[i]);
        if (handOver(i) == AfterFile::stop) {
            return i + 1;
        }
    }
    return n;
}

bool AutoScan::pass(const std::vector<CameraFile>& folder, Clock::time_point now,
                    const Convert& convert) {
    closePass();
    // Must come before settled(), which takes a name that still has a stamp as unchanged.
    forgetRemovedAndChanged(folder);
    // Files still being written stay out of this pass, as if not yet there,
    // so the positions see only what may be converted.
    OpenPass open{now, {}, {}, 0, {}};
    for (const std::size_t i : settled(folder, now)) {
        open.files.push_back(folder[i]);
        open.names.push_back(folder[i].name);
    }
    open_ = std::move(open);
    return resume(convert);
}

bool AutoScan::resume(const Convert& convert) {
    if (!open_) {
        return true;
    }
    // The callback must not close or start a pass: open refers into open_ and is used again after
    // the call.
    OpenPass& open = *open_;
    open.next = scanByPosition(
        open.names, handedOver_,
        [&](std::size_t i) {
            const CameraFile& file = open.files[i];
            // The stamp as listed, before the conversion reads the file: a
            // write that lands after the listing shows as a change next pass.
            stampsHandedOver_[file.name] = file.stamp;
            settling_.erase(file.name);
            const AfterFile next = convert(file);
            if (next == AfterFile::retryLater) {
                open.retries.push_back(file.name);
            }
            return next;
        },
        open.next);
    // A stop at the last file leaves nothing to resume, so it ends the pass as well.
    if (open.next < open.names.size()) {
        return false;
    }
    closePass();
    return true;
}

// Out of List2 once the positions are done with, and settled already.
void AutoScan::closePass() {
    if (!open_) {
        return;
    }
    for (const auto& name : open_->retries) {
        // The name is still there, because whatever else removes names closes the pass first.
        handedOver_.erase(std::find(handedOver_.begin(), handedOver_.end(), name));
        settling_[name] = Seen{stampsHandedOver_[name], open_->now, true};
        stampsHandedOver_.erase(name);
    }
    open_.reset();
}

std::vector<std::size_t> AutoScan::settled(const std::vector<CameraFile>& folder,
                                           Clock::time_point now) {
    std::unordered_map<std::string, Seen> stillSettling;
    std::vector<std::size_t> ready;
    for (std::size_t i = 0; i < folder.size(); ++i) {
        const CameraFile& file = folder[i];
        // It is listed again so that its name keeps its position and matches handedOver_, instead
        // of shifting the files after it.
        if (stampsHandedOver_.count(file.name) != 0) {
            ready.push_back(i); // unchanged since it was handed over
            continue;
        }
        auto seen = settling_.find(file.name);
        // A changed stamp restarts the wait: with a settle time of 5 s, a file first seen at 0 s
        // and seen changed at 3 s is ready at 8 s.
        Seen state = seen != settling_.end() && seen->second.stamp == file.stamp
                         ? seen->second
                         : Seen{file.stamp, now};
        if (state.settled || now - state.since >= settle_) {
            ready.push_back(i);
        }
        // Ready files stay here too until resume hands them over, so those a stopped pass did not
        // reach keep waiting.
        stillSettling.emplace(file.name, state);
    }
    settling_ = std::move(stillSettling); // names that left the folder are forgotten
    return ready;
}

std::vector<std::string> AutoScan::settling() const {
    std::vector<std::string> names;
    names.reserve(settling_.size());
    for (const auto& [name, seen] : settling_) {
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

std::optional<AutoScan::Clock::time_point> AutoScan::nextDue(Clock::duration retryAfter) const {
    std::optional<Clock::time_point> due;
    for (const auto& [name, seen] : settling_) {
        const auto at = seen.since + (seen.settled ? retryAfter : settle_);
        due = due ? std::min(*due, at) : at;
    }
    return due;
}

void AutoScan::forgetAll() {
    closePass();
    for (const auto& [name, stamp] : stampsHandedOver_) {
        settling_[name] = Seen{stamp, {}, true};
    }
    handedOver_.clear();
    stampsHandedOver_.clear();
}

void AutoScan::restartSettling() {
    // Comes before the clear because it puts retries into settling_, where they would otherwise
    // remain as settled.
    closePass();
    settling_.clear();
}

void AutoScan::forgetRemovedAndChanged(const std::vector<CameraFile>& folder) {
    const auto gone = [&](const std::string& name) {
        // The binary search needs the folder in lessIgnoringCase order, as readCameraFolder sorts
        // it.
        const auto found = std::lower_bound(folder.begin(), folder.end(), name,
                                            [](const CameraFile& file, const std::string& n) {
                                                return lessIgnoringCase(file.name, n);
                                            });
        const auto stamp = stampsHandedOver_.find(name);
        const bool leave = found == folder.end() || found->name != name ||
                           stamp == stampsHandedOver_.end() || !(stamp->second == found->stamp);
        // The stamp goes with the name, so that a changed file must settle again as if new.
        if (leave && stamp != stampsHandedOver_.end()) {
            stampsHandedOver_.erase(stamp);
        }
        return leave;
    };
    handedOver_.erase(std::remove_if(handedOver_.begin(), handedOver_.end(), gone),
                      handedOver_.end());
}

} // namespace sibratarvel
