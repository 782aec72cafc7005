#include "camera_option.h"

#include <map>
#include <string>

namespace sibratarvel::cli {

void addCameraOption(CLI::App& command, CameraStyle& cameraStyle) {
    const std::map<std::string, CameraStyle> styles{{"star", CameraStyle::Star},
                                                    {"trelmora", CameraStyle::Trelmora}};
    command.add_option("--camera", cameraStyle, "Camera model: star or trelmora (default)")
        ->transform(CLI::CheckedTransformer(styles, CLI::ignore_case))
        ->default_str("trelmora");
}

} // namespace sibratarvel::cli
