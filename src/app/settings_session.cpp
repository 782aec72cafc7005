#include "app/settings_session.h"

#include "app/screen_text.h"
#include "files/text_file.h"
#include "settings/settings_file.h"
#include "settings/settings_line.h"

namespace sibratarvel {

SettingsSession::SettingsSession(const Platform& platform, const MeetingState& meeting)
    : platform_(platform), meeting_(meeting) {}

std::optional<std::string>
SettingsSession::load(const RestoreFolder& restore,
                      const std::function<void(CameraStyle)>& setCameraStyle) const {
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
    for (const auto& line : *lines) {
        if (const auto failure = applyLine(line, restore, setCameraStyle)) {
            return "Réglages repris en partie : " + *failure + " ; la suite n'est pas reprise.";
        }
    }
    return std::nullopt;
}

std::optional<std::string>
SettingsSession::applyLine(const std::string& line, const RestoreFolder& restore,
                           const std::function<void(CameraStyle)>& setStyle) const {
    const auto pieces = settingsPieces(line);
    // Field by field, each folder before its drive, in the order TempDir.ini has always had.
    for (std::size_t n = 1; n <= 5; ++n) {
        const std::string field = std::to_string(n);
        if (pieces.size() <= n) {
            return "la ligne n'a pas de champ " + field;
        }
        const auto failure = restore(n, pieces[n]);
        if (!failure) {
            continue;
        }
        if (failure->step == RestoreFailure::Step::folder) {
            return "le dossier " + quotedText(failure->place) + " (champ " + field +
                   ") est introuvable ou son lecteur n'est pas prêt";
        }
        return "le lecteur " + quotedText(failure->place) + " (champ " + field + ") n'est pas prêt";
    }
    if (pieces.size() < 7) {
        return "la ligne n'a pas de champ 6";
    }
    const auto style = parseCameraStyle(pieces[6]);
    if (!style) {
        return "le style de caméra " + quotedText(pieces[6]) + " (champ 6) n'est pas 0, 1 ou 2";
    }
    setStyle(*style);
    return std::nullopt;
}

std::optional<std::string> SettingsSession::saveAtQuit() {
    if (saveRefused_) {
        return std::nullopt;
    }
    return save(true);
}

std::optional<std::string> SettingsSession::saveAtClose() {
    return save(false);
}

std::optional<std::string> SettingsSession::save(bool atQuit) {
    const auto values = settingsValues(meeting_);
    const auto built = buildSettingsLine(values);
    const std::string again =
        atQuit ? " Cliquer de nouveau sur « Sortir » pour quitter sans les enregistrer." : "";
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
        return "Dossier " + quotedText(screenPath(platform_.settingsFolder, platform_.drives)) +
               " créé : cliquer de nouveau sur « Sortir » pour enregistrer les réglages et "
               "quitter.";
    case SaveResult::Failed:
        break;
    }
    saveRefused_ = true;
    return "Réglages non enregistrés : " +
           quotedText(screenPath(mainSettingsFile(platform_.settingsFolder), platform_.drives)) +
           " ne peut pas être écrit (" + outcome.reason + ")." + again;
}

} // namespace sibratarvel
