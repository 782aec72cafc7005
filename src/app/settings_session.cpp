/*
 * Restores the saved folders and camera style at start-up and writes them back at the end. load()
 * feeds each line to applyLine(), which passes the fields to the callbacks and notes in Unread
 * what was not taken; load() then turns those notes into one French sentence. Both ways of saving
 * go through save(), which builds the line from the meeting's current values. saveRefused_ links
 * one quit to the next: once a save has failed, saveAtQuit() lets the program end without trying
 * again.
 */
#include "app/settings_session.h"

#include "app/screen_text.h"
#include "files/text_file.h"
#include "paths/windows_path.h"
#include "settings/settings_file.h"
#include "settings/settings_line.h"

#include <algorithm>

namespace sibratarvel {

namespace {

constexpr std::size_t kLongestName = 255; // a folder name on Windows, in bytes at most

// "a", "a et b", "a, b et c".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t n = 0; n < items.size(); ++n) {
        // The last separator is tested after the first item, so a single item gets none: one item
        // gives "1", three give "1, 2 et 3".
        text += (n == 0 ? "" : n + 1 == items.size() ? " et " : ", ") + items[n];
    }
    return text;
}

// A folder path Windows could hold, from a drive root: the settings line's
// folder may be awaited. Not a damaged field's text.
bool isFolderPath(const std::string& folder) {
    if (!normalizeWindowsPath(folder)) {
        return false;
    }
    const auto names = folderNames(folder);
    return std::all_of(names.begin(), names.end(),
                       [](const std::string& name) { return name.size() <= kLongestName; });
}

} // namespace

SettingsSession::SettingsSession(const Platform& platform, const MeetingState& meeting)
    : platform_(platform), meeting_(meeting) {}

std::optional<std::string>
SettingsSession::load(const RestoreFolder& restore,
                      const std::function<void(CameraStyle)>& setCameraStyle,
                      std::array<std::optional<std::string>, 5>& awaitedFolders) const {
    // Emptied before any early return, so the caller never keeps folders awaited from before this
    // call.
    awaitedFolders = {};
    const auto file = mainSettingsFile(platform_.settingsFolder);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return "Aucun réglage enregistré (" + quotedText(screenPath(file, platform_.drives)) +
               " absent) : les listes montrent le dossier de travail.";
    }
    const auto lines = readAllLines(file);
    if (!lines) {
        return "Aucun réglage repris : " + quotedText(screenPath(file, platform_.drives)) +
               " illisible (" + lines.reason() + ").";
    }
    Unread unread;
    for (const auto& line : *lines) {
        // What earlier lines and earlier fields of this line have already set stays set when the
        // loading ends here.
        if (applyLine(line, restore, setCameraStyle, unread)) {
            break;
        }
    }
    // Said field by field, as the last line that reached the field left it.
    std::vector<std::string> awaited;
    std::vector<std::string> empty;
    std::vector<std::string> unreadable;
    for (std::size_t n = 0; n < unread.folders.size(); ++n) {
        const auto& folder = unread.folders[n];
        const std::string field = std::to_string(n + 1);
        if (!folder) {
            continue;
        }
        if (isFolderPath(*folder)) {
            awaited.push_back(quotedText(*folder) + " (champ " + field + ")");
            // Only a plausible path is handed back to be waited for; empty or damaged text is just
            // reported by its field number.
            awaitedFolders[n] = *folder;
        } else {
            (folder->empty() ? empty : unreadable).push_back(field);
        }
    }
    std::vector<std::string> said;
    if (!awaited.empty()) {
        said.push_back((awaited.size() == 1
                            ? "dossier introuvable ou sur un lecteur pas prêt, attendu : "
                            : "dossiers introuvables ou sur un lecteur pas prêt, attendus : ") +
                       listed(awaited));
    }
    // Fields 1 and 3 empty give "champs 1 et 3 vides"; field 2 alone gives "champ 2 vide".
    for (const auto& [fields, what] : {std::pair{&empty, "vide"}, {&unreadable, "illisible"}}) {
        if (!fields->empty()) {
            said.push_back((fields->size() == 1 ? "champ " : "champs ") + listed(*fields) + " " +
                           what + (fields->size() == 1 ? "" : "s"));
        }
    }
    if (unread.end) {
        said.push_back(*unread.end);
    }
    if (said.empty()) {
        return std::nullopt;
    }
    std::string text = "Réglages repris en partie : ";
    for (std::size_t n = 0; n < said.size(); ++n) {
        text += (n == 0 ? "" : " ; ") + said[n];
    }
    // The reason for an early end was added last, so the closing words about the rest follow
    // directly after it.
    return text + (unread.end ? " ; la suite n'est pas reprise." : ".");
}

