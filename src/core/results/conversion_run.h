#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sibratarvel {

struct ConversionRequest {
    std::filesystem::path cameraFile; // full path of the camera result file
    std::string
        cameraFileName; // its name without folder, cp1252; the base name ends at the first "."
    std::filesystem::path resultFolder; // where the result file goes
    int cameraStyle = 0;                // 1 Star camera, any other value the older camera
    std::filesystem::path backupFolder; // folder of the race backup files
};

struct ConversionOutcome {
    std::vector<std::string> linesRead;      // every camera-file line read, in order
    std::optional<std::string> listlifEntry; // result file name + ".lif", when the run got that far
    std::filesystem::path resultFile;        // full path of the result file, when it could be built
    bool resultWritten = false;
    bool stopModeFailure = false; // the run ended before its first lookup point or kept result line
    std::string failure; // why no result file was written (French, UTF-8); empty when written
    bool resultFolderChanged = false; // the result folder's file list must be re-read
};

// One conversion of a camera result file into a result file for TARVEL.
// resultWritten is false whenever no result file was written, in either
// failure mode; stopModeFailure tells the caller the run stopped early.
ConversionOutcome runConversion(const ConversionRequest& request);

} // namespace sibratarvel
