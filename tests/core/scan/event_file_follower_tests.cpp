// An event file that the meet manager rewrites all day, followed by the
// engine the window and `watch` share, on the engine's clock: ticks are
// given their time, files are written for real.
#include "scan/event_file_follower.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using Clock = EventFileFollower::Clock;
using Kind = FollowNews::Kind;
using std::chrono::milliseconds;

const fs::path kData = fs::path(SIBRATARVEL_TEST_DATA) / "follow";

std::string fixture(const char* name) {
    return test::readBytes(kData / name);
}

class Following : public ::testing::Test {
  protected:
    Following() {
        fs::create_directories(dir / "csv");
        fs::create_directories(dir / "tmp");
        fs::create_directories(dir / "ref/csv");
        fs::create_directories(dir / "ref/tmp");
    }

    EventFileFollower& follower() {
        if (!follower_) {
            follower_.emplace(ExportRequest{eventFile, CameraStyle::Star, dir / "tmp", dir / "csv"},
                              EventFileFollower::Timing{std::chrono::seconds(1), milliseconds(25)},
                              [this](const fs::path& file) {
                                  EXPECT_EQ(file, eventFile);
                                  return writer;
                              });
        }
        return *follower_;
    }

    // Ticks from `from` to `to` ms, 25 ms apart, as nextDue() asks; the news they gave.
    std::vector<FollowNews> ticks(int from, int to) {
        std::vector<FollowNews> news;
        for (int ms = from; ms <= to; ms += 25) {
            const auto now = Clock::time_point(milliseconds(ms));
            for (auto& one : follower().tick(now)) {
                news.push_back(std::move(one));
                times.push_back(ms);
            }
            EXPECT_EQ(follower().nextDue(), now + milliseconds(25));
        }
        return news;
    }

    void write(const std::string& bytes) const { dir.write("evt/meet.evt", bytes); }

    std::string startlist() const { return test::readBytes(dir / "csv" / "Startlist.csv"); }
    std::string backups() const {
        std::string all;
        for (const auto& entry : fs::directory_iterator(dir / "tmp")) {
            all += entry.path().filename().string() + ":" + test::readBytes(entry.path()) + "\n";
        }
        return all;
    }

    // What `export` writes from these bytes, in folders of its own that
    // earlier calls wrote to as the follower's earlier exports did.
    std::pair<std::string, std::string> exported(const std::string& bytes) const {
        const auto file = dir.write("ref/meet.evt", bytes);
        (void)runExport({file, CameraStyle::Star, dir / "ref/tmp", dir / "ref/csv"});
        std::string all;
        for (const auto& entry : fs::directory_iterator(dir / "ref/tmp")) {
            all += entry.path().filename().string() + ":" + test::readBytes(entry.path()) + "\n";
        }
        return {test::readBytes(dir / "ref/csv/Startlist.csv"), all};
    }

    static std::size_t count(const std::vector<FollowNews>& news, Kind kind) {
        return static_cast<std::size_t>(std::count_if(
            news.begin(), news.end(), [kind](const FollowNews& n) { return n.kind == kind; }));
    }
    static std::string said(const FollowNews& news) { return news.text.render(hostPathName); }

    test::TempDir dir;
    fs::path eventFile = dir / "evt/meet.evt";
    Writer writer = Writer::none;
    std::vector<int> times; // of each news, in ms
    std::optional<EventFileFollower> follower_;
};

// The file found at the start is exported once it has settled: the camera
// starts with the latest start list.
TEST_F(Following, FileThereAtTheStartIsExportedOnce) {
    write(fixture("day.evt"));
    const auto news = ticks(0, 3000);
    ASSERT_EQ(news.size(), 1U);
    EXPECT_EQ(news[0].kind, Kind::updated);
    EXPECT_EQ(times[0], 1000);
    EXPECT_EQ(said(news[0]), "Startlist.csv mis à jour depuis « meet.evt » : 3 courses, 3 "
                             "ajoutées (ajoutées : 12S1CAM, 12S2CAM, 13F1JUF)");
    EXPECT_EQ(std::make_pair(startlist(), backups()), exported(fixture("day.evt")));
}

// The look that ends the settle time comes at its very end, not a look
// later: the export is due at the settle time after the file was seen.
TEST_F(Following, TheExportIsDueWhenTheSettleTimeEnds) {
    write(fixture("day.evt"));
    const auto at = [](int ms) { return Clock::time_point(milliseconds(ms)); };
    EXPECT_TRUE(follower().tick(at(10)).empty());
    EXPECT_EQ(follower().nextDue(), at(35));
    EXPECT_TRUE(follower().tick(at(1000)).empty());
    EXPECT_EQ(follower().nextDue(), at(1010));
    ASSERT_EQ(follower().tick(at(1010)).size(), 1U);
    EXPECT_EQ(follower().nextDue(), at(1035));
}

