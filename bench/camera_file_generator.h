#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sibratarvel::bench {

// A Star camera result file (cp1252, CR LF) for race `race`: title
// "100m CAM Serie <race>", wind, start time, and `results` result lines whose
// bibs are raceBib(race, lane) for lanes 1 to `results`, or bibs no backup
// file holds when `unknownBibs`.
std::string makeCameraFile(int race, int results, bool unknownBibs);

// A Star camera result file titled `title` with one result line per
// (lane, bib), ranked in that order.
std::string makeCameraFile(std::string_view title,
                           const std::vector<std::pair<int, int>>& lanesAndBibs);

// The race backup file of `race` as the export leaves it late in a large
// meeting: `lines` lines in all, the earlier races' lines first, then the
// race's own line and one line per athlete (`athletes`).
std::string makeBackupFile(int race, int athletes, int lines);

int raceBib(int race, int lane);

// One camera file per race of the event file text `evt`, named after the race
// identifier the export gives it and holding the race's athletes: the files
// the camera would drop. False when one could not be written.
bool writeCameraFiles(const std::string& evt, const std::filesystem::path& folder);

} // namespace sibratarvel::bench
