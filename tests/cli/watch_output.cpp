#include "watch_output.h"

#include <sstream>
#include <thread>

namespace sibratarvel::test {

std::map<std::string, int> conversionsByFile(const std::string& out) {
    std::map<std::string, int> counts;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string rest = line.substr(std::min<std::size_t>(9, line.size()));
        const auto written = rest.find(" -> ");
        ++counts[rest.substr(0, written != std::string::npos ? written : rest.find(" : "))];
    }
    return counts;
}

std::string withoutWarnings(const std::string& err) {
    std::istringstream lines(err);
    std::string kept;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("sibratarvel-cli: attention : ", 0) != 0) {
            kept += line + "\n";
        }
    }
    return kept;
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace sibratarvel::test
