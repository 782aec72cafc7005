#pragma once

#include "app/options_file.h"
#include "settings/platform.h"
#include "settings/settings_line.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace sibratarvel {

class DriveList;
class FolderList;
class PickerChain;

// Form2: the choice of the start-list backup folder, kept in its own
// settings file (app/options_file.h) beside field 5 of the main one.
class OptionsDialog : public QWidget {
    Q_OBJECT

  public:
    // `mainValues` reads the main window's folders 1 to 4 and camera style,
    // which "&Validation" writes along with this dialog's folder.
    OptionsDialog(const Platform& platform, std::function<SettingsValues()> mainValues,
                  QWidget* parent = nullptr);

    // TmpDrive, TmpDir and TempName, which the main settings restore and save.
    PickerChain* chain() const { return chain_; }

    // The controls, as the main window reads and sets them.
    DriveList* TmpDrive;
    FolderList* TmpDir;
    QLabel* TempName;
    QPushButton* TmpValide;

  signals:
    // A failure or an outcome for the main window's status line.
    void status(const QString& message);

  protected:
    bool event(QEvent* event) override;

  private:
    void onActivate();
    void onValidation();

    OptionsFile file_;
    std::function<SettingsValues()> mainValues_;
    PickerChain* chain_;
};

} // namespace sibratarvel
