/*
 * Builds the camera result files and race backup files that a conversion reads. Numbered races
 * take their bibs from raceBib on both sides, so a result line can find its athlete in the backup
 * file unless unknown bibs are asked for. writeCameraFiles works from event file text instead: it
 * gathers a race's lanes and bibs until the next header, then hands them to the same
 * makeCameraFile.
 */
#include "camera_file_generator.h"

#include "startlist/event_file.h"
#include "startlist/race_identifier.h"
#include "startlist/race_naming.h"
#include "support/camera_listing.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sibratarvel::bench {

namespace {

// Result `rank` of a race, with the names and club as the camera spells them.
ResultFields result(int rank, int lane, int bib) {
    const std::string bibText = std::to_string(bib);
    char time[16];
    // The time rises with the rank: rank 7 gives 10.07* and rank 12 gives 11.12*.
    std::snprintf(time, sizeof time, "%d.%02d*", 10 + rank / 10, rank % 100);
    return {std::to_string(rank), std::to_string(lane), bibText, "NOM" + bibText,
            "PRENOM" + bibText,   "CLUB CAMERA",        time};
}

void appendBackupRace(std::string& out, int race, int athletes) {
    out += std::to_string(race) + ",S,1,100m CAM,\r\n";
    for (int lane = 1; lane <= athletes; ++lane) {
        const std::string bib = std::to_string(raceBib(race, lane));
        out += std::to_string(lane) + "," + bib + ",Pr\xE9nom" + bib + ",NOM" + bib + ",CLUB " +
               std::to_string(lane) + "\r\n";
    }
}

} // namespace

// Race 12, lane 3 gives 101203. Bibs differ between races only while lanes stay below 100: lane
// 101 of race 12 would be 101301, the bib of lane 1 in race 13.
int raceBib(int race, int lane) {
    return 100000 + race * 100 + lane;
}

std::string makeCameraFile(std::string_view title,
                           const std::vector<std::pair<int, int>>& lanesAndBibs) {
    std::vector<ResultFields> results;
    int rank = 0;
    for (const auto& [lane, bib] : lanesAndBibs) {
        results.push_back(result(++rank, lane, bib));
    }
    return test::cameraListing(CameraStyle::Star, std::string(title), results,
                               {.wind = "+1.3 m/s"});
}

std::string makeCameraFile(int race, int results, bool unknownBibs) {
    std::vector<std::pair<int, int>> lanesAndBibs;
    for (int lane = 1; lane <= results; ++lane) {
        // Bibs from 901 up stay below the 100000 that raceBib starts from, so they match no backup
        // line.
        lanesAndBibs.emplace_back(lane, unknownBibs ? 900 + lane : raceBib(race, lane));
    }
    return makeCameraFile("100m CAM Serie " + std::to_string(race), lanesAndBibs);
}

std::string makeBackupFile(int race, int athletes, int lines) {
    std::string text;
    const int perRace = athletes + 1;
    // With 20000 lines and 10 athletes a race takes 11 lines: 19989 / 11 gives 1817 earlier races,
    // and with the race itself they make 19998 lines, leaving 2 to fill. `race` must be above this
    // count for the earlier numbers to stay positive.
    int earlier = (lines - perRace) / perRace;
    for (int other = race - earlier; other < race; ++other) {
        appendBackupRace(text, other, athletes);
    }
    // Fill up to the exact line count with lines that match no lookup.
    for (int filler = earlier * perRace + perRace; filler < lines; ++filler) {
        text += "0,0,Reserve,RESERVE,\r\n";
    }
    appendBackupRace(text, race, athletes);
    return text;
}

bool writeCameraFiles(const std::string& evt, const std::filesystem::path& folder) {
    RaceNamingState naming;
    std::string identifier;
    std::string title;
    std::vector<std::pair<int, int>> lanesAndBibs;
    bool ok = true;
    // Writes the race gathered so far. The list is empty at the first header and after a race
    // without athletes, and then no file is made.
    const auto flush = [&] {
        if (!lanesAndBibs.empty()) {
            const std::string bytes = makeCameraFile(title, lanesAndBibs);
            std::ofstream out(folder / (identifier + ".cl"), std::ios::binary);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            ok = static_cast<bool>(out) && ok;
        }
        lanesAndBibs.clear();
    };
    std::istringstream lines(evt);
    std::string line;
    while (std::getline(lines, line)) {
        line.pop_back(); // CR
        if (classifyEventLine(line) == EventLineKind::Header) {
            // The finished race must go out before identifier and title take the next race's
            // values.
            flush();
            const auto header = parseEventHeader(line);
            const auto race = nameRace(header, naming);
            identifier = storableRaceIdentifier(race.identifier); // as the export names it
            title = race.name + " course " + std::string(header.eventNumber);
        } else {
            const auto athlete = parseAthleteLine(line);
            lanesAndBibs.emplace_back(std::atoi(std::string(athlete.lane).c_str()),
                                      std::atoi(std::string(athlete.bib).c_str()));
        }
    }
    // No header follows the last race, so it is written here.
    flush();
    return ok;
}

} // namespace sibratarvel::bench
