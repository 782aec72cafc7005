#include "export_command.h"

#include "camera_option.h"
#include "messages.h"
#include "path_option.h"
#include "platform/cp1252.h"
#include "platform/path_text.h"
#include "startlist/export_run.h"

#include <iostream>
#include <memory>

namespace sibratarvel::cli {

namespace {

int runExportCommand(const ExportRequest& request) {
    if (!requireFile(request.eventFile, "fichier d'épreuves") ||
        !requireFolder(request.startlistFolder, "dossier de la liste de départ") ||
        !requireFolder(request.backupFolder, "dossier de sauvegarde")) {
        return 1;
    }
    const ExportOutcome outcome = runExport(request);
    if (outcome.eventFileError) {
        fail("impossible de lire le fichier d'épreuves " + quoted(request.eventFile) + " : " +
             *outcome.eventFileError + " ; rien n'a été écrit");
        return 1;
    }
    for (const auto& failure : outcome.backupFailures) {
        fail("course « " + cp1252ToUtf8(failure.raceIdentifier) +
             " » sans fichier de sauvegarde dans " + quoted(request.backupFolder) + " : " +
             failure.reason);
    }
    if (!outcome.startlistWritten) {
        fail("impossible d'écrire " + quoted(outcome.startlistPath) + " : " +
             outcome.startlistError);
    } else {
        std::cout << "Liste de départ écrite : " << utf8Text(outcome.startlistPath) << " ("
                  << outcome.list3.size() << " lignes)\n";
    }
    std::cout << outcome.backupFilesWritten.size() << " fichier(s) de sauvegarde écrit(s) dans "
              << utf8Text(request.backupFolder) << "\n";
    return outcome.succeeded() ? 0 : 1;
}

} // namespace

void addExportCommand(CLI::App& app, int& status) {
    auto request = std::make_shared<ExportRequest>();
    auto* command = app.add_subcommand(
        "export", "Convert a TARVEL event file into Startlist.csv and race backup files");
    addPathOption(*command, "EVENT_FILE", request->eventFile, "TARVEL event file (*.evt)")
        ->required();
    addPathOption(*command, "--startlist-dir", request->startlistFolder, "Folder for Startlist.csv")
        ->required();
    addPathOption(*command, "--backup-dir", request->backupFolder,
                  "Folder for the race backup files")
        ->required();
    addCameraOption(*command, request->cameraStyle);
    command->callback([request, &status] { status = runExportCommand(*request); });
}

} // namespace sibratarvel::cli
