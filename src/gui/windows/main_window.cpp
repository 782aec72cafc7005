#include "windows/main_window.h"

#include "app/guide.h"
#include "app/startlist_export.h"
#include "files/atomic_file.h"
#include "files/folder_listing.h"
#include "helpers/status_text.h"
#include "helpers/window_colours.h"
#include "widgets/auto_state_line.h"
#include "widgets/journal_list.h"
#include "widgets/pickers/file_list.h"
#include "widgets/pickers/folder_list.h"
#include "widgets/pickers/picker_chain.h"
#include "widgets/result_preview.h"
#include "widgets/status_line.h"
#include "windows/export_window.h"
#include "windows/options_dialog.h"
#include "windows/version_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace sibratarvel {

namespace {

// Page placement in twips (15 to the pixel): the page in use at 210 from the
// window's left edge, the other one far out of sight.
constexpr int kPageLeft = 210 / 15;
constexpr int kOutOfSight = -20000 / 15;

// The window's size when the screen has room for it, and what its frame
// takes before the window manager says (a title bar, borders).
constexpr QSize kComfortable(1200, 760);
constexpr QSize kFrameAllowance(16, 40);

template <typename Object> Object* named(Object* object, const char* name) {
    object->setObjectName(name);
    return object;
}

QString shown(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

MainWindow::MainWindow(Platform platform, QWidget* parent)
    : QMainWindow(parent), platform_(std::move(platform)),
      startFolder_(QString::fromStdString(sibratarvel::startFolder(platform_))) {
    setObjectName("frmOptions");
    setWindowTitle(kWindowTitle);
    applyWindowColours(this);
    buildMenu();
    buildControls();
    connectControls();
    startUp();
}

MainWindow::~MainWindow() = default;

OptionsDialog* MainWindow::form2() {
    if (form2_.isNull()) {
        form2_ = new OptionsDialog(
            platform_,
            [this] {
                auto values = settingsValues(meeting_);
                values.folders[4].clear();
                return values;
            },
            this);
        connect(form2_, &OptionsDialog::status, this, &MainWindow::setStatus);
        // A dialog made again shows its own folder, which the conversions then read.
        follow(form2_->chain(), &MeetingState::backupFolder);
    }
    return form2_;
}

void MainWindow::buildMenu() {
    ui_.mnu_Fichier = named(menuBar()->addMenu("&Fichier"), "mnu_Fichier");
    ui_.mnu_Options = named(ui_.mnu_Fichier->addAction("&Options"), "mnu_Options");
    ui_.mnu_Version = named(ui_.mnu_Fichier->addAction("&Version"), "mnu_Version");
    connect(ui_.mnu_Options, &QAction::triggered, this, &MainWindow::showOptions);
    ui_.mnu_Aide = named(ui_.mnu_Fichier->addAction("&Aide"), "mnu_Aide");
    ui_.mnu_Aide->setShortcut(QKeySequence(Qt::Key_F1));
    connect(ui_.mnu_Version, &QAction::triggered, this, &MainWindow::showVersion);
    connect(ui_.mnu_Aide, &QAction::triggered, this, &MainWindow::showGuide);
}

void MainWindow::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);

    ui_.tabArea = new QWidget(central);
    ui_.tbsOptions = named(new QTabBar(ui_.tabArea), "tbsOptions");
    ui_.tbsOptions->addTab("Fichier TARVEL -> SIBRA");
    ui_.tbsOptions->setTabToolTip(0, "Définir les options du Fichier *.evt et Startlist.csv");
    ui_.tbsOptions->addTab("Fichier SIBRA -> TARVEL");
    ui_.tbsOptions->setTabToolTip(1, "Définir les options du Fichier *.cl et *.lif");
    ui_.tbsOptions->setExpanding(false);
    // Both tabs whole: behind scroll arrows the other page could not be seen.
    ui_.tbsOptions->setUsesScrollButtons(false);
    ui_.picOptions = {buildTarvelPage(), buildSibraPage()};
    // As small as the pages can be, so that the window fits a small or
    // much scaled screen, yet wide enough for both tabs; the lists grow when
    // there is room.
    QSize pages(ui_.tbsOptions->sizeHint().width(), 0);
    for (auto* page : ui_.picOptions) {
        pages = pages.expandedTo(page->minimumSizeHint());
    }
    ui_.tabArea->setMinimumSize(pages.width() + 2 * kPageLeft,
                                pages.height() + ui_.tbsOptions->sizeHint().height() + 12);
    ui_.tabArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    ui_.tabArea->installEventFilter(this);

