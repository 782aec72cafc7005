#pragma once

#include "results/camera_file_reader.h"

#include <string>

// Records of the TARVEL result file (*.lif): values joined by "," with a final
// ",", written exactly as held (a comma inside a value splits it; TARVEL's
// format has no quoting).
namespace sibratarvel {

// event number, round code, heat, title, wind, five empty fields, the start
// time trimmed, and an empty last field.
std::string headerRecord(const ReadingState& state);

// rank, bib, lane, surname, first name, club, time, and an empty last field.
std::string resultRecord(const ResultFields& fields);

} // namespace sibratarvel
