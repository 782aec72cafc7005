// Limits that must stop no conversion: a huge camera file under a memory cap,
// a reader of standard output that goes away, a result name too long for any
// file system. POSIX only: shells, pipes, signals and resource limits.
#include "cli_runner.h"
#include "support/camera_listing.h"
#include "watch_output.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define SIBRATARVEL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIBRATARVEL_UNDER_ASAN 1
#endif
#endif

namespace sibratarvel {
namespace {

namespace fs = std::filesystem;

const std::vector<ResultFields> kResults{
    {"1", "4", "305", "BERNARD", "Hugo", "AC EXEMPLE", "11.84"},
};

// The shell's quoting of one word.
std::string quoted(const std::string& word) {
    std::string out = "'";
    for (const char c : word) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// A shell command line running in its own process group, so that the whole
// pipeline can be told to stop.
class Shell {
  public:
    explicit Shell(const std::string& command) {
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        setpgid(pid_, pid_);
    }
    ~Shell() {
        if (pid_ > 0) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    bool running() const { return waitpid(pid_, nullptr, WNOHANG) == 0; }
    void stop() {
        kill(-pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
};

class WatchLimits : public ::testing::Test {
  protected:
    WatchLimits() {
        for (const char* folder : {"cl", "lif", "tmp"}) {
            fs::create_directory(dir / folder);
        }
    }
    std::string watchCommand(const std::string& extra = "") const {
        return quoted(SIBRATARVEL_CLI) + " watch " + quoted((dir / "cl").string()) + " --lif-dir " +
               quoted((dir / "lif").string()) + " --backup-dir " + quoted((dir / "tmp").string()) +
               " --interval-ms 20 --settle-ms 0 " + extra;
    }
    void camera(const std::string& name, const std::string& title) const {
        dir.write("cl/" + name, test::cameraListing(CameraStyle::Trelmora, title, kResults));
    }
    std::size_t lifFiles() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir / "lif")) {
            ++n;
        }
        return n;
    }
    std::string file(const char* name) const { return test::readBytes(dir / name); }

    test::TempDir dir;
};

// 15.9 MiB of line ends once took 800 MB to convert and ended the watcher.
TEST_F(WatchLimits, AHugeFileOfLineEndsUnderAMemoryCapStopsNoConversion) {
#ifdef SIBRATARVEL_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the cap";
#endif
    dir.write("cl/a.cl", std::string(15900 * 1024, '\n'));
    camera("b.cl", "Course B");
    Shell watch("ulimit -v 400000; exec " + watchCommand() + " >" + quoted((dir / "out").string()) +
                " 2>" + quoted((dir / "err").string()));
    ASSERT_TRUE(test::waitFor([&] { return fs::exists(dir / "lif" / "COURSE B.lif"); }))
        << file("err");
    EXPECT_TRUE(watch.running()) << file("err");
    watch.stop();
    EXPECT_EQ(test::conversionsByFile(file("out")),
              (std::map<std::string, int>{{"a.cl", 1}, {"b.cl", 1}}))
        << file("out");
}

// A conversion holds the file it reads and the lines it writes, no more.
TEST_F(WatchLimits, ConvertingA16MiBCameraFileTakesAtMostFourTimesItsSize) {
#ifdef SIBRATARVEL_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer's shadow memory is no measure of the program's";
#endif
    const std::string line = test::resultLine(CameraStyle::Trelmora, kResults[0]);
    std::string results = test::cameraListing(CameraStyle::Trelmora, "Course A", {});
    while (results.size() < 15900 * 1024) {
        results += line + "\r\n";
    }
    const std::string ends(15900 * 1024, '\n');
    for (const std::string* text : {&ends, static_cast<const std::string*>(&results)}) {
        dir.write("cl/a.cl", *text);
        const pid_t child = fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execl(SIBRATARVEL_CLI, SIBRATARVEL_CLI, "convert", (dir / "cl" / "a.cl").c_str(),
                  "--lif-dir", (dir / "lif").c_str(), "--backup-dir", (dir / "tmp").c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        ASSERT_EQ(wait4(child, &status, 0, &usage), child);
        ASSERT_TRUE(WIFEXITED(status));
        const auto peak = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
        EXPECT_LE(peak, 4 * text->size()) << "peak " << peak << " bytes";
    }
    EXPECT_EQ(lifFiles(), 1u);
}

// `watch | head -1`: the reader is gone after the first line; printing stops,
// converting does not, and standard error says so once.
TEST_F(WatchLimits, AClosedStandardOutputStopsThePrintingOnly) {
    camera("r1.cl", "Course 1");
    Shell watch(watchCommand() + " 2>" + quoted((dir / "err").string()) + " | head -1 >" +
                quoted((dir / "out").string()));
    ASSERT_TRUE(test::waitFor([&] { return file("out").find('\n') != std::string::npos; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // head has ended
    for (int i = 2; i <= 6; ++i) {
        camera("r" + std::to_string(i) + ".cl", "Course " + std::to_string(i));
        ASSERT_TRUE(test::waitFor([&] { return lifFiles() == static_cast<std::size_t>(i); }))
            << file("err");
    }
    watch.stop();
    ASSERT_TRUE(test::waitFor(
        [&] { return file("err").find("fin de la surveillance") != std::string::npos; }));
    const std::string err = file("err");
    const std::string closed = "la sortie standard est fermée";
    EXPECT_NE(err.find(closed), std::string::npos) << err;
    EXPECT_EQ(err.find(closed), err.rfind(closed)) << err;
    EXPECT_NE(err.find("fin de la surveillance : 6 fichiers LIF écrits"), std::string::npos) << err;
}

// No file system holds a name of 256 bytes: the file is refused for good,
// said once, never tried again, never called "still being written".
TEST_F(WatchLimits, AResultNameTooLongForAFileIsRefusedNotRetried) {
    camera("a.cl", "Course " + std::string(245, 'A')); // "COURSE AAA….lif": 256 bytes
    const auto once =
        test::runCli({"watch", (dir / "cl").string(), "--lif-dir", (dir / "lif").string(),
                      "--backup-dir", (dir / "tmp").string(), "--once"});
    EXPECT_EQ(once.status, 1);
    EXPECT_NE(once.out.find("plus long qu'un nom de fichier ne peut l'être"), std::string::npos)
        << once.out;
    EXPECT_EQ(once.out.find("nouvel essai"), std::string::npos) << once.out;
    EXPECT_EQ(once.err.find("en cours d'écriture"), std::string::npos) << once.err;

    Shell watch(watchCommand() + " >" + quoted((dir / "out").string()) + " 2>/dev/null");
    ASSERT_TRUE(test::waitFor([&] { return file("out").find('\n') != std::string::npos; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // fifteen passes
    watch.stop();
    EXPECT_EQ(test::conversionsByFile(file("out")), (std::map<std::string, int>{{"a.cl", 1}}))
        << file("out");
    EXPECT_EQ(lifFiles(), 0u);
}

} // namespace
} // namespace sibratarvel
