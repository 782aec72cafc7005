#pragma once

#include "paths/drive_map.h"

#include <QPointer>
#include <QString>
#include <array>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMainWindow;
class QMenu;
class QPushButton;
class QTabBar;
class QTimer;
class QWidget;

namespace sibratarvel {

class AutoStateLine;
class DriveList;
class ExportWindow;
class FileList;
class FolderList;
class JournalList;
class PickerChain;
class ResultPreview;
class StatusLine;

// The tab pages' left edge in the window, in pixels (210 twips).
inline constexpr int kPageLeft = 210 / 15;

// frmOptions' controls, under the names the operator's manual and the tests
// know them by (their object names), made and laid out on the window: the
// menu, both tab pages with their pickers, the journal and the preview, the
// rows at the bottom, and the timers. Their captions, tips and colours come
// from the window's shared texts; the window connects them.
struct MainControls {
    // Makes every control on `window`, each picker on `startFolder`.
    void build(QMainWindow* window, const DriveMap& drives, const QString& startFolder);

    QMenu* mnu_Fichier;
    QAction* mnu_Options;
    QAction* mnu_Version;
    QAction* mnu_Aide;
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
    QCheckBox* SuiviEvt;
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
    AutoStateLine* EtatAuto;
    QPushButton* fonctionauto;
    QPushButton* cmdCancel;
    QCheckBox* StarFormat;
    QLabel* NomFic3;
    QLabel* credit;
    StatusLine* Statut;
    JournalList* Journal;
    ResultPreview* Apercu;
    QLabel* JournalEchecs; // how many failures of the journal are still open
    QListWidget* List1;
    QListWidget* List2;
    QListWidget* List3;
    QTimer* Timer1;

    // The pickers of the four folders the settings line keeps, in its order.
    PickerChain* evtChain;
    PickerChain* csvChain;
    PickerChain* clChain;
    PickerChain* lifChain;
    QTimer* pendingCount; // counts the camera files waiting while the mode is stopped
    QTimer* passSlices;   // the next slice of a pass, once the window's events are handled
    QTimer* following;    // looks at the followed event file

  private:
    void buildMenu(QMainWindow* window);
    QWidget* buildTarvelPage(const DriveMap& drives, const QString& startFolder);
    QWidget* buildSibraPage(const DriveMap& drives, const QString& startFolder);
    QWidget* buildJournal(QWidget* central);
    QWidget* buildBottom(QWidget* central);
};

} // namespace sibratarvel
