#pragma once

#include <string>

namespace sibratarvel::bench {

// A synthetic TARVEL event file of `races` races with `athletes` athletes each,
// CR LF line ends, every race identifier distinct and usable as a file name.
std::string makeMeeting(int races, int athletes);

} // namespace sibratarvel::bench
