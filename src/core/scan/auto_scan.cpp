#include "scan/auto_scan.h"

#include "platform/folder_listing.h"

#include <algorithm>

namespace sibratarvel {

void scanByPosition(const std::vector<std::string>& fichier2, std::vector<std::string>& list2,
                    const std::function<AfterFile(std::size_t)>& handOver) {
    static const std::string empty;
    const std::size_t n = fichier2.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (list2.size() == fichier2.size()) {
            continue;
        }
        const std::string& shadow = i < list2.size() ? list2[i] : empty;
        if (fichier2[i] == shadow) {
            continue;
        }
        const auto place = std::upper_bound(
            list2.begin(), list2.end(), fichier2[i],
            [](const std::string& a, const std::string& b) { return lessIgnoringCase(a, b); });
        list2.insert(place, fichier2[i]);
        if (handOver(i) == AfterFile::stop) {
            return;
        }
    }
}

void AutoScan::pass(const std::vector<CameraFile>& folder, const Convert& convert) {
    forgetRemovedAndChanged(folder);
    std::vector<std::string> fichier2;
    fichier2.reserve(folder.size());
    for (const auto& file : folder) {
        fichier2.push_back(file.name);
    }
    scanByPosition(fichier2, list2_, [&](std::size_t i) {
        const CameraFile& file = folder[i];
        // The size and time as listed, before the conversion reads the file:
        // a write that lands after the listing shows as a change next pass.
        handedOver_[file.name] = Stamp{file.size, file.modified};
        return convert(file);
    });
}

void AutoScan::forgetAll() {
    list2_.clear();
    handedOver_.clear();
}

void AutoScan::forgetRemovedAndChanged(const std::vector<CameraFile>& folder) {
    const auto gone = [&](const std::string& name) {
        const auto found = std::lower_bound(folder.begin(), folder.end(), name,
                                            [](const CameraFile& file, const std::string& n) {
                                                return lessIgnoringCase(file.name, n);
                                            });
        const auto stamp = handedOver_.find(name);
        const bool leave = found == folder.end() || found->name != name ||
                           stamp == handedOver_.end() ||
                           !(stamp->second == Stamp{found->size, found->modified});
        if (leave && stamp != handedOver_.end()) {
            handedOver_.erase(stamp);
        }
        return leave;
    };
    list2_.erase(std::remove_if(list2_.begin(), list2_.end(), gone), list2_.end());
}

} // namespace sibratarvel