    ui_.List1 = named(new QListWidget(central), "List1");
    ui_.List2 = named(new QListWidget(central), "List2");
    ui_.List3 = named(new QListWidget(central), "List3");
    ui_.NomFic3 = named(new QLabel(central), "NomFic3");
    for (QWidget* unseen :
         std::initializer_list<QWidget*>{ui_.List1, ui_.List2, ui_.List3, ui_.NomFic3}) {
        unseen->hide();
    }
    // Lines of one height: a list laid out again measures one line, not each
    // of a day's thousands, even unseen.
    for (auto* lines : {ui_.List1, ui_.List2, ui_.List3}) {
        lines->setUniformItemSizes(true);
    }

    // The room a larger window gives goes mostly to the journal and the
    // preview beside the pages.
    auto* sides = named(new QSplitter(Qt::Horizontal, central), "pagesEtJournal");
    sides->setChildrenCollapsible(false);
    sides->addWidget(ui_.tabArea);
    sides->addWidget(buildJournal());
    // A third of the room to the pages, so that folder and file names show whole.
    sides->setStretchFactor(0, 1);
    sides->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 2, 0, 4);
    layout->setSpacing(2);
    layout->addWidget(sides, 1);
    layout->addWidget(buildBottom());

    // What the chains show now is the meeting's state; from now on they write it.
    follow(evtChain_, &MeetingState::eventFolder, &MeetingState::eventFile);
    follow(csvChain_, &MeetingState::startlistFolder);
    follow(clChain_, &MeetingState::cameraFolder, &MeetingState::cameraFile);
    follow(lifChain_, &MeetingState::lifFolder);

    ui_.Timer1 = named(new QTimer(this), "Timer1");
    ui_.Timer1->setInterval(4000);
    pendingCount_ = named(new QTimer(this), "pendingCount");
    passSlices_ = named(new QTimer(this), "passSlices");
    passSlices_->setSingleShot(true);
    passSlices_->setInterval(0);
    automaticMode_ = std::make_unique<AutomaticMode>(
        platform_, meeting_,
        [this] {
            form2(); // the backup folder is the dialog's, made again if it was closed
            return convertCameraFile(platform_.drives, session_, cameraConversion(meeting_));
        },
        AutomaticMode::Listener{[this](const std::string& message) { setStatus(shown(message)); },
                                [this](const std::string& line, bool notable) {
                                    const auto unjournaled = dayJournal_.note(line, notable);
                                    ui_.Journal->showEntries(dayJournal_.entries());
                                    if (unjournaled) {
                                        setStatus(shown(*unjournaled));
                                    }
                                },
                                [this](const ConversionReport& report, bool tell) {
                                    // The labels show the file in hand, which the manual button
                                    // would convert again.
                                    ui_.NomFic2->setText(shown(meeting_.cameraFile));
                                    ui_.NomFic3->setText(shown(meeting_.cameraName));
                                    showConversion(report, tell);
                                }});
}

QWidget* MainWindow::buildTarvelPage() {
    auto* page = named(new QWidget(ui_.tabArea), "picOptions(0)");
    const auto& drives = platform_.drives;

    ui_.fraSample1 = named(new QGroupBox("Répertoire Fichier *.evt", page), "fraSample1");
    evtChain_ = new PickerChain(drives, startFolder_,
                                {.drive = "Unite",
                                 .folder = "Repertoire",
                                 .label = "NomFic",
                                 .files = "Fichier",
                                 .pattern = "*.evt",
                                 .shows = PickerChain::Label::clickedFile,
                                 .rereadFiles = true},
                                ui_.fraSample1);
    ui_.Unite = evtChain_->drive();
    ui_.Repertoire = evtChain_->folder();
    ui_.Repertoire->setToolTip("Cliquer une fois pour raffraichir");
    ui_.Fichier = evtChain_->files();
    ui_.Fichier->setToolTip("Liste des fichiers Startlist Tarvel *.evt");
    ui_.NomFic = evtChain_->label();
    evtChain_->fillFrame();

    ui_.Frame1 = named(new QGroupBox("Répertoire Fichier Starlist.csv", page), "Frame1");
    csvChain_ =
        new PickerChain(drives, startFolder_,
                        {.drive = "Drivecsv", .folder = "Dircsv", .label = "Fcsv"}, ui_.Frame1);
    ui_.Drivecsv = csvChain_->drive();
    ui_.Dircsv = csvChain_->folder();
    ui_.Fcsv = csvChain_->label();
    csvChain_->fillFrame();

    ui_.evtcsv = named(new QPushButton("&Conv. evt -> csv", page), "evtcsv");

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ui_.fraSample1, 3);
    layout->addWidget(ui_.Frame1, 2);
    layout->addWidget(ui_.evtcsv, 0, Qt::AlignHCenter);
    return page;
}

