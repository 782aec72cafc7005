/*
 * Converts one camera file into a result file from the command line. The parse fills a shared
 * request, then the callback runs the conversion on a copy of it and puts 0 or 1 in the caller's
 * status. The path of the file written goes to standard output.
 */
#include "convert_command.h"

#include "camera_option.h"
#include "files/atomic_file.h"
#include "messages.h"
#include "path_option.h"
#include "paths/file_name.h"
#include "paths/path_text.h"
#include "results/conversion_report.h"

#include <iostream>
#include <memory>

namespace sibratarvel::cli {

namespace {

int runConvertCommand(ConversionRequest request) {
    // Without its folder every race would lose TARVEL's names.
    if (!requireFolder(request.backupFolder, "dossier de sauvegarde")) {
        return 1;
    }
    // Comes after the folder check, so a refused command removes nothing.
    removeStaleTemporaries(request.resultFolder, kStaleTemporaryAge);
    // The name alone, without its folders: /meeting/x.cl gives x.cl.
    request.cameraFileName = cp1252FileName(utf8Text(request.cameraFile.filename()));
    const ConversionOutcome outcome = runConversion(request);
    if (!outcome.resultWritten) {
        fail(withCameraHint(conversionReport(request, outcome), request, outcome));
        return 1;
    }
    std::cout << utf8Text(outcome.resultFile) << "\n";
    // Warnings leave the status at 0, since the result file was written.
    for (const auto& warning : outcome.warnings) {
        warn(warning);
    }
    return 0;
}

} // namespace

void addConvertCommand(CLI::App& app, int& status) {
    // The callback runs during the parse, after this function has returned, so it shares ownership
    // of the request; `status` is held by reference and must outlive the parse.
    auto request = std::make_shared<ConversionRequest>();
    auto* command = app.add_subcommand("convert", "Convertit un fichier résultat de la caméra "
                                                  "SIBRA en fichier résultat de TARVEL (*.lif).");
    addPathOption(*command, "FICHIER_CL", request->cameraFile,
                  "fichier résultat de la caméra (*.cl)")
        ->required();
    addPathOption(*command, "--lif-dir", request->resultFolder, "dossier où écrire le fichier lif")
        ->required()
        ->option_text("DOSSIER");
    addPathOption(*command, "--backup-dir", request->backupFolder,
                  "dossier des fichiers de sauvegarde des courses écrits par export")
        ->required()
        ->option_text("DOSSIER");
    addCameraOption(*command, request->cameraStyle);
    command->callback([request, &status] { status = runConvertCommand(*request); });
}

} // namespace sibratarvel::cli
