/*
 * Builds the guide's path from the program's folder, and opens the platform's guide after checking
 * that the file exists, so that a missing guide and a failed opening give different messages.
 */
#include "app/guide.h"

#include "app/screen_text.h"

namespace sibratarvel {

std::filesystem::path guideFile(const std::filesystem::path& programFolder) {
    return programFolder.parent_path() / "share" / "sibratarvel" / "guide" / "index.html";
}

std::optional<std::string> openGuide(const Platform& platform) {
    std::error_code ec;
    const auto shown = quotedText(screenPath(platform.guide, platform.drives));
    if (!std::filesystem::is_regular_file(platform.guide, ec)) {
        return "Guide introuvable : " + shown + " (il est installé avec le programme).";
    }
    // A platform without an opener gets the same message as a failed opening.
    if (!platform.openDocument || !platform.openDocument(platform.guide)) {
        return "Le guide " + shown + " n'a pas pu être ouvert.";
    }
    return std::nullopt;
}

} // namespace sibratarvel
