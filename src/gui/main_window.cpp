/*
 * Runs the operator's window: pickers on two pages choose files and folders, and buttons or a
 * timer convert what they point at. The path labels are working state as well as display: NomFic,
 * NomFic2, NomFic3 and Flif hold the Windows paths and names that conversions read, and the
 * pickers' signals update them. A conversion maps these texts to host paths, runs and reports
 * through setStatus. The constructor builds the controls, then connects the pickers, then loads
 * the settings, so restored folders travel through the same links as clicks. Leaving saves the
 * folders and the camera style.
 */
#include "main_window.h"

#include "conversion_report.h"
#include "export_window.h"
#include "options_dialog.h"
#include "pickers/drive_list.h"
#include "pickers/file_list.h"
#include "pickers/folder_list.h"
#include "platform/file_name.h"
#include "platform/folder_text.h"
#include "platform/text_lines.h"
#include "results/conversion_run.h"
#include "scan/camera_folder.h"
#include "screen_lines.h"
#include "settings/settings_file.h"
#include "status_text.h"
#include "version_box.h"
#include "window_colours.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace sibratarvel {

namespace {

// Page placement in twips (15 to the pixel): the page in use at 210 from the
// window's left edge, the other one far out of sight.
constexpr int kPageLeft = 210 / 15;
// Integer division gives -1333 pixels here and 14 for kPageLeft.
constexpr int kOutOfSight = -20000 / 15;

// The qualified call reaches the std::string function of the namespace; this wrapper of the same
// name only converts to and from QString.
QString withSeparator(const QString& folder) {
    return QString::fromStdString(sibratarvel::withSeparator(folder.toStdString()));
}

QString filePath(const QString& folder, const QString& name) {
    return QString::fromStdString(sibratarvel::filePath(folder.toStdString(), name.toStdString()));
}

QLabel* pathLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // A long path is cut at the edge instead of widening the window.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return label;
}

// Hands the widget back with its own type, so that creating, naming and storing it fit in one
// expression.
template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// In a frame: the drive list above the folder list on the left, the file
// list (where there is one) on the right, the label along the bottom.
void arrangeChain(QGroupBox* frame, DriveList* drive, FolderList* folder, FileList* files,
                  QLabel* label) {
    auto* grid = new QGridLayout(frame);
    grid->addWidget(drive, 0, 0);
    grid->addWidget(folder, 1, 0);
    if (files != nullptr) {
        // Spans rows 0 and 1, as high as the drive and folder lists together; row 2 is left to the
        // label.
        grid->addWidget(files, 0, 1, 2, 1);
    }
    grid->addWidget(label, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The lists share what height the window has, down to a few lines each.
    for (QWidget* list : {static_cast<QWidget*>(folder), static_cast<QWidget*>(files)}) {
        // `files` is null in a chain that chooses only a folder.
        if (list != nullptr) {
            // Ignored lets the layout go below the list's own size hint; the minimum on the next
            // line then keeps 80 pixels for a folder list and none for a file list.
            list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
            list->setMinimumHeight(list == folder ? 80 : 0);
        }
    }
}

} // namespace

// startFolder_ is worked out from the member platform_, not from the parameter, which has been
// moved from by then; platform_ must therefore be initialised first.
MainWindow::MainWindow(Platform platform, QWidget* parent)
    : QMainWindow(parent), platform_(std::move(platform)),
      startFolder_(QString::fromStdString(sibratarvel::startFolder(platform_))) {
    setObjectName("frmOptions");
    setWindowTitle("Programme de Conversion TARVEL -> SIBRA");
    applyWindowColours(this);
    buildMenu();
    buildControls();
    connectPickers();
    startUp();
}

// Creates the dialog on first demand without showing it, because its TmpDir holds the backup
// folder that conversions and saves read even if the operator never opens the options. form2_
// turns null if the dialog is destroyed, and the next call makes a new one.
OptionsDialog* MainWindow::form2() {
    if (form2_.isNull()) {
        form2_ = new OptionsDialog(
            platform_,
            [this] {
                // settingsValues calls form2() in its turn, so this callback must not run while
                // the dialog is being constructed: form2_ is still null then.
                auto values = settingsValues();
                // Index 4 is the backup folder, which settingsValues has just read from this same
                // dialog; it is handed over empty.
                values.folders[4].clear();
                return values;
            },
            this);
        connect(form2_, &OptionsDialog::status, this, &MainWindow::setStatus);
    }
    return form2_;
}

void MainWindow::buildMenu() {
    mnu_Fichier = named(menuBar()->addMenu("&Fichier"), "mnu_Fichier");
    mnu_Options = named(mnu_Fichier->addAction("&Options"), "mnu_Options");
    mnu_Version = named(mnu_Fichier->addAction("&Version"), "mnu_Version");
    connect(mnu_Options, &QAction::triggered, this, &MainWindow::showOptions);
    connect(mnu_Version, &QAction::triggered, this, &MainWindow::showVersion);
}

