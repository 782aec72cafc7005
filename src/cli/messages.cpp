#include "messages.h"

#include "files/atomic_file.h"

#include <iostream>

namespace sibratarvel::cli {

namespace {

void printLine(const Message& message) {
    std::cerr << "sibratarvel-cli: " << message.render(hostPathName) << '\n';
}

} // namespace

void fail(const Message& message) {
    printLine(message);
}

void inform(const Message& message) {
    printLine(message);
}

void warn(const Message& warning) {
    fail(Message("attention : ").append(warning));
}

bool requireFile(const std::filesystem::path& path, const std::string& what) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        fail(Message(what + " ").append(path).append(" : c'est un dossier, pas un fichier"));
        return false;
    }
    if (!std::filesystem::exists(path, ec)) {
        fail(Message(what + " ").append(path).append(" introuvable"));
        return false;
    }
    return true;
}

bool requireFolder(const std::filesystem::path& path, const std::string& what) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        fail(Message(what + " ").append(path).append(" introuvable ou n'est pas un dossier"));
        return false;
    }
    return true;
}

bool requireOutputFolder(const std::filesystem::path& path, const std::string& what) {
    if (!requireFolder(path, what)) {
        return false;
    }
    removeStaleTemporaries(path, kStaleTemporaryAge);
    return true;
}

} // namespace sibratarvel::cli