bool SettingsSession::applyLine(const std::string& line, const RestoreFolder& restore,
                                const std::function<void(CameraStyle)>& setStyle,
                                Unread& unread) const {
    const auto pieces = settingsPieces(line);
    // Field by field, each folder before its drive, in the order TempDir.ini has always had.
    // A folder that is not there does not end the loading: the fields after it are read.
    for (std::size_t n = 1; n <= 5; ++n) {
        // Piece 0 is not a field, so field n needs at least n + 1 pieces. With 4 pieces, fields 1
        // to 3 are restored and the message names field 4.
        if (pieces.size() <= n) {
            unread.end = "la ligne n'a pas de champ " + std::to_string(n);
            return true;
        }
        // A returned value means failure. Only its presence counts here: the text kept is the
        // field as the line gave it.
        if (restore(n, pieces[n])) {
            unread.folders[n - 1] = pieces[n];
        } else {
            // A later line that succeeds clears the failure an earlier line left on the same
            // field.
            unread.folders[n - 1].reset();
        }
    }
    // The style is piece 6, checked only after the five folders, so a line that lacks it still
    // restores them.
    if (pieces.size() < 7) {
        unread.end = "la ligne n'a pas de champ 6";
        return true;
    }
    const auto style = parseCameraStyle(pieces[6]);
    if (!style) {
        unread.end =
            "le style de caméra " + quotedText(pieces[6]) + " (champ 6) n'est pas 0, 1 ou 2";
        return true;
    }
    setStyle(*style);
    return false;
}

std::optional<std::string> SettingsSession::saveAtQuit() {
    if (saveRefused_) {
        return std::nullopt;
    }
    return save(true);
}

std::optional<std::string> SettingsSession::saveAtClose() {
    // saveRefused_ is not consulted: closing tries to write even after a quit that failed.
    return save(false);
}

std::optional<std::string> SettingsSession::save(bool atQuit) {
    const auto values = settingsValues(meeting_);
    const auto built = buildSettingsLine(values);
    const std::string again =
        atQuit ? " Cliquer de nouveau sur « Sortir » pour quitter sans les enregistrer." : "";
    // unwritable is the field number counted from 1, with 0 when every folder can be written;
    // hence the - 1 below. The file is not touched in this case.
    if (built.unwritable != 0) {
        saveRefused_ = true;
        return "Réglages non enregistrés : le dossier " +
               quotedText(values.folders[built.unwritable - 1]) +
               " a un nom que le fichier de réglages ne sait pas écrire." + again;
    }
    const auto outcome = saveMainSettings(platform_.settingsFolder, built.line);
    switch (outcome.result) {
    case SaveResult::Written:
        return std::nullopt;
    case SaveResult::FolderCreated:
        // saveRefused_ is not set here, so the next quit tries the save again instead of skipping
        // it.
        return "Dossier " + quotedText(screenPath(platform_.settingsFolder, platform_.drives)) +
               " créé : cliquer de nouveau sur « Sortir » pour enregistrer les réglages et "
               "quitter.";
    case SaveResult::Failed:
        break;
    }
    // Nothing resets this flag, so from here on saveAtQuit() returns nothing and the program may
    // end.
    saveRefused_ = true;
    return "Réglages non enregistrés : " +
           quotedText(screenPath(mainSettingsFile(platform_.settingsFolder), platform_.drives)) +
           " ne peut pas être écrit (" + outcome.reason + ")." + again;
}

} // namespace sibratarvel
