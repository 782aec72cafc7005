/*
 * Decides, before the window opens, whether the command line alone settles the run.
 * withoutQtOptions first drops what belongs to Qt's application, because the parser would refuse
 * those names as unknown; answerArguments parses the rest and returns 0 after help or version, 2
 * after a mistake and nothing when the window may open.
 */
#include "helpers/window_arguments.h"

#include <QCommandLineParser>
#include <cstdio>

namespace sibratarvel {

namespace {

// Qt's own options, which the window's application takes for itself.
const QStringList kQtOptionsWithValue = {"platform",
                                         "platformpluginpath",
                                         "platformtheme",
                                         "plugin",
                                         "qwindowgeometry",
                                         "geometry",
                                         "qwindowtitle",
                                         "title",
                                         "qwindowicon",
                                         "display",
                                         "name",
                                         "session",
                                         "style",
                                         "stylesheet"};
const QStringList kQtFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The arguments less Qt's own options and their values.
QStringList withoutQtOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString option = arguments[i];
        // The program's name stays at index 0, where the parser expects it. A word without a dash
        // stays too, and answerArguments refuses it later as a positional argument.
        if (i == 0 || !option.startsWith('-')) {
            kept << option;
            continue;
        }
        // One dash or two, with or without a value, give the same name: "--style=Fusion" and
        // "-style" both become "style".
        option.remove(0, option.startsWith(QStringLiteral("--")) ? 2 : 1);
        const QString name = option.section('=', 0, 0);
        if (kQtFlags.contains(name) || name == QStringLiteral("qmljsdebugger")) {
            continue;
        }
        if (kQtOptionsWithValue.contains(name)) {
            // "-style Fusion" drops the next argument as well; "-style=Fusion" holds its value and
            // drops only itself. When the value is missing at the end, the index passes the size
            // and the loop ends.
            i += option.contains('=') ? 0 : 1;
            continue;
        }
        kept << arguments[i];
    }
    return kept;
}

} // namespace

std::optional<int> answerArguments(const QStringList& given) {
    const QStringList arguments = withoutQtOptions(given);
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

    // Unlike process(), parse() neither prints nor exits, so the caller receives the status and
    // leaves by itself.
    const bool parsed = parser.parse(arguments);
    // Tested before help, so "-h -v" prints the version alone.
    if (parsed && parser.isSet(version)) {
        std::printf("sibratarvel %s\n", SIBRATARVEL_VERSION);
        return 0;
    }
    if (parsed && parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (!parsed) {
        std::fprintf(stderr, "sibratarvel: %s (voir sibratarvel --help)\n",
                     qPrintable(parser.errorText()));
        return 2;
    }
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
