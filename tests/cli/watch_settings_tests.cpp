// `watch` as the systemd units start it: the command line of the unit file
// itself, each ${SETTING} expanded to exactly one argument as systemd does,
// with settings left empty or holding spaces. A setting refused exits 2 and
// names it, so that the unit's RestartPreventExitStatus stops the restarts.
#include "cli_runner.h"
#include "support/temp_dir.h"
#include "watch_output.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;

using Settings = std::map<std::string, std::string>;

// The ExecStart line of a unit, without the program, words as written.
std::vector<std::string> execStart(const char* unit) {
    std::ifstream file(unit);
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("ExecStart=", 0) == 0) {
            std::istringstream words(line.substr(line.find('=') + 1));
            std::vector<std::string> arguments;
            for (std::string word; words >> word;) {
                arguments.push_back(word);
            }
            arguments.erase(arguments.begin());
            return arguments;
        }
    }
    return {};
}

// "${NAME}" becomes the value, whole, spaces and all, or nothing when empty.
std::vector<std::string> expand(std::vector<std::string> arguments, const Settings& settings) {
    static const std::regex setting(R"(\$\{([A-Z_]+)\})");
    for (auto& argument : arguments) {
        std::smatch found;
        if (std::regex_search(argument, found, setting)) {
            argument = found.prefix().str() + settings.at(found[1].str()) + found.suffix().str();
        }
    }
    return arguments;
}

// The exit status that stops the unit's restarts.
std::string restartPrevented(const char* unit) {
    std::ifstream file(unit);
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("RestartPreventExitStatus=", 0) == 0) {
            return line.substr(line.find('=') + 1);
        }
    }
    return "";
}

class UnitSettings : public ::testing::TestWithParam<const char*> {
  protected:
    UnitSettings() {
        for (const char* folder : {"cl", "lif", "tmp", "Résultats lif", "Liste départ"}) {
            fs::create_directory(dir / folder);
        }
    }
    Settings good() const {
        return {{"CAMERA_DIR", (dir / "cl").string()},
                {"LIF_DIR", (dir / "lif").string()},
                {"BACKUP_DIR", (dir / "tmp").string()},
                {"CAMERA", "star"},
                {"INTERVAL_MS", "1000"},
                {"EVENT_FILE", ""},
                {"STARTLIST_DIR", ""}};
    }
    test::TempDir dir;
};

TEST_P(UnitSettings, AnEmptyOrWrongSettingExitsTwoNamingIt) {
    const auto unit = execStart(GetParam());
    ASSERT_FALSE(unit.empty());
    EXPECT_EQ(restartPrevented(GetParam()), "2");
    const struct {
        const char* setting;
        const char* value;
        const char* named; // in the message
    } rows[] = {
        {"CAMERA_DIR", "", "DOSSIER_CAMERA"},
        {"LIF_DIR", "", "--lif-dir"},
        {"BACKUP_DIR", "", "--backup-dir"},
        {"CAMERA", "", "--camera"},
        {"INTERVAL_MS", "", "--interval-ms"},
        {"CAMERA", "star ", "--camera"},
        {"CAMERA", "star trelmora", "--camera"},
        {"INTERVAL_MS", "1000 ", "--interval-ms"},
        {"INTERVAL_MS", "1 000", "--interval-ms"},
        {"INTERVAL_MS", "0", "--interval-ms"},
        {"EVENT_FILE", "/srv/tarvel/meeting.evt", "--startlist-dir"},
        {"STARTLIST_DIR", "/srv/sibra", "--event-file"},
    };
    for (const auto& row : rows) {
        Settings settings = good();
        settings[row.setting] = row.value;
        const auto r = test::runCli(expand(unit, settings));
        EXPECT_EQ(r.status, 2) << row.setting << "=\"" << row.value << "\"\n" << r.err;
        EXPECT_NE(r.err.find(row.named), std::string::npos)
            << row.setting << "=\"" << row.value << "\"\n"
            << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// Folders with spaces are one argument each, and a camera folder that is a
// file is a wrong setting too.
TEST_P(UnitSettings, FoldersWithSpacesRunAndAFileForAFolderIsRefused) {
    const auto unit = execStart(GetParam());
    Settings settings = good();
    settings["LIF_DIR"] = (dir / "Résultats lif").string();
    settings["CAMERA"] = "Trelmora";
    {
        test::RunningCli watch(expand(unit, settings));
        ASSERT_TRUE(test::waitFor([&] { return watch.err().find('\n') != std::string::npos; }));
        const auto r = watch.stop(SIGTERM);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("fichiers LIF dans « " + (dir / "Résultats lif").string() + " »"),
                  std::string::npos)
            << r.err;
    }
    dir.write("not-a-folder", "");
    settings["CAMERA_DIR"] = (dir / "not-a-folder").string();
    const auto r = test::runCli(expand(unit, settings));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("dossier caméra"), std::string::npos) << r.err;
}

// An event file followed, its folders holding spaces: one argument each.
TEST_P(UnitSettings, EventFileIsFollowedIntoTheStartListFolder) {
    Settings settings = good();
    fs::create_directories(dir / "TARVEL évts");
    dir.write("TARVEL évts/Meeting du 14.evt", "12,1,1,100m CAM\r\n,305,4,BERNARD,Hugo,AC\r\n");
    settings["EVENT_FILE"] = (dir / "TARVEL évts/Meeting du 14.evt").string();
    settings["STARTLIST_DIR"] = (dir / "Liste départ").string();
    test::RunningCli watch(expand(execStart(GetParam()), settings));
    ASSERT_TRUE(test::waitFor([&] {
        return watch.out().find("Startlist.csv mis à jour depuis « Meeting du 14.evt » : 1 "
                                "course, 1 ajoutée") != std::string::npos;
    })) << watch.err();
    const auto r = watch.stop(SIGTERM);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::readBytes(dir / "Liste départ/Startlist.csv"),
              "\r\n\r\n12S1CAM;;;;;;;;100;100m CAM\r\n;;;4;305;BERNARD;Hugo;AC\r\n");
}

INSTANTIATE_TEST_SUITE_P(Watch, UnitSettings,
                         ::testing::Values(SIBRATARVEL_UNIT, SIBRATARVEL_UNITS),
                         [](const auto& row) {
                             return std::string(row.index == 0 ? "one_camera" : "per_camera");
                         });

// "--option=" is an empty value on every command, never the next argument.
TEST(EmptyValues, AreValuesNeverTheNextArgument) {
    test::TempDir dir;
    const auto r = test::runCli(
        {"convert", (dir / "a.cl").string(), "--lif-dir=", "--backup-dir", dir.path().string()});
    EXPECT_NE(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("--backup-dir"), std::string::npos) << r.err;
}

} // namespace
} // namespace sibratarvel
