/*
 * Checks what the program says about its own command line: refusals, help, version, the language
 * of system errors and the manual page. The tests start the real program and look at its exit
 * status and output, so they cover the text an operator sees. Refusals and help are tables of
 * cases run through one test body each. The locale test changes the environment that child
 * processes inherit and puts it back afterwards, and the manual page is compared with the help the
 * program prints at that moment.
 */
#include "cli_runner.h"
#include "support/temp_dir.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <locale.h>
#include <sstream>

namespace sibratarvel {
namespace {

using test::runCli;

// One refused command line. The text in err leaves out the "sibratarvel-cli: " prefix and the
// final newline, which the test adds.
struct ParseErrorCase {
    const char* what;
    std::vector<std::string> args;
    std::string err; // the whole of standard error
};

// GoogleTest finds this by the type of its argument and shows the case name in a failure instead
// of raw bytes.
void PrintTo(const ParseErrorCase& c, std::ostream* os) {
    *os << c.what;
}

class ParseErrors : public testing::TestWithParam<ParseErrorCase> {};

// The whole of standard error is compared, so a second message or a changed word fails the case.
// Standard output has to stay empty, which keeps a refusal out of whatever reads the results.
TEST_P(ParseErrors, AreToldInFrenchWithStatusTwo) {
    const auto& c = GetParam();
    const auto r = runCli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "sibratarvel-cli: " + c.err + "\n");
}

// Endings shared by several messages: they follow the refused value, state what is accepted and
// what the default is, and point to the help of the command. A change of default or wording has to
// be made here too.
const std::string kCamera =
    " — modèle de caméra : star ou trelmora (par défaut : trelmora) ; voir sibratarvel-cli "
    "export --help";
const std::string kInterval = " — millisecondes du début d'un passage au suivant : nombre entier "
                              "supérieur à 0 (par défaut : 1000) ; voir sibratarvel-cli watch "
                              "--help";
// A watch command line with its folder and both required options, so that whatever a case appends
// is the only thing wrong with it.
const std::vector<std::string> kWatch{"watch", "cam", "--lif-dir", "lif", "--backup-dir", "tmp"};

// Works on a copy, leaving kWatch the same for the next case.
std::vector<std::string> watchWith(std::vector<std::string> more) {
    auto args = kWatch;
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The cases aim at one mistake each and give the rest of what the command requires, so that the
// expected message does not depend on which of two errors is noticed first. The interval cases
// surround the accepted range: 0 is just below the smallest value, 99999999999 is beyond a 32-bit
// integer, and 2.5 and abc are not whole numbers. The last argument names each test after its
// case, so the names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseErrors,
    testing::Values(
        ParseErrorCase{"no_command",
                       {},
                       "commande manquante : export, convert ou watch ; voir sibratarvel-cli "
                       "--help"},
        ParseErrorCase{"unknown_command",
                       {"frob"},
                       "commande inconnue « frob » ; commandes : export, convert ou watch ; "
                       "voir sibratarvel-cli --help"},
        ParseErrorCase{"unknown_option_before_the_command",
                       {"--bogus"},
                       "option inconnue « --bogus » ; commandes : export, convert ou watch ; "
                       "voir sibratarvel-cli --help"},
        ParseErrorCase{"missing_argument",
                       {"export"},
                       "argument FICHIER_EVT manquant ; voir sibratarvel-cli export --help"},
        ParseErrorCase{"missing_option",
                       {"export", "a.evt", "--backup-dir", "b"},
                       "option --startlist-dir manquante ; voir sibratarvel-cli export --help"},
        ParseErrorCase{"option_without_its_value",
                       {"convert", "x.cl", "--backup-dir", "b", "--lif-dir"},
                       "valeur manquante après --lif-dir ; voir sibratarvel-cli convert --help"},
        ParseErrorCase{"option_given_twice",
                       {"export", "a.evt", "--startlist-dir", "x", "--startlist-dir", "z",
                        "--backup-dir", "y"},
                       "option --startlist-dir donnée plusieurs fois ; voir sibratarvel-cli "
                       "export --help"},
        ParseErrorCase{
            "unknown_camera",
            {"export", "a.evt", "--startlist-dir", "x", "--backup-dir", "y", "--camera", "nikon"},
            "valeur « nikon » refusée pour --camera" + kCamera},
        ParseErrorCase{"zero_interval", watchWith({"--interval-ms", "0"}),
                       "valeur « 0 » refusée pour --interval-ms" + kInterval},
        ParseErrorCase{"interval_not_a_number", watchWith({"--interval-ms", "abc"}),
                       "valeur « abc » refusée pour --interval-ms" + kInterval},
        ParseErrorCase{"interval_too_large", watchWith({"--interval-ms", "99999999999"}),
                       "valeur « 99999999999 » refusée pour --interval-ms" + kInterval},
        ParseErrorCase{"interval_not_whole", watchWith({"--interval-ms", "2.5"}),
                       "valeur « 2.5 » refusée pour --interval-ms" + kInterval},
        ParseErrorCase{"argument_too_many",
                       {"export", "a.evt", "b.evt", "--startlist-dir", "x", "--backup-dir", "y"},
                       "argument en trop « b.evt » ; voir sibratarvel-cli export --help"},
        ParseErrorCase{"unknown_option_of_a_command", watchWith({"--forever"}),
                       "option inconnue « --forever » ; voir sibratarvel-cli watch --help"},
        // A file whose name begins with "-" reads as an option: say how to give it.
        ParseErrorCase{"file_name_beginning_with_a_dash",
                       {"convert", "-x.cl", "--lif-dir", "l", "--backup-dir", "b"},
                       "option inconnue « -x.cl » (un fichier dont le nom commence par « - » "
                       "s'écrit « ./-x.cl » ou « -- -x.cl ») ; voir sibratarvel-cli convert "
                       "--help"}),
    [](const auto& row) { return std::string(row.param.what); });

// One help request, with the two lines that have to appear in full.
struct HelpCase {
    const char* what;
    std::vector<std::string> args;
    std::string usage;     // the usage line
    std::string exitCodes; // the exit statuses that apply to it
};

void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << c.what;
}