void MainWindow::buildControls() {
    auto* central = new QWidget(this);
    // Must precede buildBottom, which takes centralWidget() as the parent of its own widget.
    setCentralWidget(central);

    tabArea = new QWidget(central);
    tbsOptions = named(new QTabBar(tabArea), "tbsOptions");
    tbsOptions->addTab("Fichier TARVEL -> SIBRA");
    tbsOptions->setTabToolTip(0, "Définir les options du Fichier *.evt et Startlist.csv");
    tbsOptions->addTab("Fichier SIBRA -> TARVEL");
    tbsOptions->setTabToolTip(1, "Définir les options du Fichier *.cl et *.lif");
    tbsOptions->setExpanding(false);
    // A page's index here is its tab's index: placePages compares the two, so the pages must stay
    // in the order of the addTab calls.
    picOptions = {buildTarvelPage(), buildSibraPage()};
    QSize pages;
    for (auto* page : picOptions) {
        // expandedTo keeps the larger width and the larger height separately: pages of 400x300 and
        // 350x320 give 400x320, enough for either.
        pages = pages.expandedTo(page->sizeHint());
    }
    tabArea->setMinimumSize(pages.width() + 2 * kPageLeft,
                            pages.height() + tbsOptions->sizeHint().height() + 12);
    // The tab area has no layout; eventFilter sees its resizes and has placePages set the tabs and
    // pages again.
    tabArea->installEventFilter(this);

    List1 = named(new QListWidget(central), "List1");
    List2 = named(new QListWidget(central), "List2");
    List3 = named(new QListWidget(central), "List3");
    NomFic3 = named(new QLabel(central), "NomFic3");
    // Hidden but still used: NomFic3 holds the bare name of the camera file that ConverClLif
    // reads, and List2 the names given by autoScan_.
    for (QWidget* unseen : std::initializer_list<QWidget*>{List1, List2, List3, NomFic3}) {
        unseen->hide();
    }
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(4000);

    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 4, 0, 8);
    layout->addWidget(tabArea, 1);
    // Creates cmdCancel, StarFormat and fonctionauto, so it must come before the connections below
    // that use them.
    layout->addWidget(buildBottom());

    // Connected once tabs and pages exist: adding the first tab already emits currentChanged, and
    // placePages needs both pages.
    connect(tbsOptions, &QTabBar::currentChanged, this, &MainWindow::onTabSelected);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated, this,
            &MainWindow::nextTab);
    // cmdCancel is the window's cancel button.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, cmdCancel,
            &QPushButton::click);
    // cameraStyleStep sets the box again from inside this signal; setting the state it already has
    // emits nothing, so the nesting ends.
    connect(StarFormat, &QCheckBox::stateChanged, this, &MainWindow::cameraStyleStep);
    connect(cmdCancel, &QPushButton::clicked, this, &MainWindow::onQuit);
    connect(evtcsv, &QPushButton::clicked, this, &MainWindow::onEvtcsvClick);
    connect(cllif, &QPushButton::clicked, this, &MainWindow::onCllifClick);
    connect(fonctionauto, &QPushButton::clicked, this, &MainWindow::onFonctionautoClick);
    connect(Timer1, &QTimer::timeout, this, &MainWindow::onTick);
}

QWidget* MainWindow::buildTarvelPage() {
    auto* page = named(new QWidget(tabArea), "picOptions(0)");
    const auto& drives = platform_.drives;
    // The drive is the first two characters: "C:\Courses" gives "C:".
    const auto startDrive = startFolder_.left(2);

    fraSample1 = named(new QGroupBox("Répertoire Fichier *.evt", page), "fraSample1");
    Unite = named(new DriveList(drives, startDrive, fraSample1), "Unite");
    Repertoire = named(new FolderList(drives, startFolder_, fraSample1), "Repertoire");
    Repertoire->setToolTip("Cliquer une fois pour raffraichir");
    Fichier = named(new FileList(drives, "*.evt", startFolder_, fraSample1), "Fichier");
    Fichier->setToolTip("Liste des fichiers Startlist Tarvel *.evt");
    NomFic = pathLabel("NomFic", fraSample1);
    arrangeChain(fraSample1, Unite, Repertoire, Fichier, NomFic);

    Frame1 = named(new QGroupBox("Répertoire Fichier Starlist.csv", page), "Frame1");
    Drivecsv = named(new DriveList(drives, startDrive, Frame1), "Drivecsv");
    Dircsv = named(new FolderList(drives, startFolder_, Frame1), "Dircsv");
    Fcsv = pathLabel("Fcsv", Frame1);
    // This chain chooses a folder only, since the export always writes the name Startlist.csv into
    // it; hence no file list.
    arrangeChain(Frame1, Drivecsv, Dircsv, nullptr, Fcsv);

    evtcsv = named(new QPushButton("&Conv. evt -> csv", page), "evtcsv");

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Spare height is shared 3 to 2, the larger part going to the frame that has a file list.
    layout->addWidget(fraSample1, 3);
    layout->addWidget(Frame1, 2);
    layout->addWidget(evtcsv, 0, Qt::AlignHCenter);
    return page;
}

