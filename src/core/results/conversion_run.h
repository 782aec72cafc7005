#pragma once

#include "files/file_buffer.h"
#include "paths/message.h"
#include "settings/camera_style.h"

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
    CameraStyle cameraStyle = CameraStyle::Trelmora;
    std::filesystem::path backupFolder; // folder of the race backup files
};

struct ConversionOutcome {
    std::vector<std::string> linesRead;    // every camera-file line read, in order
    std::optional<std::string> resultName; // result file name + ".lif", when the run got that far
    std::filesystem::path resultFile;      // full path of the result file, when it could be built
    bool resultWritten = false;            // the result file holds this conversion's result
    bool resultUnchanged = false;          // it held the same bytes already and was left untouched
    Message failure;                       // why no result file was written; empty when written
    // The failure lies on the output side (folder missing, disk full,
    // permission): the same conversion may succeed later.
    bool retryable = false;
    // What the operator should know about a result file that was written:
    // no race backup file, or results that no backup line names.
    std::vector<Message> warnings;
    bool resultFolderChanged = false; // the result folder's file list must be re-read
};

// The memory a conversion reads its two files into, kept by whoever converts
// one file after another.
struct ConversionBuffers {
    FileBuffer cameraFile;
    FileBuffer backupFile;
};

// One conversion of a camera result file into a result file for TARVEL.
// resultWritten is false, with the reason in failure, whenever no result file
// was written, in either failure mode.
ConversionOutcome runConversion(const ConversionRequest& request, ConversionBuffers& buffers);
ConversionOutcome runConversion(const ConversionRequest& request);

} // namespace sibratarvel
