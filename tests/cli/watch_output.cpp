/*
 * Reduces the captured text of a `watch` run to values a test can compare: a count per camera
 * file, or the lines of standard error left after the expected ones are dropped. The functions
 * share no state. The parsers need only a string, while the polling helper alone depends on time.
 */
#include "watch_output.h"

#include <sstream>
#include <thread>

namespace sibratarvel::test {

std::map<std::string, int> conversionsByFile(const std::string& out) {
    std::map<std::string, int> counts;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // Nine characters are the time and its space; a shorter line gives an empty name instead
        // of making substr throw.
        const std::string rest = line.substr(std::min<std::size_t>(9, line.size()));
        // The camera files of a pass already up to date, said together, and
        // a followed start list: no line of one camera file.
        if (rest.find(" déjà à jour dans ") != std::string::npos ||
            rest.starts_with("Startlist.csv mis à jour ")) {
            continue;
        }
        // "a.cl -> A.lif" is cut at 4, giving "a.cl". With neither separator, the whole rest
        // becomes the key.
        const auto written = rest.find(" -> ");
        ++counts[rest.substr(0, written != std::string::npos ? written : rest.find(" : "))];
    }
    return counts;
}

namespace {

// The lines of `err` that begin with none of `left`.
std::string keptLines(const std::string& err, std::initializer_list<const char*> left) {
    std::istringstream lines(err);
    std::string kept;
    std::string line;
    while (std::getline(lines, line)) {
        bool keep = true;
        for (const char* start : left) {
            keep = keep && line.rfind(start, 0) != 0;
        }
        if (keep) {
            kept += line + "\n";
        }
    }
    return kept;
}

} // namespace

std::string withoutWarnings(const std::string& err) {
    return keptLines(err, {"sibratarvel-cli: attention : "});
}

std::string withoutRunReport(const std::string& err) {
    return keptLines(err, {"sibratarvel-cli: attention : ", "sibratarvel-cli: surveillance de ",
                           "sibratarvel-cli: Aucun fichier LIF écrit pour ",
                           "sibratarvel-cli: fin de la surveillance : "});
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // `done` is asked before the clock, so even a zero limit gets one answer.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace sibratarvel::test
