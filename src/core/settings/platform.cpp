/*
 * Gives the local time and date as text, both through localNow, and picks the folder where lists
 * start.
 */
#include "settings/platform.h"

#include <chrono>
#include <ctime>

namespace sibratarvel {

namespace {

std::string localNow(const char* format) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
#ifdef _WIN32
    // The two systems' functions take their arguments in opposite orders.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // Room for 15 characters and the final zero; the longest text used, "2016-06-15", takes 10. A
    // longer format needs a larger buffer.
    char text[16];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

} // namespace

std::string systemTimeOfDay() {
    return localNow("%H:%M:%S");
}

std::string systemDate() {
    return localNow("%Y-%m-%d");
}

std::string startFolder(const Platform& platform) {
    if (auto folder = platform.drives.toWindows(platform.workingFolder)) {
        return *folder;
    }
    for (const auto& drive : platform.drives.drives()) {
        if (platform.drives.isReady(drive)) {
            return drive + "\\";
        }
    }
    return {};
}

} // namespace sibratarvel
