#include "windows/options_dialog.h"

#include "app/screen_text.h"
#include "files/text_file.h"
#include "helpers/status_text.h"
#include "helpers/window_colours.h"
#include "settings/settings_file.h"
#include "settings/settings_folder.h"
#include "widgets/pickers/drive_list.h"
#include "widgets/pickers/folder_list.h"
#include "widgets/pickers/picker_chain.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace sibratarvel {

OptionsDialog::OptionsDialog(const Platform& platform, std::function<SettingsValues()> mainValues,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform), mainValues_(std::move(mainValues)) {
    setObjectName("Form2");
    setWindowTitle("Sauvegarde Fichier StarlistTemp");
    // The close box destroys the dialog; the next reader of the backup folder makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    applyWindowColours(this);

    chain_ = new PickerChain(platform.drives, QString::fromStdString(startFolder(platform)),
                             {.drive = "TmpDrive", .folder = "TmpDir", .label = "TempName"}, this);
    TmpDrive = chain_->drive();
    TmpDir = chain_->folder();
    TempName = chain_->label();
    TmpValide = new QPushButton("&Validation", this);
    TmpValide->setObjectName("TmpValide");

    auto* layout = new QGridLayout(this);
    layout->addWidget(TmpDrive, 0, 0, Qt::AlignTop);
    layout->addWidget(TmpDir, 0, 1);
    layout->addWidget(TempName, 1, 0, 1, 2);
    layout->addWidget(TmpValide, 2, 0, 1, 2, Qt::AlignHCenter);
    layout->setColumnStretch(1, 1);
    resize(460, 300);

    connect(chain_, &PickerChain::driveNotReady, this, [this](const QString& drive) {
        emit status(QStringLiteral("Le lecteur %1 n'est pas prêt.").arg(drive));
    });
    connect(chain_, &PickerChain::driveUnreadable, this, [this](const QString& drive) {
        emit status(QStringLiteral("Le lecteur %1 ne peut pas être lu.").arg(drive));
    });
    connect(chain_, &PickerChain::folderUnreadable, this, [this](const QString& path) {
        emit status(QStringLiteral("Le dossier %1 ne peut pas être ouvert.").arg(quoted(path)));
    });
    connect(TmpValide, &QPushButton::clicked, this, &OptionsDialog::onValidation);
}

bool OptionsDialog::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) {
        onActivate();
    }
    return handled;
}

void OptionsDialog::onActivate() {
    // A new installation has no dialog file yet: it is written without a word.
    const auto file = dialogSettingsFile(platform_);
    std::error_code ec;
    const bool firstTime = file && !std::filesystem::exists(*file, ec) && !ec;
    const auto failure = readDialogFile();
    if (!failure) {
        return;
    }
    std::string reason;
    if (writeDialogFile(defaultDialogLine, reason)) {
        if (firstTime) {
            return;
        }
        emit status(QStringLiteral("Options : %1 ; réglage par défaut écrit.").arg(*failure));
    } else {
        emit status(
            QStringLiteral("Options : %1 ; le réglage par défaut ne peut pas être écrit (%2).")
                .arg(*failure, QString::fromStdString(reason)));
    }
}

std::optional<QString> OptionsDialog::readDialogFile() {
    const auto file = dialogSettingsFile(platform_);
    if (!file) {
        return QStringLiteral("le lecteur C: n'existe pas");
    }
    const auto lines = readAllLines(*file);
    if (!lines) {
        return QStringLiteral("%1 illisible (%2)")
            .arg(quoted(QString::fromStdString(screenPath(*file, platform_.drives))),
                 QString::fromStdString(lines.reason()));
    }
    for (const auto& line : *lines) {
        const auto pieces = settingsPieces(line);
        if (pieces.size() < 6) {
            return QStringLiteral("%1 n'a pas de champ 5")
                .arg(quoted(QString::fromStdString(screenPath(*file, platform_.drives))));
        }
        const auto failure = chain_->restore(QString::fromStdString(pieces[5]));
        if (failure && failure->step == PickerChain::Failure::Step::folder) {
            return QStringLiteral("le dossier %1 de %2 est introuvable")
                .arg(quoted(failure->place),
                     quoted(QString::fromStdString(screenPath(*file, platform_.drives))));
        }
        if (failure) {
            return QStringLiteral("le lecteur %1 n'est pas prêt").arg(failure->place);
        }
    }
    return std::nullopt;
}

bool OptionsDialog::writeDialogFile(std::string_view line, std::string& reason) {
    const auto file = dialogSettingsFile(platform_);
    if (!file) {
        reason = "le lecteur C: n'existe pas";
        return false;
    }
    return writeSettingsFile(*file, line, reason);
}

void OptionsDialog::onValidation() {
    auto values = mainValues_();
    values.folders[4] = TmpDir->path().toStdString();
    const auto built = buildSettingsLine(values);
    if (built.unwritable != 0) {
        emit status(
            QStringLiteral("Options non enregistrées : le dossier %1 a un nom que le fichier "
                           "de réglages ne sait pas écrire.")
                .arg(quoted(QString::fromStdString(values.folders[built.unwritable - 1]))));
        return;
    }
    std::string reason;
    if (!writeDialogFile(built.line, reason)) {
        emit status(QStringLiteral("Options non enregistrées : %1 ne peut pas être écrit (%2).")
                        .arg(quoted(QString::fromStdString(screenPath(
                                 dialogSettingsFile(platform_).value_or(windowsDialogSettingsFile),
                                 platform_.drives))),
                             QString::fromStdString(reason)));
        return;
    }
    emit status(QStringLiteral("Dossier de sauvegarde des courses enregistré : %1.")
                    .arg(quoted(TmpDir->path())));
    hide();
}

} // namespace sibratarvel