class Help : public testing::TestWithParam<HelpCase> {};

// The newlines on both sides of the expected text make it match a whole line, so a usage line that
// was wrapped or had an option added at its end would fail. The full output is printed on failure,
// as a search alone would not show what differs.
TEST_P(Help, IsFrenchAndSpellsOutTheCommandLine) {
    const auto& c = GetParam();
    const auto r = runCli(c.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("\nUtilisation : " + c.usage + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nCode de retour : " + c.exitCodes + "\n"), std::string::npos) << r.out;
    // CLI11's own English words.
    for (const char* english : {"Usage", "Positionals", "Subcommands", "REQUIRED", "TEXT", " INT",
                                "Print this help", "Folder", "Camera model", "Display program"}) {
        // The search is case-sensitive and covers the whole text, so one label left untranslated
        // in any option of the command is enough to fail.
        EXPECT_EQ(r.out.find(english), std::string::npos) << english << " in\n" << r.out;
    }
}

// The meaning of status 1 differs between the commands, so each case spells out its own list. Both
// spellings, -h and --help, are used among the cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, Help,
    testing::Values(
        HelpCase{"program",
                 {"--help"},
                 "sibratarvel-cli [--help] [--version] COMMANDE …",
                 "0 fait, 1 échec (le détail dans l'aide de la commande), 2 arguments incorrects."},
        HelpCase{"export",
                 {"export", "--help"},
                 "sibratarvel-cli export FICHIER_EVT --startlist-dir DOSSIER --backup-dir DOSSIER "
                 "[--camera star|trelmora]",
                 "0 fait, 1 Startlist.csv ou les fichiers de sauvegarde non écrits, 2 arguments "
                 "incorrects."},
        HelpCase{"convert",
                 {"convert", "-h"},
                 "sibratarvel-cli convert FICHIER_CL --lif-dir DOSSIER --backup-dir DOSSIER "
                 "[--camera star|trelmora]",
                 "0 fichier lif écrit, 1 aucun fichier lif écrit, 2 arguments incorrects."},
        HelpCase{"watch",
                 {"watch", "--help"},
                 "sibratarvel-cli watch DOSSIER_CAMERA --lif-dir DOSSIER --backup-dir DOSSIER "
                 "[--camera star|trelmora] [--once] [--interval-ms MS] [--settle-ms MS] "
                 "[--event-file FICHIER_EVT] [--startlist-dir DOSSIER]",
                 "0 arrêté (avec --once : tout converti), 1 le dossier lif, de sauvegarde ou "
                 "de la liste de départ introuvable (avec --once : un fichier non converti, le "
                 "dossier caméra illisible ou le fichier d'événements suivi sans Startlist.csv "
                 "écrit), 2 arguments ou réglages incorrects."}),
    [](const auto& row) { return std::string(row.param.what); });

// The version is joined to the text at compile time, which requires the macro to be a string
// literal.
TEST(Version, IsTheProjectVersion) {
    const auto r = runCli({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "sibratarvel-cli " SIBRATARVEL_VERSION "\n");
    EXPECT_EQ(r.err, "");
}

// Sets an environment variable for the runs of one test.
class ScopedEnvironment {
  public:
    // The old value is copied before setenv runs, because setenv may invalidate the pointer getenv
    // returned. The name is kept as a pointer only, so it must outlive the object, as a literal
    // does.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        // A variable that was set to nothing is restored as such, while one that did not exist is
        // removed again.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, perhaps after another test had changed it.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Provokes a refused write in the French locale and expects the C library's own French wording
// inside the program's message. The wording is asked of the library here and not written out, so
// it can vary between systems. Where the locale or its translations are not installed, the test is
// skipped.
TEST(SystemErrors, FollowTheUserLocale) {
    const locale_t french = newlocale(LC_ALL_MASK, "fr_FR.UTF-8", locale_t{});
    if (french == locale_t{}) {
        GTEST_SKIP() << "no fr_FR.UTF-8 locale (scripts/setup.sh makes it)";
    }
    // Copied into a string before the locale is freed, as the returned text may belong to it.
    const std::string denied = strerror_l(EACCES, french);
    freelocale(french);
    // The same text with and without the French locale means there is no translation to look for.
    if (denied == std::strerror(EACCES)) {
        GTEST_SKIP() << "the C library has no French messages (libc-l10n)";
    }

    // A start-list folder the operator cannot write.
    test::TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir / "csv");
    fs::create_directories(dir / "tmp");
    // The second account has to pass through the test folder and write its backup files; only the
    // start-list folder is meant to refuse.
    fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(dir / "tmp", fs::perms::all, fs::perm_options::add);
    // Read and execute for everyone, write for nobody. Since permissions() replaces the mode by
    // default, the owner loses write access as well, which matters when the tests do not run as
    // root.
    fs::permissions(dir / "csv", fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    // The unprivileged account reads a copy: the checkout may lie where it cannot go.
    fs::copy_file(fs::path(SIBRATARVEL_TEST_DATA) / "export" / "two-races.evt",
                  dir / "two-races.evt");
    const std::vector<std::string> args{"export",          (dir / "two-races.evt").string(),
                                        "--startlist-dir", (dir / "csv").string(),
                                        "--backup-dir",    (dir / "tmp").string()};
    // LC_ALL takes precedence over LANG and the other LC_ variables, so the result does not depend
    // on the settings of whoever runs the tests.
    ScopedEnvironment locale("LC_ALL", "fr_FR.UTF-8");
    ScopedEnvironment language("LANGUAGE", ""); // an empty list is no list
    // Run unprivileged because root may write to the folder whatever its mode.
    const auto r = runCli(args, true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("(" + denied + ", depuis"), std::string::npos) << r.err;
}

// The manual page names every command and option the help lists.
TEST(ManualPage, NamesEveryCommandAndOption) {
    std::ifstream file(SIBRATARVEL_CLI_MANUAL);
    ASSERT_TRUE(file) << SIBRATARVEL_CLI_MANUAL;
    std::stringstream roff;
    roff << file.rdbuf();
    std::string page;
    for (const char ch : roff.str()) {
        if (ch != '\\') { // "\-\-lif\-dir" is --lif-dir
            page += ch;
        }
    }
    for (const char* command : {"export", "convert", "watch"}) {
        const auto help = runCli({command, "--help"}).out;
        ASSERT_FALSE(help.empty());
        std::istringstream lines(help);
        int options = 0;
        for (std::string line; std::getline(lines, line);) {
            // Option lines in the help are indented by two spaces and begin with a dash; headings,
            // usage and continuation lines are passed over.
            if (line.rfind("  -", 0) != 0) {
                continue;
            }
            // From "  -h,--help  ..." this takes "-h,--help", and the next line keeps "--help".
            // Without a comma rfind gives npos, which wraps to 0 when 1 is added, so the whole
            // name is kept.
            const auto name = line.substr(2, line.find(' ', 2) - 2);
            const auto longName = name.substr(name.rfind(',') + 1);
            EXPECT_NE(page.find(longName), std::string::npos) << command << " " << longName;
            ++options;
        }
        // Guards the loop itself: if the layout of the help changed and no line matched, the
        // checks above would pass without having compared anything.
        EXPECT_GT(options, 3) << help;
        EXPECT_NE(page.find(std::string("sibratarvel-cli ") + command), std::string::npos)
            << command;
    }
}

} // namespace
} // namespace sibratarvel
