#pragma once

#include "results/camera_file_reader.h"
#include "settings/camera_style.h"

#include <cstddef>
#include <string>
#include <vector>

namespace sibratarvel::test {

// What a listing's header says besides its title and its start time.
struct ListingHeader {
    std::string distance = "100 m";
    // What the camera prints after "Vitesse du vent :"; no wind line when empty.
    std::string wind;
    // The older camera may print the wind on the distance line instead of line 13.
    bool windOnDistanceLine = false;
};

// One result line at the columns the reader cuts for `style`: the Star camera
// prints the surname first, the Trelmora camera the first name first.
std::string resultLine(CameraStyle style, const ResultFields& result);

// Lines 1 to 14 of a listing: the title on line 10, the distance on line 12,
// the wind on line 12 or 13, the start on line 14.
std::vector<std::string> headerLines(const std::string& title, const ListingHeader& header = {});

// A whole camera result listing, CR LF line ends: the header lines, the
// "Rang" heading, a rule, then one line per result.
std::string cameraListing(CameraStyle style, const std::string& title,
                          const std::vector<ResultFields>& results,
                          const ListingHeader& header = {});

// The lines, each ended by CR LF as the cameras end them.
std::string crlfText(const std::vector<std::string>& lines);

// Byte offset just past the title line of a listing: a camera file cut after
// it already names its LIF file.
std::size_t endOfTitleLine(const std::string& listing);

} // namespace sibratarvel::test