QWidget* MainWindow::buildSibraPage() {
    auto* page = named(new QWidget(ui_.tabArea), "picOptions(1)");
    const auto& drives = platform_.drives;

    ui_.fraSample2 = named(new QGroupBox("Répertoire Fichier *.cl", page), "fraSample2");
    clChain_ = new PickerChain(drives, startFolder_,
                               {.drive = "Unite2",
                                .folder = "Repertoire2",
                                .label = "NomFic2",
                                .files = "Fichier2",
                                .pattern = "*.cl",
                                .shows = PickerChain::Label::clickedFile,
                                .rereadFiles = true,
                                .restore = PickerChain::Restore::reportedDrive},
                               ui_.fraSample2);
    ui_.Unite2 = clChain_->drive();
    ui_.Repertoire2 = clChain_->folder();
    ui_.Repertoire2->setToolTip("Cliquer une fois pour raffraichir");
    ui_.Fichier2 = clChain_->files();
    ui_.Fichier2->setToolTip("Liste des fichiers Résultats Sibra *.cl");
    ui_.NomFic2 = clChain_->label();
    clChain_->fillFrame();

    ui_.Frame2 = named(new QGroupBox("Répertoire Fichier *.lif", page), "Frame2");
    lifChain_ = new PickerChain(drives, startFolder_,
                                {.drive = "Drivelif",
                                 .folder = "Dirlif",
                                 .label = "Flif",
                                 .files = "Filelif",
                                 .pattern = "*.lif",
                                 .shows = PickerChain::Label::folderText},
                                ui_.Frame2);
    ui_.Drivelif = lifChain_->drive();
    ui_.Dirlif = lifChain_->folder();
    ui_.Filelif = lifChain_->files();
    ui_.Filelif->setToolTip("Fichier *.lif Retour Tarvel");
    ui_.Flif = lifChain_->label();
    ui_.Listlif = named(new QListWidget(ui_.Frame2), "Listlif");
    ui_.Listlif->setUniformItemSizes(true);
    ui_.Listlif->hide();
    lifChain_->fillFrame();

    ui_.cllif = named(new QPushButton("&Conv. cl -> lif", page), "cllif");

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ui_.fraSample2, 1);
    layout->addWidget(ui_.Frame2, 1);
    layout->addWidget(ui_.cllif, 0, Qt::AlignHCenter);
    return page;
}

QWidget* MainWindow::buildJournal() {
    auto* area = new QSplitter(Qt::Vertical, centralWidget());
    area->setChildrenCollapsible(false);
    // The count goes beside fonctionauto (buildBottom), where the operator looks for the mode.
    ui_.JournalEchecs = named(new QLabel, "JournalEchecs");
    ui_.Journal = new JournalList(ui_.JournalEchecs, area);
    ui_.Journal->showRows(3);
    ui_.Apercu = new ResultPreview(platform_.drives, area);
    area->addWidget(ui_.Journal);
    area->addWidget(ui_.Apercu);
    // The preview keeps the room of a whole race; the journal takes the rest.
    area->setStretchFactor(0, 1);
    area->setContentsMargins(0, 0, kPageLeft, 0);
    connect(ui_.Journal, &JournalList::resultAdded, ui_.Apercu, &ResultPreview::offer);
    connect(ui_.Journal, &JournalList::resultOpened, ui_.Apercu, &ResultPreview::open);
    connect(ui_.Journal, &JournalList::nothingWritten, ui_.Apercu, [this](const QString& line) {
        ui_.Apercu->showNothing(QStringLiteral("Aucun fichier LIF écrit par cette ligne :\n") +
                                line);
    });
    return area;
}

