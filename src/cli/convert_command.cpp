#include "convert_command.h"

#include "camera_option.h"
#include "messages.h"
#include "path_option.h"
#include "platform/file_name.h"
#include "platform/path_text.h"
#include "results/conversion_run.h"

#include <iostream>
#include <memory>

namespace sibratarvel::cli {

namespace {

int runConvertCommand(ConversionRequest request) {
    request.cameraFileName = cp1252FileName(utf8Text(request.cameraFile.filename()));
    const ConversionOutcome outcome = runConversion(request);
    if (!outcome.resultWritten) {
        fail(outcome.failure);
        return 1;
    }
    std::cout << utf8Text(outcome.resultFile) << "\n";
    return 0;
}

} // namespace

void addConvertCommand(CLI::App& app, int& status) {
    auto request = std::make_shared<ConversionRequest>();
    auto* command = app.add_subcommand(
        "convert", "Convert a SIBRA camera result file into a TARVEL result file (*.lif)");
    addPathOption(*command, "CAMERA_FILE", request->cameraFile, "Camera result file (*.cl)")
        ->required();
    addPathOption(*command, "--lif-dir", request->resultFolder, "Folder for the result file")
        ->required();
    addPathOption(*command, "--backup-dir", request->backupFolder,
                  "Folder of the race backup files written by the export")
        ->required();
    addCameraOption(*command, request->cameraStyle);
    command->callback([request, &status] { status = runConvertCommand(*request); });
}

} // namespace sibratarvel::cli
