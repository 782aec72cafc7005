/*
 * Joins folder and file texts, adding a backslash only where the left part lacks one.
 */
#include "paths/folder_text.h"

#include "paths/windows_path.h"

namespace sibratarvel {

std::string withSeparator(std::string_view folder) {
    std::string text(folder);
    if (text.empty() || text.back() != '\\') {
        text += '\\';
    }
    return text;
}

std::string filePath(std::string_view folder, std::string_view name) {
    return withSeparator(folder) + std::string(name);
}

std::vector<std::string> folderChain(std::string_view folder) {
    // The first three characters are the drive root, "C:\"; each later entry extends the one
    // before it.
    std::vector<std::string> chain{std::string(folder.substr(0, 3))};
    for (const auto& name : folderNames(folder)) {
        chain.push_back(filePath(chain.back(), name));
    }
    return chain;
}

} // namespace sibratarvel