QWidget* MainWindow::buildBottom() {
    auto* bottom = new QWidget(centralWidget());
    ui_.StyleCamera = named(new QLabel(bottom), "StyleCamera");
    ui_.Heure = named(new QLabel(bottom), "Heure");
    ui_.fonctionauto = named(new QPushButton("&Marche", bottom), "fonctionauto");
    ui_.fonctionauto->setToolTip("Enclenche la Fonction Auto pour les *.cl et *.lif");
    ui_.EtatAuto = new AutoStateLine(bottom);
    ui_.cmdCancel = named(new QPushButton("&Sortir", bottom), "cmdCancel");
    ui_.cmdCancel->setToolTip("Fermeture du Programme");
    ui_.StarFormat = named(new QCheckBox("StartList pour Caméra Star", bottom), "StarFormat");

    // The style draws the box in a shade of the window colour, which on black would vanish.
    QPalette boxColours = ui_.StarFormat->palette();
    boxColours.setColor(QPalette::Window, QColor(170, 170, 170));
    ui_.StarFormat->setPalette(boxColours);
    ui_.credit = named(new QLabel("SibraTarvel — conversion TARVEL ↔ SIBRA", bottom), "credit");
    ui_.Statut = new StatusLine(bottom);

    auto* grid = new QGridLayout(bottom);
    grid->setContentsMargins(kPageLeft, 4, kPageLeft, 0);
    grid->addWidget(ui_.StyleCamera, 0, 0, 1, 2);
    grid->addWidget(ui_.Heure, 0, 2, Qt::AlignRight);
    grid->addWidget(ui_.JournalEchecs, 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The whole cell: a label given less than its cell's width wraps into
    // lines the row has no height for.
    grid->addWidget(ui_.EtatAuto, 1, 1);
    grid->addWidget(ui_.fonctionauto, 1, 2, Qt::AlignRight);
    auto* quitRow = new QHBoxLayout;
    quitRow->addWidget(ui_.cmdCancel);
    quitRow->addWidget(ui_.StarFormat);
    quitRow->addStretch();
    // The credit at the bottom right, on the quit row: a row less for small screens.
    quitRow->addWidget(ui_.credit, 0, Qt::AlignRight | Qt::AlignBottom);
    grid->addLayout(quitRow, 2, 0, 1, 3);
    grid->addWidget(ui_.Statut, 3, 0, 1, 3);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(1, 1);
    return bottom;
}

void MainWindow::connectControls() {
    connect(ui_.tbsOptions, &QTabBar::currentChanged, this, &MainWindow::onTabSelected);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated, this,
            &MainWindow::nextTab);
    connect(ui_.StarFormat, &QCheckBox::stateChanged, this, &MainWindow::cameraStyleStep);
    connect(ui_.cmdCancel, &QPushButton::clicked, this, &MainWindow::onQuit);
    connect(ui_.evtcsv, &QPushButton::clicked, this, &MainWindow::onEvtcsvClick);
    connect(ui_.cllif, &QPushButton::clicked, this, &MainWindow::onCllifClick);
    connect(ui_.fonctionauto, &QPushButton::clicked, this, &MainWindow::onFonctionautoClick);
    connect(ui_.Timer1, &QTimer::timeout, this, &MainWindow::onTick);
    connect(passSlices_, &QTimer::timeout, this, &MainWindow::onPassSlice);
    connect(pendingCount_, &QTimer::timeout, this, [this] {
        if (automaticMode_->countPending()) {
            showMode();
        }
        pendingCount_->setInterval(static_cast<int>(automaticMode_->pendingInterval().count()));
    });

    for (auto* chain : {evtChain_, csvChain_, clChain_, lifChain_}) {
        connect(chain, &PickerChain::driveNotReady, this, &MainWindow::onDriveNotReady);
        connect(chain, &PickerChain::driveUnreadable, this, &MainWindow::onFolderFailed);
        connect(chain, &PickerChain::folderUnreadable, this, &MainWindow::onFolderFailed);
    }
    // A click on an event file ends the automatic mode; one on a camera file names it.
    connect(evtChain_, &PickerChain::fileClicked, this, [this] {
        automaticMode_->stopForEventFile(meeting_.eventFile);
        showMode();
    });
    connect(clChain_, &PickerChain::fileClicked, this, [this](const QString& name) {
        meeting_.cameraName = name.toStdString();
        ui_.NomFic3->setText(name);
    });
    connect(lifChain_, &PickerChain::folderChanged, this, [this] {
        // A new result folder: every camera file is to be converted again, into it.
        ui_.Listlif->clear();
        automaticMode_->lifFolderChanged();
        showHandedOver();
        showMode();
    });
}

