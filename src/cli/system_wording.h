#pragma once

// What the help says differently on each system: Windows has no signals and
// no manual pages.
namespace sibratarvel::cli {

#ifdef _WIN32
inline constexpr const char* kWhatStopsWatch =
    "Ctrl+C, Ctrl+Break, la fermeture de la console, la fin de session, l'arrêt de Windows ou "
    "l'arrêt du service";
inline constexpr const char* kWhereTheManualIs =
    "Aide d'une commande : sibratarvel-cli COMMANDE --help (le service : sibratarvel-cli "
    "service --help)";
#else
inline constexpr const char* kWhatStopsWatch = "Ctrl+C, SIGTERM ou SIGHUP";
inline constexpr const char* kWhereTheManualIs = "Manuel : man sibratarvel-cli";
#endif

} // namespace sibratarvel::cli