QWidget* MainWindow::buildSibraPage() {
    auto* page = named(new QWidget(tabArea), "picOptions(1)");
    const auto& drives = platform_.drives;
    const auto startDrive = startFolder_.left(2);

    fraSample2 = named(new QGroupBox("Répertoire Fichier *.cl", page), "fraSample2");
    Unite2 = named(new DriveList(drives, startDrive, fraSample2), "Unite2");
    Repertoire2 = named(new FolderList(drives, startFolder_, fraSample2), "Repertoire2");
    Repertoire2->setToolTip("Cliquer une fois pour raffraichir");
    Fichier2 = named(new FileList(drives, "*.cl", startFolder_, fraSample2), "Fichier2");
    Fichier2->setToolTip("Liste des fichiers Résultats Sibra *.cl");
    NomFic2 = pathLabel("NomFic2", fraSample2);
    arrangeChain(fraSample2, Unite2, Repertoire2, Fichier2, NomFic2);

    Frame2 = named(new QGroupBox("Répertoire Fichier *.lif", page), "Frame2");
    Drivelif = named(new DriveList(drives, startDrive, Frame2), "Drivelif");
    Dirlif = named(new FolderList(drives, startFolder_, Frame2), "Dirlif");
    Filelif = named(new FileList(drives, "*.lif", startFolder_, Frame2), "Filelif");
    Filelif->setToolTip("Fichier *.lif Retour Tarvel");
    Flif = pathLabel("Flif", Frame2);
    // Kept out of the layout and hidden. ConverClLif adds the entries, and scanCameraFolder reads
    // the last one to name the latest LIF file.
    Listlif = named(new QListWidget(Frame2), "Listlif");
    Listlif->hide();
    arrangeChain(Frame2, Drivelif, Dirlif, Filelif, Flif);

    cllif = named(new QPushButton("&Conv. cl -> lif", page), "cllif");

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Both frames have a file list here, so they share the height equally.
    layout->addWidget(fraSample2, 1);
    layout->addWidget(Frame2, 1);
    layout->addWidget(cllif, 0, Qt::AlignHCenter);
    return page;
}

