/*
 * Turns a race title into a result file name and joins that name to the result folder, unless it
 * is refused.
 */
#include "results/lif_file_name.h"

#include "paths/file_name.h"
#include "text/cp1252.h"

namespace sibratarvel {

std::string resultFileName(std::string_view title) {
    std::string name = cp1252ToUpper(title);
    // One of each goes and later ones stay: "4x100 (a-b-c)" gives "4X100 AB-C".
    for (const char removed : {'/', '(', ')', '-'}) {
        const auto at = name.find(removed);
        if (at != std::string::npos) {
            name.erase(at, 1);
        }
    }
    return name;
}

std::optional<std::filesystem::path> resultFilePath(const std::filesystem::path& resultFolder,
                                                    std::string_view fileName) {
    const std::string name = std::string(fileName) + ".lif";
    if (fileNameRefusal(name)) {
        return std::nullopt;
    }
    return childPath(resultFolder, name);
}

} // namespace sibratarvel
