#pragma once

#include "settings/camera_style.h"

#include <CLI/CLI.hpp>

namespace sibratarvel::cli {

// --camera star|trelmora, Trelmora when not given.
void addCameraOption(CLI::App& command, CameraStyle& cameraStyle);

} // namespace sibratarvel::cli
