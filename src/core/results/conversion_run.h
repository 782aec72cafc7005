#pragma once

#include "files/file_buffer.h"
#include "paths/message.h"
#include "settings/camera_style.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sibratarvel {

struct ConversionRequest {
    std::filesystem::path cameraFile; // full path of the camera result file
    std::string
        cameraFileName; // its name without folder, cp1252; the base name ends at the first "."
    std::filesystem::path resultFolder; // where the result file goes
    CameraStyle cameraStyle = CameraStyle::Trelmora;
    std::filesystem::path backupFolder; // folder of the race backup files
    // Given each camera-file line as it is read, for a log that keeps them;
    // the conversion itself keeps no copy of them.
    std::function<void(std::string_view)> lineLog = nullptr;
};

struct ConversionOutcome {
    std::optional<std::string> resultName; // result file name + ".lif", when the run got that far
    std::filesystem::path resultFile;      // full path of the result file, when it could be built
    bool resultWritten = false;            // the result file holds this conversion's result
    bool resultUnchanged = false;          // it held the same bytes already and was left untouched
    Message failure;                       // why no result file was written; empty when written
    // The failure lies on the output side (folder missing, disk full,
    // permission): the same conversion may succeed later. A refusal (a name
    // no file system can hold, a file that is no listing) never heals.
    bool retryable = false;
    // What the operator should know about a result file that was written:
    // no race backup file, race numbers taken from the file name, results
    // that no backup line names, another race's result file replaced.
    std::vector<Message> warnings;
    // The results no backup line named, by bib and lane as the result file holds them.
    std::vector<std::pair<std::string, std::string>> unmatched;
    bool resultFolderChanged = false; // the result folder's file list must be re-read
    // Refused as a listing of the other camera than the one chosen: the
    // front end says how its operator chooses the other one.
    bool otherCamera = false;
};

// The memory a conversion reads its two files into, kept by whoever converts
// one file after another.
struct ConversionBuffers {
    FileBuffer cameraFile;
    FileBuffer backupFile;
};

// One conversion of a camera result file into a result file for TARVEL.
// resultWritten is false, with the reason in failure, whenever no result file
// was written, in either failure mode. Running out of memory fails this
// conversion, never the caller.
ConversionOutcome runConversion(const ConversionRequest& request, ConversionBuffers& buffers);
ConversionOutcome runConversion(const ConversionRequest& request);

} // namespace sibratarvel
