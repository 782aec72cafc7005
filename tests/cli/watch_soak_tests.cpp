#include "cli_runner.h"
#include "results/conversion_run.h"
#include "support/camera_listing.h"
#include "support/temp_dir.h"
#include "watch_output.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;

struct Race {
    std::string name;                // camera file name
    std::string listing;             // its complete content
    std::vector<std::size_t> chunks; // ends of the pieces it is written in
    std::size_t written = 0;         // pieces written so far
};

std::vector<Race> makeRaces(std::mt19937& random, int count) {
    std::vector<Race> races;
    for (int i = 0; i < count; ++i) {
        std::string number = std::to_string(i);
        number.insert(0, 3 - number.size(), '0');
        std::vector<ResultFields> results;
        const int athletes = 2 + static_cast<int>(random() % 7);
        for (int a = 1; a <= athletes; ++a) {
            results.push_back({std::to_string(a), std::to_string(a),
                               std::to_string(100 + i * 10 + a), "NOM" + std::to_string(a),
                               "Prenom", "CLUB " + number,
                               "1" + std::to_string(a) + "." + std::to_string(10 + i % 90)});
        }
        Race race;
        // Mixed case, as cameras and operators spell them: "R007S1.CL" counts too.
        race.name =
            std::string(i % 3 == 0 ? "r" : "R") + number + "S1" + (i % 5 == 0 ? ".CL" : ".cl");
        race.listing =
            test::cameraListing(CameraStyle::Trelmora, "Course " + number + " Serie 1", results);
        // One race in three is written slowly, cut anywhere after its title line.
        if (random() % 3 == 0) {
            const auto first = test::endOfTitleLine(race.listing);
            const auto pieces = 2 + random() % 3;
            for (std::size_t p = 1; p < pieces; ++p) {
                race.chunks.push_back(first + random() % (race.listing.size() - first));
            }
            std::sort(race.chunks.begin(), race.chunks.end());
        }
        race.chunks.push_back(race.listing.size());
        races.push_back(std::move(race));
    }
    std::shuffle(races.begin(), races.end(), random);
    return races;
}

void writeNextPiece(Race& race, const fs::path& cameraFolder, const fs::path& staging) {
    const std::size_t from = race.written == 0 ? 0 : race.chunks[race.written - 1];
    const std::string piece = race.listing.substr(from, race.chunks[race.written] - from);
    if (race.written == 0) {
        // The first piece appears at once under its name, as a camera that
        // writes elsewhere and moves the file in.
        std::ofstream(staging, std::ios::binary)
            .write(piece.data(), static_cast<std::streamsize>(piece.size()));
        fs::rename(staging, cameraFolder / race.name);
    } else {
        std::ofstream(cameraFolder / race.name, std::ios::binary | std::ios::app)
            .write(piece.data(), static_cast<std::streamsize>(piece.size()));
    }
    ++race.written;
}

std::map<std::string, std::string> folderContent(const fs::path& folder) {
    std::map<std::string, std::string> content;
    for (const auto& entry : fs::directory_iterator(folder)) {
        content[entry.path().filename().string()] = test::readBytes(entry.path());
    }
    return content;
}

// 300 camera files arrive at random moments in random name order, one in
// three written in several pieces while the watcher runs every 20 ms. Every
// file must be converted, a file that never changed exactly once, a file
// written in n pieces at most n times, and the LIF folder must end up with
// the complete result of every race.
TEST(WatchSoak, EveryRaceReachesTheLifFolderComplete) {
    test::TempDir dir;
    for (const char* folder : {"cl", "lif", "tmp", "expected"}) {
        fs::create_directory(dir / folder);
    }
    std::mt19937 random(20240612);
    auto races = makeRaces(random, 300);

    test::RunningCli watch({"watch", (dir / "cl").string(), "--lif-dir", (dir / "lif").string(),
                            "--backup-dir", (dir / "tmp").string(), "--interval-ms", "20"});
    std::size_t started = 0;
    std::vector<Race*> inProgress;
    while (started < races.size() || !inProgress.empty()) {
        const bool continueOne =
            !inProgress.empty() && (started == races.size() || random() % 2 == 0);
        if (continueOne) {
            const auto pick = random() % inProgress.size();
            writeNextPiece(*inProgress[pick], dir / "cl", dir / "staging");
            if (inProgress[pick]->written == inProgress[pick]->chunks.size()) {
                inProgress.erase(inProgress.begin() + static_cast<std::ptrdiff_t>(pick));
            }
        } else {
            Race& race = races[started++];
            writeNextPiece(race, dir / "cl", dir / "staging");
            if (race.written < race.chunks.size()) {
                inProgress.push_back(&race);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 12));
    }

    for (const auto& race : races) {
        const auto outcome = runConversion({dir / "cl" / race.name, race.name, dir / "expected",
                                            CameraStyle::Trelmora, dir / "tmp"});
        ASSERT_TRUE(outcome.resultWritten)
            << race.name << ": " << outcome.failure.render(hostPathName);
    }
    const auto expected = folderContent(dir / "expected");
    ASSERT_EQ(expected.size(), races.size());
    const bool caughtUp = test::waitFor([&] { return folderContent(dir / "lif") == expected; },
                                        std::chrono::seconds(30));
    const auto r = watch.stop(SIGTERM);
    EXPECT_TRUE(caughtUp);
    // A file caught before the camera wrote its heading line may be refused
    // meanwhile; a run stopped by its signal ends normally all the same.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::withoutRunReport(r.err), "");

    const auto conversions = test::conversionsByFile(r.out);
    int slowRaces = 0;
    int convertedAgain = 0;
    for (const auto& race : races) {
        const auto found = conversions.find(race.name);
        const int times = found == conversions.end() ? 0 : found->second;
        const int states = static_cast<int>(race.chunks.size());
        EXPECT_GE(times, 1) << race.name;
        EXPECT_LE(times, states) << race.name << " written in " << states << " piece(s)";
        slowRaces += states > 1 ? 1 : 0;
        convertedAgain += times > 1 ? 1 : 0;
    }
    EXPECT_EQ(conversions.size(), races.size());
    EXPECT_EQ(folderContent(dir / "lif"), expected);
    std::cout << slowRaces << " races written in pieces, " << convertedAgain
              << " converted again after a change\n";
}

} // namespace
} // namespace sibratarvel
