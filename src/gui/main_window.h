#pragma once

#include "platform/platform.h"
#include "scan/auto_scan.h"
#include "settings/settings_line.h"
#include "startlist/export_run.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabBar;
class QTimer;

namespace sibratarvel {

class DriveList;
class ExportWindow;
class FileList;
class FolderList;
class OptionsDialog;

// frmOptions: the program's window, one tab page per direction. Its controls
// hold the state the conversions read, as the operator left it.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // Builds the window and runs its start-up: centred, first page shown,
    // automatic mode off, settings loaded from the settings folder TmpSibra.
    explicit MainWindow(Platform platform, QWidget* parent = nullptr);

    // The options dialog, created hidden when it does not exist: reading the
    // start-list backup folder needs it.
    OptionsDialog* form2();

    // Converts the camera file named in NomFic2 and NomFic3 into a LIF file in
    // Flif and says on the status line what it wrote or why it could not.
    // False when no LIF file was written.
    bool ConverClLif();

  signals:
    // The program is to end: the settings were saved, or could not be and the
    // operator insisted.
    void ended();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenu();
    void buildControls();
    QWidget* buildTarvelPage();
    QWidget* buildSibraPage();
    QWidget* buildBottom();
    void connectPickers();

    void startUp();
    void centre();
    void placePages();
    void onTabSelected();
    void nextTab();
    void cameraStyleStep();
    int starValue() const;
    void setStarValue(int value);
    void showVersion();
    void showOptions();

    void onEvtcsvClick();
    // MSSibra's run: the export with the inputs the window holds now.
    std::optional<ExportOutcome> exportStartlist();
    void onExportClosed(bool ran);
    void onCllifClick();

    // The automatic mode: Timer1 runs exactly while it does.
    void onFonctionautoClick();
    void startAutomaticMode();
    void onTick();
    // Hands every camera file new to List2 to ConverClLif, in name order.
    void scanCameraFolder();
    void showList2();
    // A Windows-form path of a label or list as the core needs it; nothing
    // when no mapped drive holds it.
    std::optional<std::filesystem::path> hostPath(const QString& windowsPath) const;

    // Loading: every line is applied field by field; the first failure ends it.
    void loadSettings();
    std::optional<QString> applySettingsLine(const std::string& line);
    SettingsValues settingsValues();
    void onQuit();
    // Builds the line and writes TempDir.ini; true when the program may end.
    bool saveSettings(bool atQuit);
    void endProgram();

    // The evt chain's label: whatever sets it, it settles on the folder text
    // with separator followed by the entry selected in Fichier.
    void setNomFic(const QString& text);
    void onFichierClick(const QString& name);
    void onFichier2Click(const QString& name);
    // The automatic mode's stop from outside: Timer1 off, idle captions.
    void stopAutomaticMode(const QString& caption, const QString& heure);
    void onDriveNotReady(const QString& drive);
    void onFolderFailed(const QString& path);
    void setStatus(const QString& message);

    Platform platform_;
    QString startFolder_;
    QPointer<OptionsDialog> form2_;
    bool saveRefused_ = false; // a save at quit failed; the next "&Sortir" ends without saving
    bool ended_ = false;
    AutoScan autoScan_; // what List2 shows

  public:
    // The controls, under the names the conversions and tests know them by.
    QMenu* mnu_Fichier;
    QAction* mnu_Options;
    QAction* mnu_Version;
    QTabBar* tbsOptions;
    QWidget* tabArea;
    std::array<QWidget*, 2> picOptions;

    QGroupBox* fraSample1;
    DriveList* Unite;
    FolderList* Repertoire;
    FileList* Fichier;
    QLabel* NomFic;
    QGroupBox* Frame1;
    DriveList* Drivecsv;
    FolderList* Dircsv;
    QLabel* Fcsv;
    QPushButton* evtcsv;
    QPointer<ExportWindow> MSSibra; // open from the click on evtcsv to the end of its run

    QGroupBox* fraSample2;
    DriveList* Unite2;
    FolderList* Repertoire2;
    FileList* Fichier2;
    QLabel* NomFic2;
    QGroupBox* Frame2;
    DriveList* Drivelif;
    FolderList* Dirlif;
    FileList* Filelif;
    QLabel* Flif;
    QListWidget* Listlif;
    QPushButton* cllif;

    QLabel* StyleCamera;
    QLabel* Heure;
    QPushButton* fonctionauto;
    QPushButton* cmdCancel;
    QCheckBox* StarFormat;
    QLabel* NomFic3;
    QLabel* credit;
    QLabel* Statut;
    QListWidget* List1;
    QListWidget* List2;
    QListWidget* List3;
    QTimer* Timer1;
};

} // namespace sibratarvel