// Truncated, half written, a pause longer than the settle time, the rest,
// closed: one export, after the close, as `export` writes it.
TEST_F(Following, FileRewrittenInPiecesIsExportedOnceAfterItClosed) {
    write(fixture("day.evt"));
    ticks(0, 2000);
    const std::string next = fixture("reseeded.evt");
    {
        writer = Writer::holds;
        std::ofstream out(eventFile, std::ios::binary | std::ios::trunc);
        EXPECT_TRUE(ticks(2025, 2500).empty());
        out << next.substr(0, next.size() / 2) << std::flush;
        EXPECT_TRUE(ticks(2525, 6000).empty()) << "half a start list reached the camera";
        out << next.substr(next.size() / 2);
    }
    writer = Writer::none;
    const auto news = ticks(6025, 9000);
    ASSERT_EQ(news.size(), 1U);
    EXPECT_EQ(news[0].kind, Kind::updated);
    EXPECT_EQ(times.back(), 7025);
    (void)exported(fixture("day.evt"));
    EXPECT_EQ(std::make_pair(startlist(), backups()), exported(next));
}

// A meet manager that saves again and again: one export, of the last content.
TEST_F(Following, FiveRewritesInASecondGiveOneExportOfTheLast) {
    write(fixture("day.evt"));
    ticks(0, 2000);
    std::string content = fixture("day.evt");
    std::vector<FollowNews> news;
    for (int i = 1; i <= 5; ++i) {
        // Each save one athlete longer, so every one is another start list.
        content += "," + std::to_string(100 + i) + "," + std::to_string(i) + ",NOM,Prenom,CLUB\r\n";
        write(content);
        const auto some = ticks(2000 + i * 200, 2000 + i * 200 + 175);
        news.insert(news.end(), some.begin(), some.end());
    }
    const auto rest = ticks(3200, 6000);
    news.insert(news.end(), rest.begin(), rest.end());
    ASSERT_EQ(news.size(), 1U);
    EXPECT_EQ(said(news[0]), "Startlist.csv mis à jour depuis « meet.evt » : 3 courses, 1 "
                             "modifiée (modifiée : 13F1JUF)");
    EXPECT_EQ(std::make_pair(startlist(), backups()), exported(content));
}

struct Refusal {
    const char* what;
    std::string bytes;
    const char* reason; // in what is said
};

class FollowingRefusals : public Following, public ::testing::WithParamInterface<Refusal> {};

// Whatever the export refuses never replaces a good start list: said once,
// the start list and backups kept, the next change tried again.
TEST_P(FollowingRefusals, KeepTheLastGoodStartList) {
    write(fixture("day.evt"));
    ticks(0, 2000);
    const auto good = std::make_pair(startlist(), backups());
    write(GetParam().bytes);
    const auto news = ticks(2025, 8000);
    ASSERT_EQ(news.size(), 1U);
    EXPECT_EQ(news[0].kind, Kind::refused);
    EXPECT_NE(said(news[0]).find(GetParam().reason), std::string::npos) << said(news[0]);
    EXPECT_EQ(std::make_pair(startlist(), backups()), good);

    write(fixture("reseeded.evt"));
    const auto after = ticks(8025, 10000);
    ASSERT_EQ(after.size(), 1U);
    EXPECT_EQ(after[0].kind, Kind::updated);
}

