#include "camera_option.h"

#include <map>
#include <string>

namespace sibratarvel::cli {

void addCameraOption(CLI::App& command, int& cameraStyle) {
    const std::map<std::string, int> styles{{"star", 1}, {"trelmora", 0}};
    command.add_option("--camera", cameraStyle, "Camera model: star or trelmora (default)")
        ->transform(CLI::CheckedTransformer(styles, CLI::ignore_case))
        ->default_str("trelmora");
}

} // namespace sibratarvel::cli