QWidget* MainWindow::buildBottom() {
    auto* bottom = new QWidget(centralWidget());
    StyleCamera = named(new QLabel(bottom), "StyleCamera");
    Heure = named(new QLabel(bottom), "Heure");
    fonctionauto = named(new QPushButton("&Marche", bottom), "fonctionauto");
    fonctionauto->setToolTip("Enclenche la Fonction Auto pour les *.cl et *.lif");
    cmdCancel = named(new QPushButton("&Sortir", bottom), "cmdCancel");
    cmdCancel->setToolTip("Fermeture du Programme");
    StarFormat = named(new QCheckBox("StartList pour Caméra Star", bottom), "StarFormat");
    // The style draws the box in a shade of the window colour, which on black would vanish.
    QPalette boxColours = StarFormat->palette();
    boxColours.setColor(QPalette::Window, QColor(170, 170, 170));
    StarFormat->setPalette(boxColours);
    credit = named(new QLabel("SibraTarvel — conversion TARVEL ↔ SIBRA", bottom), "credit");
    Statut = named(new QLabel(bottom), "Statut");
    Statut->setFrameShape(QFrame::Panel);
    Statut->setFrameShadow(QFrame::Sunken);
    Statut->setWordWrap(true);
    // Room for two lines is kept even under a short message, so that a message wrapping onto a
    // second line does not push the controls about.
    Statut->setMinimumHeight(2 * Statut->fontMetrics().lineSpacing() + 6);
    Statut->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Statut->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The text's width is ignored, so a long message wraps instead of widening the window.
    Statut->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* grid = new QGridLayout(bottom);
    grid->setContentsMargins(kPageLeft, 4, kPageLeft, 0);
    grid->addWidget(StyleCamera, 0, 0, 1, 2);
    grid->addWidget(Heure, 0, 2, Qt::AlignRight);
    grid->addWidget(fonctionauto, 1, 2, Qt::AlignRight);
    auto* quitRow = new QHBoxLayout;
    quitRow->addWidget(cmdCancel);
    quitRow->addWidget(StarFormat);
    quitRow->addStretch();
    grid->addLayout(quitRow, 2, 0, 1, 2);
    grid->addWidget(credit, 3, 0, 1, 3, Qt::AlignRight);
    grid->addWidget(Statut, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return bottom;
}

void MainWindow::connectPickers() {
    // Each link mirrors one row of the pickers' event table; code that sets
    // a list raises the same reactions as the operator.
    for (auto* drive : {Unite, Drivecsv, Unite2, Drivelif}) {
        connect(drive, &DriveList::driveNotReady, this, &MainWindow::onDriveNotReady);
    }
    for (auto* folder : {Repertoire, Dircsv, Repertoire2, Dirlif}) {
        connect(folder, &FolderList::openFailed, this, &MainWindow::onFolderFailed);
    }
    // Makes a slot that hands a path to `list` and reports a refusal. The pointer is captured by
    // value because the slot outlives this function.
    const auto follow = [this](auto* list) {
        return [this, list](const QString& path) {
            if (!list->setPath(path)) {
                onFolderFailed(path);
            }
        };
    };

    // Each link sets only the next picker, whose own pathChanged carries the change on: a drive
    // chosen in Unite goes to Repertoire, then Fichier, then NomFic.
    connect(Unite, &DriveList::driveChanged, this, follow(Repertoire));
    connect(Repertoire, &FolderList::pathChanged, this, follow(Fichier));
    // A click reads the files again without waiting for the folder to change.
    connect(Repertoire, &FolderList::entryClicked, Fichier, &FileList::refresh);
    // A folder's text ends in a backslash, which is how exportStartlist and ConverClLif tell that
    // no file has been chosen yet.
    connect(Fichier, &FileList::pathChanged, this,
            [this](const QString& path) { setNomFic(withSeparator(path)); });
    connect(Fichier, &FileList::fileClicked, this, &MainWindow::onFichierClick);

    connect(Drivecsv, &DriveList::driveChanged, this, follow(Dircsv));
    // Display only: exportStartlist takes this folder from Dircsv, not from the label.
    connect(Dircsv, &FolderList::pathChanged, Fcsv, &QLabel::setText);

    connect(Unite2, &DriveList::driveChanged, this, follow(Repertoire2));
    connect(Repertoire2, &FolderList::pathChanged, this, follow(Fichier2));
    connect(Repertoire2, &FolderList::entryClicked, Fichier2, &FileList::refresh);
    connect(Fichier2, &FileList::pathChanged, this,
            [this](const QString& path) { NomFic2->setText(withSeparator(path)); });
    connect(Fichier2, &FileList::fileClicked, this, &MainWindow::onFichier2Click);

    connect(Drivelif, &DriveList::driveChanged, this, follow(Dirlif));
    connect(Dirlif, &FolderList::pathChanged, this, [this, follow](const QString& path) {
        follow(Filelif)(path);
        // A new result folder: every camera file is to be converted again, into it.
        Listlif->clear();
        // Emptied before showList2, which copies what autoScan_ holds into List2.
        autoScan_.forgetAll();
        showList2();
    });
    connect(Filelif, &FileList::pathChanged, this,
            [this](const QString& path) { Flif->setText(withSeparator(path)); });
    // A click on a LIF file puts the folder back into Flif, not the file, because ConverClLif
    // reads that label as the result folder.
    connect(Filelif, &FileList::fileClicked, this,
            [this] { Flif->setText(withSeparator(Filelif->path())); });
}

void MainWindow::startUp() {
    centre();
    placePages();
    Timer1->stop();
    // Comes after the connections, so that a restored folder also reaches the lists and labels
    // that depend on it.
    loadSettings();
    // Needed even after loading: a box whose state did not change has emitted nothing, and
    // StyleCamera would stay empty.
    cameraStyleStep();
}

void MainWindow::centre() {
    // The size hint is used unless it falls below 660 by 640.
    resize(sizeHint().expandedTo(QSize(660, 640)));
    // With several screens this one may not begin at 0, so its origin is added: a screen 1920 wide
    // that starts at 1920 places a window 660 wide at 1920 + 630 = 2550.
    const QRect screenArea = screen()->geometry();
    move(screenArea.x() + (screenArea.width() - width()) / 2,
         screenArea.y() + (screenArea.height() - height()) / 2);
}

void MainWindow::placePages() {
    const int selected = tbsOptions->currentIndex();
    const int tabHeight = tbsOptions->sizeHint().height();
    // The same margin on both sides: a tab area 700 wide leaves 700 - 28 = 672 for the tabs and
    // pages.
    const int width = tabArea->width() - 2 * kPageLeft;
    tbsOptions->setGeometry(kPageLeft, 0, width, tabHeight);
    for (int i = 0; i < static_cast<int>(picOptions.size()); ++i) {
        auto* page = picOptions[static_cast<std::size_t>(i)];
        const bool inUse = i == selected;
        page->setGeometry(inUse ? kPageLeft : kOutOfSight, tabHeight + 6, width,
                          tabArea->height() - tabHeight - 6);
        // Both convert buttons answer to Alt+C; with the other page disabled and hidden, the key
        // reaches the button in view.
        page->setEnabled(inUse);
        page->setVisible(inUse);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabArea && event->type() == QEvent::Resize) {
        placePages();
    }
    // The resize is only observed: it goes on to the tab area as usual.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::onTabSelected() {
    // MSSibra turns null once the export window is deleted, so that is tested before the window is
    // asked anything.
    if (!MSSibra.isNull() && MSSibra->isVisible()) {
        MSSibra->close();
    }
    placePages();
}

void MainWindow::nextTab() {
    const int position = tbsOptions->currentIndex() + 1;
    // With two tabs, the step from index 1 gives 2, which equals the count and wraps to 0.
    tbsOptions->setCurrentIndex(position == tbsOptions->count() ? 0 : position);
}

// Brings the caption and the box into agreement. Only 1 selects the STAR style; any other value
// takes the second branch and leaves the box at 0.
void MainWindow::cameraStyleStep() {
    if (starValue() == 1) {
        StyleCamera->setText(" StartList pour Caméra KVT STAR");
        setStarValue(1);
    } else {
        StyleCamera->setText("StartList pour Caméra Trelmora");
        setStarValue(0);
    }
}

// The number is the camera style that the conversions receive and that the settings line stores as
// its field 6.
int MainWindow::starValue() const {
    switch (StarFormat->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void MainWindow::setStarValue(int value) {
    // Only code sets the grey state; the operator's clicks go between 0 and 1.
    StarFormat->setTristate(value == 2);
    StarFormat->setCheckState(value == 1   ? Qt::Checked
                              : value == 2 ? Qt::PartiallyChecked
                                           : Qt::Unchecked);
}

void MainWindow::showVersion() {
    showVersionBox(this);
}

void MainWindow::showOptions() {
    auto* dialog = form2();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void MainWindow::onEvtcsvClick() {
    // A closed MSSibra is gone even while its deletion is still pending.
    if (MSSibra.isNull() || MSSibra->isHidden()) {
        // The click only opens the window: the export itself is handed over as a callback, for
        // ExportWindow to call.
        MSSibra = new ExportWindow([this] { return exportStartlist(); }, this);
        connect(MSSibra, &ExportWindow::closed, this, &MainWindow::onExportClosed);
    }
    // Reached for an export window already open too, which is brought forward instead of being
    // opened twice.
    MSSibra->show();
    MSSibra->raise();
    MSSibra->activateWindow();
}

// Returns nothing when the export could not start, with the reason in the status line. Once
// runExport has been called its outcome is returned, even if that outcome says the start list was
// not written.
std::optional<ExportOutcome> MainWindow::exportStartlist() {
    const QString eventFile = NomFic->text();
    if (eventFile.isEmpty() || eventFile.endsWith('\\')) {
        setStatus(QStringLiteral("Conversion evt -> csv non faite : aucun fichier *.evt n'est "
                                 "choisi."));
        return std::nullopt;
    }
    // form2() creates the dialog if need be, so the backup folder is known without the options
    // ever being opened.
    const QString backupFolder = form2()->TmpDir->path();
    const QString startlistFolder = Dircsv->path();
    ExportRequest request;
    // Pairs each Windows path with the request field that takes its host path. The first place
    // that maps to no drive ends the export before anything is run.
    for (const auto& [place, host] :
         {std::pair{eventFile, &request.eventFile}, std::pair{backupFolder, &request.backupFolder},
          std::pair{startlistFolder, &request.startlistFolder}}) {
        const auto found = hostPath(place);
        if (!found) {
            setStatus(QStringLiteral("Conversion evt -> csv non faite : %1 n'est sur aucun "
                                     "lecteur disponible.")
                          .arg(quoted(place)));
            return std::nullopt;
        }
        *host = *found;
    }
    request.cameraStyle = starValue();
    auto outcome = runExport(request);
    // The report gets the Windows paths, not the host paths of the request, since those are what
    // the operator chose.
    setStatus(exportReport(outcome,
                           {eventFile, filePath(startlistFolder, "Startlist.csv"), backupFolder}));
    return outcome;
}

void MainWindow::onExportClosed(bool ran) {
    // After an export that ran, the status line keeps the text exportReport gave it.
    if (!ran) {
        setStatus(QStringLiteral("Conversion evt -> csv non faite : la fenêtre MSSibra a été "
                                 "fermée avant l'export."));
    }
    repaint();
    show();
    raise();
    activateWindow();
}

void MainWindow::onCllifClick() {
    // The timer stops first, so that no later tick replaces the file in NomFic2 or the message
    // about this conversion.
    stopAutomaticMode(" &Marche ", " En Attente ");
    ConverClLif();
}

// Converts the file in NomFic2 into the folder in Flif, for the button and for automatic mode
// alike. False means either that the run could not start or that it wrote no LIF file; in both
// cases Statut holds the reason, which scanCameraFolder reads back.
bool MainWindow::ConverClLif() {
    const QString cameraFile = NomFic2->text();
    if (cameraFile.isEmpty() || cameraFile.endsWith('\\')) {
        setStatus(QStringLiteral("Conversion cl -> lif non faite : aucun fichier *.cl n'est "
                                 "choisi."));
        return false;
    }
    const QString resultFolder = Flif->text();
    if (resultFolder.isEmpty()) {
        setStatus(QStringLiteral("Conversion cl -> lif non faite : aucun dossier *.lif n'est "
                                 "choisi."));
        return false;
    }
    const QString backupFolder = form2()->TmpDir->path();
    ConversionRequest request;
    // All three places must map to the host before the run starts; the first that does not is
    // named in the status line.
    for (const auto& [place, host] : {std::pair{cameraFile, &request.cameraFile},
                                      std::pair{resultFolder, &request.resultFolder},
                                      std::pair{backupFolder, &request.backupFolder}}) {
        const auto found = hostPath(place);
        if (!found) {
            setStatus(QStringLiteral("Conversion cl -> lif non faite : %1 n'est sur aucun "
                                     "lecteur disponible.")
                          .arg(quoted(place)));
            return false;
        }
        *host = *found;
    }
    // The bare name comes from NomFic3, not from the path. onFichier2Click and scanCameraFolder
    // therefore set NomFic2 and NomFic3 together, and any new caller must do the same.
    request.cameraFileName = cp1252FileName(NomFic3->text().toStdString());
    request.cameraStyle = starValue();

    const auto outcome = runConversion(request);
    // The work list lives inside the run; it is empty again when the run is over.
    List1->clear();
    List3->addItems(screenLines(outcome.linesRead));
    if (outcome.listlifEntry) {
        Listlif->addItem(screenText(*outcome.listlifEntry));
    }
    // The folder is listed again only when the run says it changed something there.
    if (outcome.resultFolderChanged) {
        Filelif->refresh();
    }
    // The host path may have no Windows form, when no drive covers it; the report then names the
    // result folder instead.
    const auto resultFile = platform_.drives.toWindows(outcome.resultFile);
    setStatus(conversionReport(outcome, cameraFile,
                               resultFile ? QString::fromStdString(*resultFile) : resultFolder));
    return outcome.resultWritten;
}

void MainWindow::onFonctionautoClick() {
    // The running timer is itself the mode: no other flag records it, and the captions only show
    // it.
    if (!Timer1->isActive()) {
        startAutomaticMode();
        return;
    }
    stopAutomaticMode("&Marche", "En Attente");
    Filelif->refresh();
}

void MainWindow::startAutomaticMode() {
    // The interval is 4000 ms until the first tick, 1000 ms for good after it.
    Timer1->start();
    fonctionauto->setText("&Arrêt");
    Heure->setText(QString::fromStdString(platform_.timeOfDay()));
    Fichier2->refresh();
    Fichier->refresh();
    Fichier2->selectRow(0);
    // The first pass runs at once instead of waiting for the first tick.
    scanCameraFolder();
    Filelif->refresh();
}

void MainWindow::onTick() {
    Timer1->setInterval(1000);
    Heure->setText(QString::fromStdString(platform_.timeOfDay()));
    Fichier2->refresh();
    Fichier->refresh();
    scanCameraFolder();
    // Listed after the scan, so that the LIF files it has just written appear.
    Filelif->refresh();
}

// Makes one automatic pass: reads the camera folder, lets autoScan_ choose the files to convert,
// runs ConverClLif on each and sums up the pass in the status line.
void MainWindow::scanCameraFolder() {
    const QString folder = Fichier2->path();
    const auto host = hostPath(folder);
    // A folder on no available drive and a folder that cannot be read both end as an empty
    // listing; the timer keeps running, so the next tick tries again.
    const auto listing = host ? readCameraFolder(*host) : std::nullopt;
    if (!listing) {
        setStatus(QStringLiteral("Mode automatique : le dossier %1 ne peut pas être lu ; le mode "
                                 "continue et le relira à la seconde suivante.")
                      .arg(quoted(folder)));
        return;
    }
    int written = 0;
    int failed = 0;
    QString lastFailure;
    autoScan_.pass(*listing, [&](const CameraFile& file) {
        const QString name = QString::fromStdString(file.name);
        // ConverClLif reads its file from these labels, so both are set before the call, just as a
        // click on the file would do.
        NomFic2->setText(filePath(folder, name));
        NomFic3->setText(name);
        if (ConverClLif()) {
            ++written;
        } else {
            ++failed;
            // Copied at once, because the next conversion of the pass overwrites Statut.
            lastFailure = Statut->text();
        }
        // Also after a failure, so that one unreadable file does not keep the others from being
        // converted.
        return AfterFile::goOn;
    });
    showList2();
    // One pass may convert several files; a failure among them stays in view.
    if (failed > 0 && written + failed > 1) {
        setStatus(lastFailure + QStringLiteral(" Ce passage : %1 fichier(s) LIF écrit(s), %2 "
                                               "fichier(s) *.cl sans fichier LIF.")
                                    .arg(written)
                                    .arg(failed));
    } else if (written > 1) {
        setStatus(QStringLiteral("%1 fichiers LIF écrits ce passage dans %2 ; le dernier : %3 "
                                 "(depuis %4).")
                      .arg(written)
                      .arg(quoted(Flif->text()),
                           quoted(Listlif->item(Listlif->count() - 1)->text()),
                           quoted(NomFic3->text())));
    }
}

// Rebuilt whole from autoScan_ each time, so List2 cannot drift from it.
void MainWindow::showList2() {
    QStringList names;
    for (const auto& name : autoScan_.list2()) {
        names << QString::fromStdString(name);
    }
    List2->clear();
    List2->addItems(names);
}

// Nothing comes back when no available drive holds the path; callers must test for that before
// using it.
std::optional<std::filesystem::path> MainWindow::hostPath(const QString& windowsPath) const {
    return platform_.drives.toHost(windowsPath.toStdString());
}

void MainWindow::loadSettings() {
    const auto file = mainSettingsFile(platform_.settingsFolder);
    std::error_code ec;
    // The overload with an error code does not throw; a failed check counts as an absent file.
    if (!std::filesystem::exists(file, ec)) {
        setStatus(QStringLiteral("Aucun réglage enregistré (%1 absent) : les listes montrent le "
                                 "dossier de travail.")
                      .arg(quoted(file)));
        return;
    }
    std::string reason;
    const auto lines = readAllLines(file, reason);
    if (!lines) {
        setStatus(QStringLiteral("Aucun réglage repris : %1 illisible (%2).")
                      .arg(quoted(file), QString::fromStdString(reason)));
        return;
    }
    // Stops at the first failure. What was applied before it stays in place, so the window may
    // start with only some of its folders restored.
    for (const auto& line : *lines) {
        if (const auto failure = applySettingsLine(line)) {
            setStatus(QStringLiteral("Réglages repris en partie : %1 ; la suite n'est pas reprise.")
                          .arg(*failure));
            return;
        }
    }
}

// Applies one settings line and returns the reason it stopped, or nothing when all six fields were
// taken. Fields are numbered from 1 and pieces[0] is not read, so field n needs at least n + 1
// pieces: the test for field 3 is size() < 4.
std::optional<QString> MainWindow::applySettingsLine(const std::string& line) {
    const auto pieces = settingsPieces(line);
    const auto missing = [](int n) {
        return QStringLiteral("la ligne n'a pas de champ %1").arg(n);
    };
    const auto noFolder = [](int n, const QString& folder) {
        return QStringLiteral(
                   "le dossier %1 (champ %2) est introuvable ou son lecteur n'est pas prêt")
            .arg(quoted(folder))
            .arg(n);
    };
    const auto noDrive = [](int n, const QString& drive) {
        return QStringLiteral("le lecteur %1 (champ %2) n'est pas prêt").arg(quoted(drive)).arg(n);
    };
    const auto field = [&pieces](std::size_t n) { return QString::fromStdString(pieces[n]); };

    // Each row sets its folder first and its drive second, in the order TempDir.ini has always had.
    if (pieces.size() < 2) {
        return missing(1);
    }
    const auto evt = field(1);
    // The file list is tried first; if it refuses, the folder list is not touched.
    if (!Fichier->setPath(evt) || !Repertoire->setPath(evt)) {
        return noFolder(1, evt);
    }
    if (!Unite->setDrive(evt.left(2))) {
        return noDrive(1, evt.left(2));
    }
    Fichier->refresh();

    if (pieces.size() < 3) {
        return missing(2);
    }
    const auto csv = field(2);
    if (!Dircsv->setPath(csv)) {
        return noFolder(2, csv);
    }
    if (!Drivecsv->setDrive(csv.left(2))) {
        return noDrive(2, csv.left(2));
    }

    if (pieces.size() < 4) {
        return missing(3);
    }
    const auto cl = field(3);
    // Only the folder list is set: Fichier2 follows through the link made in connectPickers.
    if (!Repertoire2->setPath(cl)) {
        return noFolder(3, cl);
    }
    // The drive is read back from the list after the change rather than cut from the field.
    if (!Unite2->setDrive(Repertoire2->path().left(2))) {
        return noDrive(3, Repertoire2->path().left(2));
    }
    Fichier2->refresh();

    if (pieces.size() < 5) {
        return missing(4);
    }
    const auto lif = field(4);
    if (!Filelif->setPath(lif) || !Dirlif->setPath(lif)) {
        return noFolder(4, lif);
    }
    if (!Drivelif->setDrive(lif.left(2))) {
        return noDrive(4, lif.left(2));
    }

    if (pieces.size() < 6) {
        return missing(5);
    }
    const auto backup = field(5);
    // Creates the options dialog at startup, unseen, so that the backup folder has a place to be
    // kept.
    if (!form2()->TmpDir->setPath(backup)) {
        return noFolder(5, backup);
    }
    if (!form2()->TmpDrive->setDrive(backup.left(2))) {
        return noDrive(5, backup.left(2));
    }

    if (pieces.size() < 7) {
        return missing(6);
    }
    // The raw piece is parsed; its QString form serves only for the message.
    const auto style = parseCameraStyle(pieces[6]);
    if (!style) {
        return QStringLiteral("le style de caméra %1 (champ 6) n'est pas 0, 1 ou 2")
            .arg(quoted(field(6)));
    }
    setStarValue(*style);
    return std::nullopt;
}

SettingsValues MainWindow::settingsValues() {
    SettingsValues values;
    // The order is that of fields 1 to 5 in applySettingsLine. saveSettings finds a refused folder
    // by its position here, and form2 clears index 4, so all of them must change together.
    values.folders = {Fichier->path().toStdString(), Dircsv->path().toStdString(),
                      Repertoire2->path().toStdString(), Filelif->path().toStdString(),
                      form2()->TmpDir->path().toStdString()};
    values.cameraStyle = starValue();
    return values;
}

void MainWindow::onQuit() {
    Timer1->stop();
    // Once a save has been refused, the next click leaves without trying again; the first refusal
    // keeps the window open so that its reason can be read.
    if (saveRefused_ || saveSettings(true)) {
        endProgram();
    }
}

// Returns true only when the settings are in the file. `atQuit` adds the hint about clicking
// again, which makes no sense when the window is closing anyway.
bool MainWindow::saveSettings(bool atQuit) {
    const auto values = settingsValues();
    const auto built = buildSettingsLine(values);
    const QString again =
        atQuit ? QStringLiteral(
                     " Cliquer de nouveau sur « Sortir » pour quitter sans les enregistrer.")
               : QString();
    // 0 means that every folder could be written; otherwise it is the folder's number counted from
    // 1, so 2 names folders[1], the Startlist.csv folder.
    if (built.unwritable != 0) {
        saveRefused_ = true;
        setStatus(
            QStringLiteral("Réglages non enregistrés : le dossier %1 a un nom que le fichier "
                           "de réglages ne sait pas écrire.%2")
                .arg(quoted(QString::fromStdString(values.folders[built.unwritable - 1])), again));
        return false;
    }
    const auto outcome = saveMainSettings(platform_.settingsFolder, built.line);
    switch (outcome.result) {
    case SaveResult::Written:
        return true;
    // Leaves saveRefused_ as it was, so the next click tries the save again, now that the folder
    // exists.
    case SaveResult::FolderCreated:
        setStatus(QStringLiteral("Dossier %1 créé : cliquer de nouveau sur « Sortir » pour "
                                 "enregistrer les réglages et quitter.")
                      .arg(quoted(platform_.settingsFolder)));
        return false;
    // Leaves the switch for the shared refusal below.
    case SaveResult::Failed:
        break;
    }
    saveRefused_ = true;
    setStatus(QStringLiteral("Réglages non enregistrés : %1 ne peut pas être écrit (%2).%3")
                  .arg(quoted(mainSettingsFile(platform_.settingsFolder)),
                       QString::fromStdString(outcome.reason), again));
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing always ends the program: an operator must always be able to leave.
    if (!ended_ && !saveSettings(false)) {
        // The status line disappears with the window, so its message goes to the log as well.
        qWarning("%s", qPrintable(Statut->text()));
    }
    event->accept();
    if (!ended_) {
        // Set before the signal, so that a close raised by a receiver does not emit it again.
        ended_ = true;
        emit ended();
    }
}

void MainWindow::endProgram() {
    // Must precede close(): closeEvent then neither saves nor emits, and the one ended signal
    // comes from here.
    ended_ = true;
    Timer1->stop();
    close();
    emit ended();
}

void MainWindow::setNomFic(const QString& text) {
    // An unchanged text ends the recursion started below.
    if (NomFic->text() == text) {
        return;
    }
    NomFic->setText(text);
    // Works the text out again from the list's present folder and selection. With "x.evt" selected
    // in C:\A, a call with "C:\A\" goes on to "C:\A\x.evt", and the next call finds that text in
    // place and returns.
    setNomFic(filePath(Fichier->path(), Fichier->selectedName()));
}

void MainWindow::onFichierClick(const QString& name) {
    setNomFic(filePath(Fichier->path(), name));
    // Choosing an event file leaves automatic mode; choosing a camera file, in onFichier2Click,
    // does not.
    stopAutomaticMode("&Marche", "En Attente");
}

void MainWindow::onFichier2Click(const QString& name) {
    // Path and bare name change together, as ConverClLif reads one from each label.
    NomFic2->setText(filePath(Fichier2->path(), name));
    NomFic3->setText(name);
}

void MainWindow::stopAutomaticMode(const QString& caption, const QString& heure) {
    // Stopping a timer that is not running does nothing, so callers need not ask whether the mode
    // was on.
    Timer1->stop();
    fonctionauto->setText(caption);
    Heure->setText(heure);
}

void MainWindow::onDriveNotReady(const QString& drive) {
    setStatus(
        QStringLiteral("Le lecteur %1 n'est pas prêt : la liste garde son lecteur.").arg(drive));
}

void MainWindow::onFolderFailed(const QString& path) {
    setStatus(QStringLiteral("Le dossier %1 ne peut pas être ouvert.").arg(quoted(path)));
}

// Only the latest message is kept. scanCameraFolder and closeEvent read it back from Statut, so a
// failure must be put here before its caller is told.
void MainWindow::setStatus(const QString& message) {
    Statut->setText(message);
}

} // namespace sibratarvel