void MainWindow::startUp() {
    centre();
    placePages();
    ui_.Timer1->stop();
    const std::array<PickerChain*, 4> chains{evtChain_, csvChain_, clChain_, lifChain_};
    const auto loaded = settings_.load(
        [this, &chains](std::size_t field, const std::string& folder) {
            // Form2 comes into being only when the loading reaches its field.
            auto* chain = field == 5 ? form2()->chain() : chains[field - 1];
            return chain->restore(QString::fromStdString(folder));
        },
        [this](CameraStyle style) { setStarValue(style); });
    if (loaded) {
        setStatus(shown(*loaded));
    }
    cameraStyleStep();
    // The day so far, from the day's journal: a restart loses neither the lines nor the open
    // failures.
    const auto unread = dayJournal_.reload();
    ui_.Journal->showEntries(dayJournal_.entries());
    if (unread) {
        setStatus(shown(*unread));
    }
    showMode();
    // What a killed run left in the folders the window writes.
    form2();
    for (const std::string& folder :
         {meeting_.startlistFolder, meeting_.lifFolder, meeting_.backupFolder}) {
        if (const auto host = platform_.drives.toHost(folder)) {
            removeStaleTemporaries(*host, kStaleTemporaryAge);
        }
    }
}

void MainWindow::centre() {
    // As large as a meeting needs, within the screen less its task bar and
    // the window's frame, whatever the screen's size and scaling.
    const QRect screenArea = screen()->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    const QSize room = screenArea.size() - frame.expandedTo(kFrameAllowance);
    resize(kComfortable.boundedTo(room).expandedTo(minimumSizeHint()));
    const QSize whole = size() + frame.expandedTo(kFrameAllowance);
    move(screenArea.x() + (screenArea.width() - whole.width()) / 2,
         screenArea.y() + (screenArea.height() - whole.height()) / 2);
}

