/*
 * Declares the `watch` subcommand on the CLI11 application and binds each argument to a field of
 * one WatchOptions. Parsing fills those fields through references kept by the command; no folder
 * is looked at here. addWatchCommand then hangs a callback on the returned command, which hands
 * the filled options to runWatch, where folders are checked and watching starts.
 */
#include "watch_arguments.h"

#include "camera_option.h"
#include "path_option.h"
#include "system_wording.h"

namespace sibratarvel::cli {

CLI::App* addWatchArguments(CLI::App& app, WatchOptions& options) {
    // The std::string comes first because two character pointers cannot be joined with +.
    auto* command = app.add_subcommand(
        "watch", std::string("Convertit en fichier lif chaque nouveau fichier de la caméra d'un "
                             "dossier, passage après passage, jusqu'à ") +
                     kWhatStopsWatch +
                     " ; avec --event-file, exporte aussi en Startlist.csv le fichier "
                     "d'événements de TARVEL chaque fois qu'il est réécrit.");
    addPathOption(*command, "DOSSIER_CAMERA", options.cameraFolder,
                  "dossier où la caméra écrit ses fichiers *.cl")
        ->required();
    addPathOption(*command, "--lif-dir", options.conversion.resultFolder,
                  "dossier où écrire les fichiers lif")
        ->required()
        ->option_text("DOSSIER");
    addPathOption(*command, "--backup-dir", options.conversion.backupFolder,
                  "dossier des fichiers de sauvegarde des courses écrits par export")
        ->required()
        ->option_text("DOSSIER");
    addCameraOption(*command, options.conversion.cameraStyle);
    command->add_flag("--once", options.once, "un seul passage sur le dossier, puis fin");
    // Zero and negative numbers fail the parse, so runWatch never starts with them; without the
    // option, intervalMs keeps its initial value.
    command
        ->add_option("--interval-ms", options.intervalMs,
                     "millisecondes du début d'un passage au suivant : nombre entier supérieur à "
                     "0 (par défaut : 1000)")
        ->check(CLI::PositiveNumber)
        ->option_text("MS");
    // The function runs only when the option is given, so settleMs otherwise stays untouched.
    // Unlike the interval, 0 is accepted. The captured reference is used during the parse, after
    // this method has returned.
    command
        ->add_option_function<int>(
            "--settle-ms", [&options](int ms) { options.settleMs = ms; },
            "millisecondes pendant lesquelles un fichier de la caméra doit rester "
            "inchangé avant sa conversion : nombre entier, 0 ou plus (par défaut : "
            "l'intervalle, et au moins " +
                std::to_string(kSettleWithoutEventsMs) +
                " où le dossier ne signale pas ses changements)")
        ->check(CLI::NonNegativeNumber)
        ->option_text("MS");
    addPathOption(*command, "--event-file", options.eventFile,
                  "fichier d'événements de TARVEL à suivre : exporté en Startlist.csv dans "
                  "--startlist-dir chaque fois qu'il est réécrit (avec --startlist-dir)")
        ->option_text("FICHIER_EVT");
    addPathOption(*command, "--startlist-dir", options.startlistFolder,
                  "dossier où écrire Startlist.csv depuis le fichier suivi (avec --event-file)")
        ->option_text("DOSSIER");
    // These codes restate what runWatch and the two watch loops return, so change them together:
    // refused options give 2, a missing lif folder 1.
    command->footer(std::string("Code de retour : 0 arrêté (avec --once : tout converti), 1 le "
                                "dossier lif, de sauvegarde ou de la liste de départ introuvable "
                                "(avec --once : un fichier non converti, le dossier caméra "
                                "illisible ou le fichier d'événements suivi sans Startlist.csv "
                                "écrit), 2 "
                                "arguments ou réglages incorrects.\n") +
                    kWhereTheManualIs);
    // The application owns the command; the caller must not delete it.
    return command;
}

} // namespace sibratarvel::cli
