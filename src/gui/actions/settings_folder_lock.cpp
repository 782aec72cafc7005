/*
 * Keeps a second window off the same settings by holding a lock file in the parent folder. claim()
 * makes that parent if needed, tries the lock once and tells a lock held elsewhere from one that
 * cannot be written. The lock is released when lock_ is destroyed, so this object must live as
 * long as the window.
 */
#include "actions/settings_folder_lock.h"

#include "paths/path_text.h"

#include <QDir>

namespace sibratarvel {

SettingsFolderLock::SettingsFolderLock(const std::filesystem::path& settingsFolder)
    : settingsFolder_(settingsFolder) {}

std::optional<QString> SettingsFolderLock::claim() {
    const QString folder = QString::fromStdString(utf8Text(settingsFolder_));
    const QString parent = QString::fromStdString(utf8Text(settingsFolder_.parent_path()));
    // mkpath() also succeeds when the folder is already there.
    if (!QDir().mkpath(parent)) {
        return QStringLiteral("SibraTarvel ne peut pas s'assurer d'être seul sur les réglages de "
                              "« %1 » : le dossier « %2 » ne peut pas être créé.")
            .arg(folder, parent);
    }
    // For a settings folder "data/TmpSibra" the lock file is "data/TmpSibra.lock".
    lock_ = std::make_unique<QLockFile>(
        parent + '/' + QString::fromStdString(utf8Text(settingsFolder_.filename())) + ".lock");
    // Never taken over for its age, a window stays open all day; a lock left
    // by a program that was killed is taken over, its process being gone.
    lock_->setStaleLockTime(0);
    // A timeout of 0 gives the answer at once instead of waiting for the other window to close.
    if (lock_->tryLock(0)) {
        return std::nullopt;
    }
    // The error has to be read before reset() destroys the lock object that holds it.
    const bool held = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    if (held) {
        return QStringLiteral("La fenêtre SibraTarvel est déjà ouverte avec les réglages de "
                              "« %1 » : utilisez-la. Une seule fenêtre par dossier de réglages, "
                              "pour qu'aucun fichier caméra ne soit converti deux fois.")
            .arg(folder);
    }
    return QStringLiteral("SibraTarvel ne peut pas s'assurer d'être seul sur les réglages de "
                          "« %1 » : le verrou ne peut pas être écrit dans « %2 ».")
        .arg(folder, parent);
}

} // namespace sibratarvel
