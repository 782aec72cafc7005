#pragma once

#include <string>
#include <vector>

namespace sibratarvel::test {

struct CameraResult {
    std::string rank;
    std::string lane;
    std::string bib;
    std::string name1;
    std::string name2;
    std::string club;
    std::string time;
};

// A camera result listing as the older (Trelmora) camera prints it: header
// lines with the title on line 10, the distance on line 12, the start on
// line 14, the rank heading, a rule, then one fixed-column line per result.
std::string trelmoraListing(const std::string& title, const std::vector<CameraResult>& results);

// Byte offset just past the title line of such a listing: a camera file cut
// after it already names its LIF file.
std::size_t endOfTitleLine(const std::string& listing);

} // namespace sibratarvel::test
