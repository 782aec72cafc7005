/*
 * Answers -h/--help and -v/--version on the terminal and turns the command line into an exit
 * status: 0 once an answer is printed, 2 for refused arguments, nothing when the window may open.
 */
#include "window_arguments.h"

#include <QCommandLineParser>
#include <cstdio>

namespace sibratarvel {

std::optional<int> answerArguments(const QStringList& arguments, bool refuseUnknown) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("SibraTarvel — conversion TARVEL ↔ SIBRA : la fenêtre de l'opérateur.\n"
                       "Sans fenêtre, pour les scripts et les services : sibratarvel-cli.\n"
                       "Voir « man sibratarvel »."));
    const QCommandLineOption help({"h", "help"}, QStringLiteral("Affiche cette aide et quitte."));
    const QCommandLineOption version({"v", "version"},
                                     QStringLiteral("Affiche la version du programme et quitte."));
    parser.addOption(help);
    parser.addOption(version);

    // parse() only returns false on a wrong option, where process() would print and exit by
    // itself, so refuseUnknown can decide. One unknown option fails the whole parse: --help beside
    // it is not answered.
    const bool parsed = parser.parse(arguments);
    if (parsed && parser.isSet(version)) {
        std::printf("sibratarvel %s\n", SIBRATARVEL_VERSION);
        return 0;
    }
    if (parsed && parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (!refuseUnknown) {
        return std::nullopt;
    }
    if (!parsed) {
        std::fprintf(stderr, "sibratarvel: %s (voir sibratarvel --help)\n",
                     qPrintable(parser.errorText()));
        return 2;
    }
    // parse() skips the first argument, the program's name: `sibratarvel a b` is refused for « a
    // ».
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr,
                     "sibratarvel: argument inattendu « %s » ; le programme n'en prend "
                     "aucun (voir sibratarvel --help).\n",
                     qPrintable(parser.positionalArguments().constFirst()));
        return 2;
    }
    return std::nullopt;
}

} // namespace sibratarvel
