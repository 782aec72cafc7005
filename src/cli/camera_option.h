#pragma once

#include <CLI/CLI.hpp>

namespace sibratarvel::cli {

// --camera star|trelmora, stored as the camera style (1 Star, 0 Trelmora).
void addCameraOption(CLI::App& command, int& cameraStyle);

} // namespace sibratarvel::cli
