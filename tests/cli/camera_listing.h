#pragma once

#include "results/camera_file_reader.h"

#include <string>
#include <vector>

namespace sibratarvel::test {

// One result line, in the fields the camera-file reader cuts it into.
using CameraResult = ResultFields;

// A camera result listing as the older (Trelmora) camera prints it: header
// lines with the title on line 10, the distance on line 12, the start on
// line 14, the rank heading, a rule, then one fixed-column line per result.
std::string trelmoraListing(const std::string& title, const std::vector<CameraResult>& results);

// Byte offset just past the title line of such a listing: a camera file cut
// after it already names its LIF file.
std::size_t endOfTitleLine(const std::string& listing);

} // namespace sibratarvel::test
