#include "camera_option.h"

#include <map>
#include <string>

namespace sibratarvel::cli {

void addCameraOption(CLI::App& command, int& cameraStyle) {
    const std::map<std::string, int> styles{{"star", 1}, {"trelmora", 0}};
    command
        .add_option("--camera", cameraStyle,
                    "modèle de caméra : star ou trelmora (par défaut : trelmora)")
        ->transform(CLI::CheckedTransformer(styles, CLI::ignore_case))
        ->option_text("star|trelmora");
}

} // namespace sibratarvel::cli