void MainWindow::placePages() {
    const int selected = ui_.tbsOptions->currentIndex();
    const int tabHeight = ui_.tbsOptions->sizeHint().height();
    const int width = ui_.tabArea->width() - 2 * kPageLeft;
    ui_.tbsOptions->setGeometry(kPageLeft, 0, width, tabHeight);
    for (int i = 0; i < static_cast<int>(ui_.picOptions.size()); ++i) {
        auto* page = ui_.picOptions[static_cast<std::size_t>(i)];
        const bool inUse = i == selected;
        page->setGeometry(inUse ? kPageLeft : kOutOfSight, tabHeight + 6, width,
                          ui_.tabArea->height() - tabHeight - 6);
        page->setEnabled(inUse);
        page->setVisible(inUse);
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // cmdCancel is the window's cancel button. Esc reaches the window only when
    // the control that has the keyboard leaves it, as a dialog's cancel button
    // does: an open drive list takes it to close itself.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui_.cmdCancel->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_.tabArea && event->type() == QEvent::Resize) {
        placePages();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::onTabSelected() {
    if (!ui_.MSSibra.isNull() && ui_.MSSibra->isVisible()) {
        ui_.MSSibra->close();
    }
    placePages();
}

void MainWindow::nextTab() {
    const int position = ui_.tbsOptions->currentIndex() + 1;
    ui_.tbsOptions->setCurrentIndex(position == ui_.tbsOptions->count() ? 0 : position);
}

void MainWindow::cameraStyleStep() {
    if (starValue() == CameraStyle::Star) {
        ui_.StyleCamera->setText(" StartList pour Caméra KVT STAR");
        setStarValue(CameraStyle::Star);
    } else {
        ui_.StyleCamera->setText("StartList pour Caméra Trelmora");
        setStarValue(CameraStyle::Trelmora);
    }
    const CameraStyle style = starValue();
    if (style != meeting_.cameraStyle) {
        meeting_.cameraStyle = style;
        // A file refused as the other camera's may be this camera's.
        automaticMode_->cameraStyleChanged();
        showMode();
    }
}

CameraStyle MainWindow::starValue() const {
    switch (ui_.StarFormat->checkState()) {
    case Qt::Checked:
        return CameraStyle::Star;
    case Qt::PartiallyChecked:
        return CameraStyle::Undecided;
    default:
        return CameraStyle::Trelmora;
    }
}

void MainWindow::setStarValue(CameraStyle style) {
    // Only code sets the grey state; the operator's clicks go between 0 and 1.
    ui_.StarFormat->setTristate(style == CameraStyle::Undecided);
    ui_.StarFormat->setCheckState(style == CameraStyle::Star        ? Qt::Checked
                                  : style == CameraStyle::Undecided ? Qt::PartiallyChecked
                                                                    : Qt::Unchecked);
}

void MainWindow::showVersion() {
    showVersionBox(this);
}

void MainWindow::showGuide() {
    if (const auto said = openGuide(platform_)) {
        setStatus(shown(*said));
    }
}

void MainWindow::showOptions() {
    auto* dialog = form2();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void MainWindow::onEvtcsvClick() {
    // A closed MSSibra is gone even while its deletion is still pending.
    if (ui_.MSSibra.isNull() || ui_.MSSibra->isHidden()) {
        ui_.MSSibra = new ExportWindow([this] { return runExport(); }, this);
        connect(ui_.MSSibra, &ExportWindow::closed, this, &MainWindow::onExportClosed);
    }
    ui_.MSSibra->show();
    ui_.MSSibra->raise();
    ui_.MSSibra->activateWindow();
}

std::optional<ExportOutcome> MainWindow::runExport() {
    form2(); // the backup folder is the dialog's, made again if it was closed
    auto report = exportStartlist(platform_.drives, {meeting_.eventFile, meeting_.startlistFolder,
                                                     meeting_.backupFolder, meeting_.cameraStyle});
    journalAndShow(meeting_.eventFile, report.mark, report.status);
    return std::move(report.outcome);
}

void MainWindow::onExportClosed() {
    // A window closed before its export says so; one that ran has said what it wrote.
    if (const auto* closed = qobject_cast<ExportWindow*>(sender())) {
        if (const auto said = closed->closedSaying()) {
            setStatus(shown(*said));
        }
    }
    repaint();
    show();
    raise();
    activateWindow();
}

void MainWindow::onCllifClick() {
    ConverClLif();
}

void MainWindow::ConverClLif() {
    showConversion(automaticMode_->convertByHand(), true);
    showMode();
}

void MainWindow::showConversion(const ConversionReport& report, bool tell) {
    // The work list lives inside the run; it is empty again when the run is over.
    ui_.List1->clear();
    // The camera lines of this run only: kept over a meeting day they would grow without end.
    ui_.List3->clear();
    for (const auto& line : report.linesRead) {
        ui_.List3->addItem(shown(line));
    }
    if (const auto listed = listedLifName(report, tell)) {
        ui_.Listlif->addItem(shown(*listed));
        // The new file takes its place in the list; the folder is not read again for it.
        if (report.written && report.lifFolder == meeting_.lifFolderText()) {
            ui_.Filelif->showFile(shown(*report.lifName));
        }
    }
    if (tell) {
        journalAndShow(meeting_.cameraFile, report.mark, report.status, report.result);
    }
}

void MainWindow::follow(PickerChain* chain, std::string MeetingState::*folder,
                        std::string MeetingState::*chosen) {
    const auto take = [this, chain, folder, chosen](const QString& text) {
        meeting_.*folder = chain->savedFolder().toStdString();
        if (chosen != nullptr) {
            meeting_.*chosen = text.toStdString();
        }
    };
    take(chain->label()->text());
    connect(chain, &PickerChain::chosen, this, take);
}

void MainWindow::onFonctionautoClick() {
    if (automaticMode_->running()) {
        automaticMode_->toggle();
        ui_.Filelif->refresh();
    } else {
        // The lists as the folders stand, the first camera file named, then the start's pass.
        ui_.Fichier2->refresh();
        ui_.Fichier->refresh();
        ui_.Fichier2->selectRow(0);
        automaticMode_->toggle();
        afterPass();
    }
    showMode();
}

void MainWindow::onTick() {
    automaticMode_->tick();
    afterPass();
    showMode();
}

void MainWindow::onPassSlice() {
    automaticMode_->continuePass();
    afterPass();
    showMode();
}

void MainWindow::afterPass() {
    if (automaticMode_->passUnderWay()) {
        // The window's events first, then the pass goes on.
        passSlices_->start();
        return;
    }
    passSlices_->stop();
    showHandedOver();
    // Each list is read again only when its folder changed: a folder of a
    // whole meeting costs nothing while the camera is silent.
    ui_.Fichier2->refreshIfChanged();
    ui_.Fichier->refreshIfChanged();
    ui_.Filelif->refreshIfChanged();
}

void MainWindow::showHandedOver() {
    // A merge of two sorted lists: only the names that came or went change rows.
    const auto& names = automaticMode_->handedOver();
    int row = 0;
    for (const auto& name : names) {
        const QString entry = shown(name);
        while (row < ui_.List2->count() &&
               lessIgnoringCase(ui_.List2->item(row)->text().toStdString(), name)) {
            delete ui_.List2->takeItem(row);
        }
        if (row < ui_.List2->count() && ui_.List2->item(row)->text() == entry) {
            ++row;
            continue;
        }
        ui_.List2->insertItem(row++, entry);
    }
    while (ui_.List2->count() > row) {
        delete ui_.List2->takeItem(row);
    }
}

void MainWindow::showMode() {
    const AutomaticMode& mode = *automaticMode_;
    if (!mode.running()) {
        ui_.Timer1->stop();
        passSlices_->stop();
    } else if (!ui_.Timer1->isActive()) {
        ui_.Timer1->start(static_cast<int>(mode.interval().count()));
    } else if (ui_.Timer1->interval() != mode.interval().count()) {
        ui_.Timer1->setInterval(static_cast<int>(mode.interval().count()));
    }
    if (mode.countsPending() && !pendingCount_->isActive()) {
        pendingCount_->start(static_cast<int>(mode.pendingInterval().count()));
    } else if (!mode.countsPending()) {
        pendingCount_->stop();
    }
    ui_.fonctionauto->setText(shown(mode.buttonCaption()));
    ui_.Heure->setText(shown(mode.clock()));
    ui_.EtatAuto->show(mode.stateLine());
    setWindowTitle(shown(mode.windowTitle()));
    // A stop the operator did not ask for: the task bar flashes until the window is looked at.
    if (mode.stoppedUnasked() && !alerted_) {
        QApplication::alert(this);
    }
    alerted_ = mode.stoppedUnasked();
}

bool MainWindow::leaveAllowed() {
    if (!automaticMode_->asksBeforeQuit()) {
        return true;
    }
    QMessageBox question(QMessageBox::Question, windowTitle(), kQuitWhileRunning,
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setObjectName("QuitterPendantModeAuto");
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

void MainWindow::journalAndShow(const std::string& fileRead, std::optional<JournalMark> mark,
                                const std::string& status,
                                const std::optional<WrittenResult>& result) {
    // A click with no file chosen read nothing: the status line alone says so.
    if (!mark) {
        setStatus(shown(status));
        return;
    }
    const auto unjournaled = dayJournal_.record(fileRead, *mark, status, result);
    ui_.Journal->showEntries(dayJournal_.entries());
    setStatus(shown(unjournaled ? status + ' ' + *unjournaled : status));
}

void MainWindow::onQuit() {
    if (!leaveAllowed()) {
        return;
    }
    automaticMode_->stopAtEnd();
    showMode();
    form2(); // the backup folder is the dialog's, made again if it was closed
    const auto refused = settings_.saveAtQuit();
    if (!refused) {
        endProgram();
        return;
    }
    setStatus(shown(*refused));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing always ends the program: an operator must always be able to leave.
    if (!ended_ && !leaveAllowed()) {
        event->ignore();
        return;
    }
    if (!ended_) {
        automaticMode_->stopAtEnd();
        form2();
        if (const auto refused = settings_.saveAtClose()) {
            setStatus(shown(*refused));
            qWarning("%s", refused->c_str());
        }
    }
    event->accept();
    if (!ended_) {
        ended_ = true;
        emit ended();
    }
}

void MainWindow::endProgram() {
    ended_ = true;
    ui_.Timer1->stop();
    close();
    emit ended();
}

void MainWindow::onDriveNotReady(const QString& drive) {
    setStatus(
        QStringLiteral("Le lecteur %1 n'est pas prêt : la liste garde son lecteur.").arg(drive));
}

void MainWindow::onFolderFailed(const QString& path) {
    setStatus(QStringLiteral("Le dossier %1 ne peut pas être ouvert.").arg(quoted(path)));
}

void MainWindow::setStatus(const QString& message) {
    ui_.Statut->say(message);
}

} // namespace sibratarvel
