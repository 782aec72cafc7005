#pragma once

#include <optional>
#include <string>
#include <string_view>

// The race identifier as the files carry it: the export joins event number,
// round letters, heat and category code into the first field of a race line
// of Startlist.csv and into the name of the race's backup file, and the
// camera names its result file after it.
namespace sibratarvel {

struct RaceNumbers {
    std::string eventNumber;
    std::string roundCode; // "S", "SF" or "F"
    std::string heat;
};

// Reads an identifier back as the export builds it: leading digits, then
// "SF", "S" or "F", then the heat's digits ("12S2CAM" gives 12, S, 2;
// "16SF1V1M" gives 16, SF, 1). Nothing when it does not read that way: a
// round without letters ("1421BEF") or a name of the operator's ("course").
std::optional<RaceNumbers> readRaceIdentifier(std::string_view identifier);

// The identifier as Startlist.csv and the backup file's name carry it: every
// character a Windows file name cannot hold (\ / < > : " | ? * or a control
// character) becomes "_", so the camera can save its result file under it
// and the backup file is written. "?" is also what a character cp1252 lacks
// became when the event file was read.
std::string storableRaceIdentifier(std::string_view identifier);

// "Temp" + identifier, stored as Windows stores it: without trailing spaces
// and dots, on every system, so that "13S1TC " is written and found as
// "Temp13S1TC" wherever the meeting runs.
std::string raceBackupFileName(std::string_view identifier);

} // namespace sibratarvel
