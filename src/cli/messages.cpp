/*
 * Prints the command line's messages on standard error and checks paths before a command uses
 * them. Each message passes through one printing function, which also hands its text to a copy
 * function when one is set.
 */
#include "messages.h"

#include "files/atomic_file.h"

#include <iostream>

namespace sibratarvel::cli {

namespace {

// Empty until copyMessagesTo sets it; setting it to nullptr turns the copy off again.
std::function<void(MessageKind, const std::string&)> messageCopy;

void printLine(MessageKind kind, const Message& message) {
    const std::string text = message.render(hostPathName);
    std::cerr << "sibratarvel-cli: " << text << '\n';
    // Calling an empty std::function would throw, hence the test.
    if (messageCopy) {
        messageCopy(kind, text);
    }
}

} // namespace

void copyMessagesTo(std::function<void(MessageKind, const std::string&)> copy) {
    messageCopy = std::move(copy);
}

void fail(const Message& message) {
    printLine(MessageKind::failure, message);
}

void inform(const Message& message) {
    printLine(MessageKind::information, message);
}

void warn(const Message& warning) {
    printLine(MessageKind::warning, Message("attention : ").append(warning));
}

bool requireFile(const std::filesystem::path& path, const std::string& what) {
    std::error_code ec;
    // A folder also exists, so it is ruled out first to get its own message.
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
    // With an error code nothing is thrown; an unreadable path counts as missing.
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
    // The sweep comes after the folder check and does not affect the result.
    removeStaleTemporaries(path, kStaleTemporaryAge);
    return true;
}

Message withCameraHint(Message report, const ConversionRequest& request,
                       const ConversionOutcome& outcome) {
    // Only a listing recognised as the other camera's gets the hint, which names the layout not
    // requested.
    if (!outcome.otherCamera) {
        return report;
    }
    return report.append(usesStarLayout(request.cameraStyle)
                             ? std::string_view(" Pour la caméra Trelmora : --camera trelmora.")
                             : std::string_view(" Pour la caméra Star : --camera star."));
}

} // namespace sibratarvel::cli
