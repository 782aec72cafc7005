#include "camera_file_generator.h"

#include <cstdio>

namespace sibratarvel::bench {

namespace {

std::string resultLine(int rank, int lane, int bib) {
    char line[128];
    std::snprintf(line, sizeof line, "%3d %-4d%5d %-16s%-16s %-26s%d.%02d*", rank, lane, bib,
                  ("NOM" + std::to_string(bib)).c_str(), ("PRENOM" + std::to_string(bib)).c_str(),
                  "CLUB CAMERA", 10 + rank / 10, rank % 100);
    return line;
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

} // namespace sibratarvel::bench
