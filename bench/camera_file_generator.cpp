#include "camera_file_generator.h"

#include "startlist/event_file.h"
#include "startlist/race_naming.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sibratarvel::bench {

namespace {

// Writes `text` into `line` from column `column` (from 1) on.
void put(std::string& line, std::size_t column, std::string_view text) {
    line.replace(column - 1, text.size(), text);
}

// A Star result line at the columns the reader cuts. The bib is read from the
// seven columns that end at column 13 + the width of the lane: with a lane of
// two digits the bib ends one column later, and the first name starts one
// column later too, so that the column between them stays blank.
std::string resultLine(int rank, int lane, int bib) {
    const std::string laneText = std::to_string(lane);
    const std::size_t shift = laneText.size() - 1;
    const std::string bibText = std::to_string(bib);
    std::string line(96, ' ');
    const std::string rankText = std::to_string(rank);
    put(line, 4 - rankText.size(), rankText);
    put(line, 5, laneText);
    put(line, 14 + shift - bibText.size(), bibText);
    put(line, 15 + shift, ("NOM" + bibText).substr(0, 16 - shift));
    put(line, 31, "PRENOM" + bibText);
    put(line, 48, "CLUB CAMERA");
    char time[16];
    std::snprintf(time, sizeof time, "%d.%02d*", 10 + rank / 10, rank % 100);
    put(line, 74, time);
    return line.substr(0, line.find_last_not_of(' ') + 1);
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

int raceBib(int race, int lane) {
    return 100000 + race * 100 + lane;
}

std::string makeCameraFile(std::string_view title,
                           const std::vector<std::pair<int, int>>& lanesAndBibs) {
    std::string text = "SIBRA Photo-finish\r\n14/06/2025\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    text.append(title).append("\r\n\r\n");
    text += std::string(23, ' ') + "100 m\r\n";
    text += "Vitesse du vent : +1.3 m/s\r\n";
    text += "D\xE9part             14:32:05.120\r\n";
    text += "Rang Cou    Dos Nom             Pr\xE9nom           Club\r\n";
    text += std::string(85, '-') + "\r\n";
    int rank = 0;
    for (const auto& [lane, bib] : lanesAndBibs) {
        text += resultLine(++rank, lane, bib) + "\r\n";
    }
    return text;
}

std::string makeCameraFile(int race, int results, bool unknownBibs) {
    std::vector<std::pair<int, int>> lanesAndBibs;
    for (int lane = 1; lane <= results; ++lane) {
        lanesAndBibs.emplace_back(lane, unknownBibs ? 900 + lane : raceBib(race, lane));
    }
    return makeCameraFile("100m CAM Serie " + std::to_string(race), lanesAndBibs);
}

std::string makeBackupFile(int race, int athletes, int lines) {
    std::string text;
    const int perRace = athletes + 1;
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
            flush();
            const auto header = parseEventHeader(line);
            const auto race = nameRace(header, naming);
            identifier = race.identifier;
            title = race.name + " course " + std::string(header.eventNumber);
        } else {
            const auto athlete = parseAthleteLine(line);
            lanesAndBibs.emplace_back(std::atoi(std::string(athlete.lane).c_str()),
                                      std::atoi(std::string(athlete.bib).c_str()));
        }
    }
    flush();
    return ok;
}

} // namespace sibratarvel::bench
