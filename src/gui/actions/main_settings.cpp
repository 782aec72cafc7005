/*
 * Restores the saved settings into the picker chains and the camera style, and writes the
 * meeting's current values back when the window ends. Loading acts on the controls through
 * fields_, while saving reads the meeting state and never asks the controls. Each public step
 * returns text for the status line, or nothing when there is nothing to say. saveRefused_ carries
 * a failed save over to the next quit.
 */
#include "actions/main_settings.h"

#include "app/screen_text.h"
#include "files/text_file.h"
#include "helpers/status_text.h"
#include "settings/settings_file.h"
#include "widgets/pickers/picker_chain.h"

namespace sibratarvel {

// The platform and the meeting are kept by reference and must outlive this object.
MainSettings::MainSettings(const Platform& platform, const MeetingState& meeting, Fields fields)
    : platform_(platform), meeting_(meeting), fields_(std::move(fields)) {}

std::optional<QString> MainSettings::load() {
    const auto file = mainSettingsFile(platform_.settingsFolder);
    std::error_code ec;
    // With an error_code, exists() does not throw but returns false on an error, so a file that
    // cannot be checked is reported as absent.
    if (!std::filesystem::exists(file, ec)) {
        return QStringLiteral("Aucun réglage enregistré (%1 absent) : les listes montrent le "
                              "dossier de travail.")
            .arg(quoted(QString::fromStdString(screenPath(file, platform_.drives))));
    }
    const auto lines = readAllLines(file);
    if (!lines) {
        return QStringLiteral("Aucun réglage repris : %1 illisible (%2).")
            .arg(quoted(QString::fromStdString(screenPath(file, platform_.drives))),
                 QString::fromStdString(lines.reason()));
    }
    for (const auto& line : *lines) {
        // Nothing is rolled back on a failure: the fields restored before it keep their new
        // values, and a later line overrides an earlier one.
        if (const auto failure = applyLine(line)) {
            return QStringLiteral("Réglages repris en partie : %1 ; la suite n'est pas reprise.")
                .arg(*failure);
        }
    }
    return std::nullopt;
}

std::optional<QString> MainSettings::applyLine(const std::string& line) {
    const auto pieces = settingsPieces(line);
    const auto field = [&pieces](std::size_t n) { return QString::fromStdString(pieces[n]); };

    // Field by field, each folder before its drive, in the order TempDir.ini has always had.
    for (std::size_t n = 1; n <= 5; ++n) {
        // Field n is pieces[n], so it needs at least n + 1 pieces, and piece 0 is not used. A line
        // of 5 pieces restores fields 1 to 4, then reports field 5 as missing.
        if (pieces.size() <= n) {
            return QStringLiteral("la ligne n'a pas de champ %1").arg(n);
        }
        // Form2 comes into being only when the loading reaches its field.
        auto* chain = n == 5 ? fields_.backupChain() : fields_.chains[n - 1];
        // Fields 1 to 4 go to chains[0] to chains[3], field 5 to the backup chain. A failure
        // returns at once, so the fields after it are not tried.
        const auto failure = chain->restore(field(n));
        if (!failure) {
            continue;
        }
        if (failure->step == PickerChain::Failure::Step::folder) {
            return QStringLiteral(
                       "le dossier %1 (champ %2) est introuvable ou son lecteur n'est pas prêt")
                .arg(quoted(failure->place))
                .arg(n);
        }
        return QStringLiteral("le lecteur %1 (champ %2) n'est pas prêt")
            .arg(quoted(failure->place))
            .arg(n);
    }

    // Checked only after the five folders, so a line that lacks the style still restores them.
    if (pieces.size() < 7) {
        return QStringLiteral("la ligne n'a pas de champ 6");
    }
    // Parsed before anything is set, so a bad value leaves the camera style as it was.
    const auto style = parseCameraStyle(pieces[6]);
    if (!style) {
        return QStringLiteral("le style de caméra %1 (champ 6) n'est pas 0, 1 ou 2")
            .arg(quoted(field(6)));
    }
    fields_.setCameraStyle(*style);
    return std::nullopt;
}

std::optional<QString> MainSettings::saveAtQuit() {
    // An earlier refusal lets this quit through without another try, so settings that cannot be
    // written do not keep the program open.
    if (saveRefused_) {
        return std::nullopt;
    }
    return save(true);
}

std::optional<QString> MainSettings::saveAtClose() {
    // Closing tries to save even after a refusal, and its message leaves out the advice to click
    // again.
    return save(false);
}

std::optional<QString> MainSettings::save(bool atQuit) {
    const auto values = this->values();
    const auto built = buildSettingsLine(values);
    const QString again =
        atQuit ? QStringLiteral(
                     " Cliquer de nouveau sur « Sortir » pour quitter sans les enregistrer.")
               : QString();
    // unwritable counts from 1, with 0 meaning that the whole line can be written: a value of 3
    // names folders[2].
    if (built.unwritable != 0) {
        saveRefused_ = true;
        return QStringLiteral("Réglages non enregistrés : le dossier %1 a un nom que le fichier "
                              "de réglages ne sait pas écrire.%2")
            .arg(quoted(QString::fromStdString(values.folders[built.unwritable - 1])), again);
    }
    const auto outcome = saveMainSettings(platform_.settingsFolder, built.line);
    switch (outcome.result) {
    case SaveResult::Written:
        return std::nullopt;
    // saveRefused_ is left alone here, so the next quit really saves into the new folder instead
    // of skipping the save.
    case SaveResult::FolderCreated:
        return QStringLiteral("Dossier %1 créé : cliquer de nouveau sur « Sortir » pour "
                              "enregistrer les réglages et quitter.")
            .arg(quoted(
                QString::fromStdString(screenPath(platform_.settingsFolder, platform_.drives))));
    case SaveResult::Failed:
        break;
    }
    saveRefused_ = true;
    return QStringLiteral("Réglages non enregistrés : %1 ne peut pas être écrit (%2).%3")
        .arg(quoted(QString::fromStdString(
                 screenPath(mainSettingsFile(platform_.settingsFolder), platform_.drives))),
             QString::fromStdString(outcome.reason), again);
}

} // namespace sibratarvel
