/*
 * Turns watch options into settle times and into the first reason they cannot run, reading only
 * the values, never the disk. Call refusal() first: settleTimes() takes a zero or negative number
 * as it stands.
 */
#include "watch_options.h"

#include <algorithm>

namespace sibratarvel::cli {

SettleTimes settleTimes(const WatchOptions& options) {
    using std::chrono::milliseconds;
    // An explicit 0 counts as given, so both times become 0 rather than the defaults.
    if (options.settleMs) {
        return {milliseconds(*options.settleMs), milliseconds(*options.settleMs)};
    }
    // An interval of 1000 gives 1000 and 3000; one of 5000 gives 5000 for both.
    return {milliseconds(options.intervalMs),
            milliseconds(std::max(options.intervalMs, kSettleWithoutEventsMs))};
}

std::optional<std::string> refusal(const WatchOptions& options) {
    // Paths are held by reference, so the table must not outlive `options`; its order decides
    // which empty folder is named.
    const struct {
        const std::filesystem::path& folder;
        const char* setting;
        const char* what;
    } folders[] = {
        {options.cameraFolder, "DOSSIER_CAMERA", "dossier caméra"},
        {options.conversion.resultFolder, "--lif-dir", "dossier lif"},
        {options.conversion.backupFolder, "--backup-dir", "dossier de sauvegarde"},
    };
    for (const auto& f : folders) {
        if (f.folder.empty()) {
            return std::string(f.what) + " vide (" + f.setting + ") : un dossier est attendu";
        }
    }
    // One without the other would follow a file into nowhere, or nothing into a folder.
    if (options.eventFile.empty() != options.startlistFolder.empty()) {
        // Exactly one of the two is empty here, so testing one tells which is missing.
        return options.eventFile.empty()
                   ? "dossier de la liste de départ donné (--startlist-dir) sans fichier "
                     "d'événements à suivre (--event-file) : les deux vont ensemble"
                   : "fichier d'événements à suivre donné (--event-file) sans dossier de la "
                     "liste de départ (--startlist-dir) : les deux vont ensemble";
    }
    if (options.intervalMs <= 0) {
        return "valeur « " + std::to_string(options.intervalMs) +
               " » refusée pour --interval-ms : nombre entier supérieur à 0 attendu";
    }
    // Unlike the interval, 0 passes.
    if (options.settleMs && *options.settleMs < 0) {
        return "valeur « " + std::to_string(*options.settleMs) +
               " » refusée pour --settle-ms : nombre entier, 0 ou plus, attendu";
    }
    return std::nullopt;
}

} // namespace sibratarvel::cli
