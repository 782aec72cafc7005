/*
 * Defines the export subcommand, from its options to its exit status. Parsing fills one shared
 * request; the callback then checks the three paths, runs the conversion and prints its report. A
 * success goes to standard output with its warnings on standard error, and a refusal goes to
 * standard error alone.
 */
#include "export_command.h"

#include "camera_option.h"
#include "messages.h"
#include "path_option.h"
#include "startlist/export_report.h"
#include "system_wording.h"

#include <iostream>
#include <memory>

namespace sibratarvel::cli {

namespace {

int runExportCommand(const ExportRequest& request) {
    // The checks stop at the first failure, so one message is printed, and an output folder is
    // swept of stale temporaries only once the event file has been found.
    if (!requireFile(request.eventFile, "fichier d'épreuves") ||
        !requireOutputFolder(request.startlistFolder, "dossier de la liste de départ") ||
        !requireOutputFolder(request.backupFolder, "dossier de sauvegarde")) {
        return 1;
    }
    const ExportOutcome outcome = runExport(request);
    const Message report = exportReport(request, outcome);
    if (!outcome.succeeded()) {
        fail(report);
        return 1;
    }
    std::cout << report.render(hostPathName) << "\n";
    // Warnings leave the status at 0: the files were written.
    for (const auto& warning : outcome.warnings) {
        warn(warning);
    }
    return 0;
}

} // namespace

void addExportCommand(CLI::App& app, int& status) {
    // The options write into this request through references and the callback reads it after this
    // function has returned, so it is shared; the callback's copy of the pointer keeps it alive.
    auto request = std::make_shared<ExportRequest>();
    auto* command = app.add_subcommand("export", "Convertit un fichier d'épreuves de TARVEL en "
                                                 "Startlist.csv et en fichiers de sauvegarde des "
                                                 "courses.");
    addPathOption(*command, "FICHIER_EVT", request->eventFile,
                  "fichier d'épreuves de TARVEL (*.evt)")
        ->required();
    addPathOption(*command, "--startlist-dir", request->startlistFolder,
                  "dossier où écrire Startlist.csv")
        ->required()
        ->option_text("DOSSIER");
    addPathOption(*command, "--backup-dir", request->backupFolder,
                  "dossier où écrire les fichiers de sauvegarde des courses (Temp<course>)")
        ->required()
        ->option_text("DOSSIER");
    addCameraOption(*command, request->cameraStyle);
    command->footer(std::string("Code de retour : 0 fait, 1 Startlist.csv ou les fichiers de "
                                "sauvegarde non écrits, 2 arguments incorrects.\n") +
                    kWhereTheManualIs);
    command->callback([request, &status] { status = runExportCommand(*request); });
}

} // namespace sibratarvel::cli
