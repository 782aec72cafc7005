#include "scan/auto_scan.h"

#include "files/folder_listing.h"

#include <algorithm>

namespace sibratarvel {

void scanByPosition(const std::vector<std::string>& listed, std::vector<std::string>& handedOver,
                    const std::function<AfterFile(std::size_t)>& handOver) {
    static const std::string empty;
    const std::size_t n = listed.size();
    for (std::size_t i = 0; i < n; ++i) {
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
            return;
        }
    }
}

void AutoScan::pass(const std::vector<CameraFile>& folder, Clock::time_point now,
                    const Convert& convert) {
    forgetRemovedAndChanged(folder);
    // Files still being written stay out of this pass, as if not yet there,
    // so the positions see only what may be converted.
    const auto ready = settled(folder, now);
    std::vector<std::string> listed;
    listed.reserve(ready.size());
    for (const std::size_t i : ready) {
        listed.push_back(folder[i].name);
    }
    std::vector<std::string> retries;
    scanByPosition(listed, handedOver_, [&](std::size_t i) {
        const CameraFile& file = folder[ready[i]];
        // The stamp as listed, before the conversion reads the file: a write
        // that lands after the listing shows as a change next pass.
        stampsHandedOver_[file.name] = file.stamp;
        settling_.erase(file.name);
        const AfterFile next = convert(file);
        if (next == AfterFile::retryLater) {
            retries.push_back(file.name);
        }
        return next;
    });
    // Out of List2 once the positions are done with, and settled already.
    for (const auto& name : retries) {
        handedOver_.erase(std::find(handedOver_.begin(), handedOver_.end(), name));
        settling_[name] = Seen{stampsHandedOver_[name], now, true};
        stampsHandedOver_.erase(name);
    }
}

std::vector<std::size_t> AutoScan::settled(const std::vector<CameraFile>& folder,
                                           Clock::time_point now) {
    std::unordered_map<std::string, Seen> stillSettling;
    std::vector<std::size_t> ready;
    for (std::size_t i = 0; i < folder.size(); ++i) {
        const CameraFile& file = folder[i];
        if (stampsHandedOver_.count(file.name) != 0) {
            ready.push_back(i); // unchanged since it was handed over
            continue;
        }
        auto seen = settling_.find(file.name);
        Seen state = seen != settling_.end() && seen->second.stamp == file.stamp
                         ? seen->second
                         : Seen{file.stamp, now};
        if (state.settled || now - state.since >= settle_) {
            ready.push_back(i);
        }
        stillSettling.emplace(file.name, state);
    }
    settling_ = std::move(stillSettling); // names that left the folder are forgotten
    return ready;
}

std::vector<std::string> AutoScan::settling() const {
    std::vector<std::string> names;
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
    for (const auto& [name, stamp] : stampsHandedOver_) {
        settling_[name] = Seen{stamp, {}, true};
    }
    handedOver_.clear();
    stampsHandedOver_.clear();
}

void AutoScan::restartSettling() {
    settling_.clear();
}

void AutoScan::forgetRemovedAndChanged(const std::vector<CameraFile>& folder) {
    const auto gone = [&](const std::string& name) {
        const auto found = std::lower_bound(folder.begin(), folder.end(), name,
                                            [](const CameraFile& file, const std::string& n) {
                                                return lessIgnoringCase(file.name, n);
                                            });
        const auto stamp = stampsHandedOver_.find(name);
        const bool leave = found == folder.end() || found->name != name ||
                           stamp == stampsHandedOver_.end() || !(stamp->second == found->stamp);
        if (leave && stamp != stampsHandedOver_.end()) {
            stampsHandedOver_.erase(stamp);
        }
        return leave;
    };
    handedOver_.erase(std::remove_if(handedOver_.begin(), handedOver_.end(), gone),
                      handedOver_.end());
}

} // namespace sibratarvel
