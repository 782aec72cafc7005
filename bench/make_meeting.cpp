#include "camera_file_generator.h"
#include "meeting_generator.h"
#include "platform/fields.h"
#include "platform/text_lines.h"
#include "startlist/event_file.h"
#include "startlist/race_naming.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// One camera file per race, named after the race identifier the export gives
// it, holding the race's athletes: the files the camera would drop.
bool writeCameraFiles(const std::string& evt, const std::filesystem::path& folder) {
    sibratarvel::RaceNamingState naming;
    std::string identifier;
    std::string title;
    std::vector<std::pair<int, int>> lanesAndBibs;
    bool ok = true;
    const auto flush = [&] {
        if (!lanesAndBibs.empty()) {
            ok = writeFile(folder / (identifier + ".cl"),
                           sibratarvel::bench::makeCameraFile(title, lanesAndBibs)) &&
                 ok;
        }
        lanesAndBibs.clear();
    };
    std::istringstream lines(evt);
    std::string line;
    while (std::getline(lines, line)) {
        line.pop_back(); // CR
        if (sibratarvel::classifyEventLine(line) == sibratarvel::EventLineKind::Header) {
            flush();
            const auto header = sibratarvel::parseEventHeader(line);
            const auto race = sibratarvel::nameRace(header, naming);
            identifier = race.identifier;
            title = race.name + " course " + std::string(header.eventNumber);
        } else {
            const auto athlete = sibratarvel::parseAthleteLine(line);
            lanesAndBibs.emplace_back(std::atoi(std::string(athlete.lane).c_str()),
                                      std::atoi(std::string(athlete.bib).c_str()));
        }
    }
    flush();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: make-meeting RACES ATHLETES EVENT_FILE [CAMERA_FOLDER]\n";
        return 2;
    }
    const std::string evt = sibratarvel::bench::makeMeeting(std::atoi(argv[1]), std::atoi(argv[2]));
    bool ok = writeFile(argv[3], evt);
    if (argc == 5) {
        ok = writeCameraFiles(evt, argv[4]) && ok;
    }
    return ok ? 0 : 1;
}