INSTANTIATE_TEST_SUITE_P(
    WrittenOverTheEventFile, FollowingRefusals,
    ::testing::Values(
        Refusal{"notes", "Reunion du samedi\r\nliste a venir\r\n",
                "n'est pas un fichier d'événements : aucune ligne de course"},
        Refusal{"binary", std::string("PK\x03\x04\0\0\x14\0binaire", 16),
                "n'est pas un fichier d'événements : il contient des octets nuls"},
        // Left empty by a copy that failed, or truncated by a writer that died.
        Refusal{"empty", "", "est vide ; le Startlist.csv en place"},
        Refusal{"comments only", "; TARVEL\r\n\r\n", "ne contient aucune course"},
        // The race's own result file saved over the event file by mistake.
        Refusal{"result file",
                "12,S,2,100m CAM Serie 2 - Finale (A),+1.3,,,,,,14:32:05.120,\r\n"
                "1,305,4,BERNARD,Hugo,AC EXEMPLE,11.84,\r\nDQ,17,5,PETIT,Noe,STADE ESSAI,,\r\n",
                "il ressemble à un fichier de résultats"}),
    [](const auto& row) {
        std::string name = row.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Heats re-seeded: the counts and the races named; the withdrawn race keeps
// its backup file, and a camera file of it is said to be off the start list.
TEST_F(Following, ReseededHeatsAreCountedAndTheRemovedRaceKeepsItsBackup) {
    write(fixture("day.evt"));
    ticks(0, 2000);
    EXPECT_FALSE(follower().raceNotInStartlist("13F1JUF.cl"));
    write(fixture("reseeded.evt"));
    const auto news = ticks(2025, 4000);
    ASSERT_EQ(news.size(), 1U);
    EXPECT_EQ(news[0].changes.added, std::vector<std::string>{"12S3CAM"});
    EXPECT_EQ(news[0].changes.changed, std::vector<std::string>{"12S2CAM"});
    EXPECT_EQ(news[0].changes.removed, std::vector<std::string>{"13F1JUF"});
    EXPECT_EQ(said(news[0]), "Startlist.csv mis à jour depuis « meet.evt » : 3 courses, 1 "
                             "ajoutée, 1 modifiée, 1 retirée (ajoutée : 12S3CAM ; modifiée : "
                             "12S2CAM ; retirée : 13F1JUF)");
    EXPECT_TRUE(fs::exists(dir / "tmp/Temp13F1JUF"));

    const auto warning = follower().raceNotInStartlist("13F1JUF.cl");
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->render(hostPathName),
              "la course « 13F1JUF » n'est pas dans Startlist.csv tel qu'exporté depuis « "
              "meet.evt » (retirée du fichier d'événements ?) : ses résultats sont convertis "
              "quand même");
    EXPECT_FALSE(follower().raceNotInStartlist("12S3CAM.cl"));
    EXPECT_FALSE(follower().raceNotInStartlist("12S2CAM.CL"));
}

// After a restart the start list in place is the one compared with, and
// the one a camera file is checked against before any export.
TEST_F(Following, RestartComparesWithTheStartListInPlace) {
    write(fixture("day.evt"));
    ticks(0, 2000);
    follower_.reset();
    EXPECT_TRUE(follower().raceNotInStartlist("99F1XX.cl"));
    const auto news = ticks(0, 2000);
    ASSERT_EQ(news.size(), 1U);
    EXPECT_EQ(said(news[0]), "Startlist.csv mis à jour depuis « meet.evt » : 3 courses, aucune "
                             "ajoutée, modifiée ni retirée");
}

TEST_F(Following, NoStartListKnownWarnsOfNoCameraFile) {
    EXPECT_FALSE(follower().raceNotInStartlist("12S1CAM.cl"));
}

// A start list that cannot be replaced (the camera program holds it, its
// folder is away) is tried again at every second, said once, and written
// as soon as it can be.
TEST_F(Following, StartListThatCannotBeWrittenIsRetriedSaidOnce) {
    write(fixture("day.evt"));
    fs::remove_all(dir / "csv");
    const auto news = ticks(0, 5000);
    ASSERT_EQ(news.size(), 1U);
    EXPECT_EQ(news[0].kind, Kind::retrying);
    EXPECT_NE(said(news[0]).find("Startlist.csv NON écrit"), std::string::npos) << said(news[0]);
    fs::create_directories(dir / "csv");
    const auto after = ticks(5025, 7000);
    ASSERT_EQ(after.size(), 1U);
    EXPECT_EQ(after[0].kind, Kind::updated);
    EXPECT_LE(times.back(), 6025);
    EXPECT_EQ(std::make_pair(startlist(), backups()), exported(fixture("day.evt")));
}

// An event file that goes (renamed while the meet manager saves, a share
// away) leaves the start list as it is; said once, exported when back.
TEST_F(Following, MissingEventFileIsSaidOnceAndExportedWhenBack) {
    write(fixture("day.evt"));
    ticks(0, 2000);
    const auto good = startlist();
    fs::remove(eventFile);
    const auto news = ticks(2025, 5000);
    ASSERT_EQ(news.size(), 1U);
    EXPECT_EQ(news[0].kind, Kind::missing);
    EXPECT_EQ(startlist(), good);
    write(fixture("reseeded.evt"));
    const auto after = ticks(5025, 7000);
    ASSERT_EQ(after.size(), 1U);
    EXPECT_EQ(after[0].kind, Kind::updated);
}

// A writer that never closes it: exported all the same past the limit, and said so.
TEST_F(Following, FileHeldOpenPastTheLimitIsExportedAndSaidSo) {
    writer = Writer::holds;
    write(fixture("day.evt"));
    EXPECT_TRUE(ticks(0, 59975).empty());
    const auto news = ticks(60000, 60100);
    ASSERT_EQ(news.size(), 1U);
    EXPECT_NE(said(news[0]).find("encore ouvert en écriture"), std::string::npos);
}

} // namespace
} // namespace sibratarvel
