/*
 * Carries the backup folder between the options dialog and its settings file. On activation, read
 * hands field 5 of each line to the caller's restore, and whatever reason it gives back for
 * stopping leads to the default line being written over the file. Validation goes the other way,
 * from the dialog's values to a line. Both write through the same method, which leaves its reason
 * in the caller's string.
 */
#include "app/options_file.h"

#include "app/screen_text.h"
#include "files/text_file.h"
#include "settings/settings_file.h"
#include "settings/settings_folder.h"

namespace sibratarvel {

namespace {

constexpr const char* kNoDriveC = "le lecteur C: n'existe pas";

} // namespace

OptionsFile::OptionsFile(const Platform& platform) : platform_(platform) {}

std::optional<std::string> OptionsFile::activate(
    const std::function<std::optional<RestoreFailure>(const std::string&)>& restore) const {
    // A new installation has no dialog file yet: it is written without a word.
    const auto file = dialogSettingsFile(platform_);
    std::error_code ec;
    // Must be looked at before the write below, which creates the file. A path whose existence
    // cannot be checked sets ec and does not pass for a first time.
    const bool firstTime = file && !std::filesystem::exists(*file, ec) && !ec;
    const auto failure = read(restore);
    if (!failure) {
        return std::nullopt;
    }
    std::string reason;
    if (!write(defaultDialogLine, reason)) {
        return "Options : " + *failure + " ; le réglage par défaut ne peut pas être écrit (" +
               reason + ").";
    }
    // Comes after the write, so that a default line that cannot be written is reported even the
    // first time.
    if (firstTime) {
        return std::nullopt;
    }
    return "Options : " + *failure + " ; réglage par défaut écrit.";
}

std::optional<std::string> OptionsFile::read(
    const std::function<std::optional<RestoreFailure>(const std::string&)>& restore) const {
    const auto file = dialogSettingsFile(platform_);
    if (!file) {
        return kNoDriveC;
    }
    const auto shownFile = quotedText(screenPath(*file, platform_.drives));
    const auto lines = readAllLines(*file);
    if (!lines) {
        return shownFile + " illisible (" + lines.reason() + ")";
    }
    // A file without lines is no failure: nothing is restored and the default is not written. With
    // several lines, those before a failing one have already been restored.
    for (const auto& line : *lines) {
        const auto pieces = settingsPieces(line);
        // Field 5 is pieces[5], which needs six pieces; with five the last index is 4.
        if (pieces.size() < 6) {
            return shownFile + " n'a pas de champ 5";
        }
        const auto failure = restore(pieces[5]);
        // place names the folder for this step, and the drive in the other case below.
        if (failure && failure->step == RestoreFailure::Step::folder) {
            return "le dossier " + quotedText(failure->place) + " de " + shownFile +
                   " est introuvable";
        }
        if (failure) {
            return "le lecteur " + failure->place + " n'est pas prêt";
        }
    }
    return std::nullopt;
}

bool OptionsFile::write(std::string_view line, std::string& reason) const {
    const auto file = dialogSettingsFile(platform_);
    if (!file) {
        reason = kNoDriveC;
        return false;
    }
    return writeSettingsFile(*file, line, reason);
}

OptionsFile::Validation OptionsFile::validate(const SettingsValues& values) const {
    const auto built = buildSettingsLine(values);
    // unwritable is a field number counted from 1, with 0 for none: 3 points to folders[2], the
    // camera folder.
    if (built.unwritable != 0) {
        return {false, "Options non enregistrées : le dossier " +
                           quotedText(values.folders[built.unwritable - 1]) +
                           " a un nom que le fichier de réglages ne sait pas écrire."};
    }
    std::string reason;
    if (!write(built.line, reason)) {
        const auto file = dialogSettingsFile(platform_);
        // write also fails when there is no path for the file; the message then names the fixed
        // Windows one.
        return {false, "Options non enregistrées : " +
                           quotedText(screenPath(file.value_or(windowsDialogSettingsFile),
                                                 platform_.drives)) +
                           " ne peut pas être écrit (" + reason + ")."};
    }
    return {true, "Dossier de sauvegarde des courses enregistré : " +
                      quotedText(values.folders[4]) + "."};
}

} // namespace sibratarvel
