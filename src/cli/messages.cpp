#include "messages.h"

#include "platform/path_text.h"

#include <iostream>

namespace sibratarvel::cli {

std::string quoted(const std::filesystem::path& path) {
    return "« " + utf8Text(path) + " »";
}

void fail(const std::string& message) {
    std::cerr << "sibratarvel-cli: " << message << '\n';
}

bool requireFile(const std::filesystem::path& path, const std::string& what) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        fail(what + " " + quoted(path) + " : c'est un dossier, pas un fichier");
        return false;
    }
    if (!std::filesystem::exists(path, ec)) {
        fail(what + " " + quoted(path) + " introuvable");
        return false;
    }
    return true;
}

bool requireFolder(const std::filesystem::path& path, const std::string& what) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        fail(what + " " + quoted(path) + " introuvable ou n'est pas un dossier");
        return false;
    }
    return true;
}

} // namespace sibratarvel::cli
