// `watch` as the systemd units run it: the unprivileged account "nobody",
// with CAP_LEASE alone, on camera files another account owns (here root's).
// A file the folder's events never show closed (a hard link, a close lost in
// an overflow of the kernel's queue) is converted within two settle times,
// without the warning of a file held open; so it is without the capability,
// where the first line says that the settle time alone protects such a file.
#include "cli_runner.h"
#include "support/camera_listing.h"
#include "support/temp_dir.h"
#include "watch_output.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kSettle = std::chrono::milliseconds(1000);
// Two settle times, and room for a loaded machine and the disk flushes of a
// conversion: a file waiting for the open-writer limit would take 60 s.
constexpr auto kWithin = 2 * kSettle + std::chrono::seconds(8);

const std::vector<ResultFields> kResults{
    {"1", "4", "305", "BERNARD", "Hugo", "AC EXEMPLE", "11.84"},
};

// Distinct events on two names outside the pattern until the kernel's queue
// overflows: every event after these is lost.
void overflowTheQueue(const test::TempDir& dir) {
    int limit = 16384;
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> limit;
    dir.write("cl/x1", "");
    dir.write("cl/x2", "");
    for (int i = 0; i <= limit; ++i) {
        fs::permissions(dir / (i % 2 == 0 ? "cl/x1" : "cl/x2"),
                        i % 4 < 2 ? fs::perms::owner_all : fs::perms::owner_read);
    }
}

class ServiceAccount : public ::testing::TestWithParam<test::Account> {
  protected:
    ServiceAccount() {
        for (const char* folder : {"cl", "lif", "tmp"}) {
            fs::create_directory(dir / folder);
        }
        const auto open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;
        fs::permissions(dir.path(), open);
        fs::permissions(dir / "cl", open);
        fs::permissions(dir / "tmp", open);
        fs::permissions(dir / "lif", fs::perms::all);
    }
    std::string listing(const std::string& title) const {
        return test::cameraListing(CameraStyle::Trelmora, title, kResults);
    }
    test::TempDir dir;
};

TEST_P(ServiceAccount, AHardLinkAndAnOverflowAreConvertedWithinTwoSettleTimes) {
    if (const auto reason = test::cannotRunAs(GetParam())) {
        GTEST_SKIP() << *reason;
    }
    const auto ms = std::to_string(kSettle.count());
    test::RunningCli watch({"watch", "--lif-dir=" + (dir / "lif").string(),
                            "--backup-dir=" + (dir / "tmp").string(), "--interval-ms=" + ms,
                            "--settle-ms=" + ms, "--", (dir / "cl").string()},
                           GetParam());
    ASSERT_TRUE(test::waitFor([&] { return watch.err().find('\n') != std::string::npos; }))
        << watch.err();
    const std::string said = GetParam() == test::Account::service
                                 ? "un fichier encore ouvert en écriture n'est pas converti ;"
                                 : "un fichier encore ouvert en écriture n'est reconnu que s'il "
                                   "appartient à l'utilisateur de watch (sans la capacité "
                                   "CAP_LEASE) ; un autre est converti après " +
                                       ms + " ms sans écriture ;";
    EXPECT_NE(watch.err().find(said), std::string::npos) << watch.err();

    const auto lines = [&] {
        const auto out = watch.out();
        return std::count(out.begin(), out.end(), '\n');
    };
    // A hard link: created, never written or closed in the folder.
    dir.write("elsewhere", listing("Course A"));
    fs::create_hard_link(dir / "elsewhere", dir / "cl" / "a.cl");
    auto since = Clock::now();
    ASSERT_TRUE(test::waitFor([&] { return lines() == 1; }, std::chrono::seconds(30)));
    const auto link = Clock::now() - since;
    EXPECT_LT(link, kWithin);

    // Its creation is seen; its write and close are lost with the queue.
    watch.send(SIGSTOP);
    {
        std::ofstream file(dir / "cl" / "b.cl", std::ios::binary);
        overflowTheQueue(dir);
        file << listing("Course B");
    }
    since = Clock::now();
    watch.send(SIGCONT);
    ASSERT_TRUE(test::waitFor([&] { return lines() == 2; }, std::chrono::seconds(30)));
    const auto overflow = Clock::now() - since;
    EXPECT_LT(overflow, kWithin);

    const auto r = watch.stop(SIGTERM);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("encore ouvert, sans rien"), std::string::npos) << r.err;
    EXPECT_EQ(test::conversionsByFile(r.out),
              (std::map<std::string, int>{{"a.cl", 1}, {"b.cl", 1}}))
        << r.out;
    RecordProperty(
        "hard_link_ms",
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(link).count()));
    RecordProperty(
        "overflow_ms",
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(overflow).count()));
}

INSTANTIATE_TEST_SUITE_P(Watch, ServiceAccount,
                         ::testing::Values(test::Account::service, test::Account::nobody),
                         [](const auto& row) {
                             return std::string(row.param == test::Account::service
                                                    ? "with_cap_lease"
                                                    : "without_capability");
                         });

} // namespace
} // namespace sibratarvel
