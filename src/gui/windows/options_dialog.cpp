/*
 * Lets the operator pick the start-list backup folder and keeps that choice in step with its
 * settings file. Each window activation hands file_ a way to restore a folder in the picker chain,
 * and the validation button sends it the main window's values with the picked folder put in.
 * Picker failures and the outcomes of both steps leave through the status signal as text for the
 * main window.
 */
#include "windows/options_dialog.h"

#include "helpers/status_text.h"
#include "helpers/window_colours.h"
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
    : QWidget(parent, Qt::Window), file_(platform), mainValues_(std::move(mainValues)) {
    setObjectName("Form2");
    setWindowTitle("Sauvegarde Fichier StarlistTemp");
    // The close box destroys the dialog; the next reader of the backup folder makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    applyWindowColours(this);

    chain_ = new PickerChain(platform.drives, QString::fromStdString(startFolder(platform)),
                             {.kind = chainPicker(Chain::backup),
                              .drive = "TmpDrive",
                              .folder = "TmpDir",
                              .label = "TempName"},
                             this);
    // These pointers are the chain's own widgets, so the main window and the chain act on the same
    // controls.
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
    // The base class handles the event first and its answer is returned as it is; the activation
    // step is only added after it.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) {
        onActivate();
    }
    return handled;
}

// The lambda passes the chain's answer back to file_, which returns a text only when there is
// something to say.
void OptionsDialog::onActivate() {
    const auto said = file_.activate([this](const std::string& folder) {
        return chain_->restore(QString::fromStdString(folder));
    });
    if (said) {
        emit status(QString::fromStdString(*said));
    }
}

void OptionsDialog::onValidation() {
    auto values = mainValues_();
    // Index 4 is field 5 of the settings, the backup folder; the other values stay as mainValues_
    // gave them.
    values.folders[4] = TmpDir->path().toStdString();
    const auto validated = file_.validate(values);
    emit status(QString::fromStdString(validated.status));
    // When nothing was written the dialog stays open for another try. hide() does not trigger
    // WA_DeleteOnClose, so the dialog and its chosen folder live on.
    if (validated.written) {
        hide();
    }
}

} // namespace sibratarvel
