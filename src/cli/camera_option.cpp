/*
 * Binds --camera to the caller's style, turning the word typed into its enum value during the
 * parse.
 */
#include "camera_option.h"

#include <map>
#include <string>

namespace sibratarvel::cli {

void addCameraOption(CLI::App& command, CameraStyle& cameraStyle) {
    const std::map<std::string, CameraStyle> styles{{"star", CameraStyle::Star},
                                                    {"trelmora", CameraStyle::Trelmora}};
    // "STAR" gives CameraStyle::Star; without the option the caller's value stays.
    command
        .add_option("--camera", cameraStyle,
                    "modèle de caméra : star ou trelmora (par défaut : trelmora)")
        ->transform(CLI::CheckedTransformer(styles, CLI::ignore_case))
        ->option_text("star|trelmora");
}

} // namespace sibratarvel::cli
