#include "windows/main_window.h"

#include "app/guide.h"
#include "app/window_texts.h"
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
#include <QSignalBlocker>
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

// The style draws a check box's box in a shade of the window colour, which on
// black would vanish.
void showBox(QCheckBox* box) {
    QPalette colours = box->palette();
    colours.setColor(QPalette::Window, QColor(170, 170, 170));
    box->setPalette(colours);
}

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

MainWindow::MainWindow(Platform platform, std::chrono::milliseconds slice, QWidget* parent)
    : QMainWindow(parent), session_(std::move(platform), slice),
      startFolder_(QString::fromStdString(sibratarvel::startFolder(session_.platform()))) {
    setObjectName("frmOptions");
    setWindowTitle(shown(caption("frmOptions")));
    applyWindowColours(this);
    buildMenu();
    buildControls();
    connectControls();
    startUp();
}

MainWindow::~MainWindow() {
    // The dialog goes first, while the session it tells of its end is still there.
    delete form2_;
}

OptionsDialog* MainWindow::form2() {
    if (form2_.isNull()) {
        form2_ = new OptionsDialog(
            session_.platform(),
            [this] {
                auto values = settingsValues(session_.meeting());
                values.folders[4].clear();
                return values;
            },
            this);
        connect(form2_, &OptionsDialog::status, this,
                [this](const QString& message) { draw(session_.say(message.toStdString())); });
        session_.optionsMade();
        // Its close box ends it: the next reader of the backup folder makes it again.
        connect(form2_, &QObject::destroyed, this, [this] { session_.optionsClosed(); });
        // A dialog made again shows its own folder, which the conversions then read.
        follow(form2_->chain(), Chain::backup);
    }
    return form2_;
}

void MainWindow::buildMenu() {
    ui_.mnu_Fichier = named(menuBar()->addMenu(shown(caption("mnu_Fichier"))), "mnu_Fichier");
    ui_.mnu_Options =
        named(ui_.mnu_Fichier->addAction(shown(caption("mnu_Options"))), "mnu_Options");
    ui_.mnu_Version =
        named(ui_.mnu_Fichier->addAction(shown(caption("mnu_Version"))), "mnu_Version");
    connect(ui_.mnu_Options, &QAction::triggered, this, &MainWindow::showOptions);
    ui_.mnu_Aide = named(ui_.mnu_Fichier->addAction(shown(caption("mnu_Aide"))), "mnu_Aide");
    ui_.mnu_Aide->setShortcut(QKeySequence(Qt::Key_F1));
    connect(ui_.mnu_Version, &QAction::triggered, this, &MainWindow::showVersion);
    connect(ui_.mnu_Aide, &QAction::triggered, this, &MainWindow::showGuide);
}

void MainWindow::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);

    ui_.tabArea = new QWidget(central);
    ui_.tbsOptions = named(new QTabBar(ui_.tabArea), "tbsOptions");
    ui_.tbsOptions->addTab(shown(std::string(kTabCaptions[0])));
    ui_.tbsOptions->setTabToolTip(0, shown(std::string(kTabTips[0])));
    ui_.tbsOptions->addTab(shown(std::string(kTabCaptions[1])));
    ui_.tbsOptions->setTabToolTip(1, shown(std::string(kTabTips[1])));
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
    follow(evtChain_, Chain::events);
    follow(csvChain_, Chain::startlist);
    follow(clChain_, Chain::camera);
    follow(lifChain_, Chain::lif);

    ui_.Timer1 = named(new QTimer(this), "Timer1");
    ui_.Timer1->setInterval(4000);
    pendingCount_ = named(new QTimer(this), "pendingCount");
    passSlices_ = named(new QTimer(this), "passSlices");
    passSlices_->setSingleShot(true);
    passSlices_->setInterval(0);
    following_ = named(new QTimer(this), "suiviEvt");
}

QWidget* MainWindow::buildTarvelPage() {
    auto* page = named(new QWidget(ui_.tabArea), "picOptions(0)");
    const auto& drives = session_.platform().drives;

    ui_.fraSample1 = named(new QGroupBox(shown(caption("fraSample1")), page), "fraSample1");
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
    ui_.Repertoire->setToolTip(shown(tip("Repertoire")));
    ui_.Fichier = evtChain_->files();
    ui_.Fichier->setToolTip(shown(tip("Fichier")));
    ui_.NomFic = evtChain_->label();
    evtChain_->fillFrame();

    ui_.Frame1 = named(new QGroupBox(shown(caption("Frame1")), page), "Frame1");
    csvChain_ =
        new PickerChain(drives, startFolder_,
                        {.drive = "Drivecsv", .folder = "Dircsv", .label = "Fcsv"}, ui_.Frame1);
    ui_.Drivecsv = csvChain_->drive();
    ui_.Dircsv = csvChain_->folder();
    ui_.Fcsv = csvChain_->label();
    csvChain_->fillFrame();

    ui_.evtcsv = named(new QPushButton(shown(caption("evtcsv")), page), "evtcsv");
    ui_.SuiviEvt = named(new QCheckBox(shown(caption("SuiviEvt")), page), "SuiviEvt");
    ui_.SuiviEvt->setToolTip(shown(tip("SuiviEvt")));
    showBox(ui_.SuiviEvt);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ui_.fraSample1, 3);
    layout->addWidget(ui_.Frame1, 2);
    auto* exportRow = new QHBoxLayout;
    exportRow->addWidget(ui_.SuiviEvt);
    exportRow->addStretch(1);
    exportRow->addWidget(ui_.evtcsv);
    exportRow->addStretch(1);
    layout->addLayout(exportRow);
    return page;
}

QWidget* MainWindow::buildSibraPage() {
    auto* page = named(new QWidget(ui_.tabArea), "picOptions(1)");
    const auto& drives = session_.platform().drives;

    ui_.fraSample2 = named(new QGroupBox(shown(caption("fraSample2")), page), "fraSample2");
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
    ui_.Repertoire2->setToolTip(shown(tip("Repertoire2")));
    ui_.Fichier2 = clChain_->files();
    ui_.Fichier2->setToolTip(shown(tip("Fichier2")));
    ui_.NomFic2 = clChain_->label();
    clChain_->fillFrame();

    ui_.Frame2 = named(new QGroupBox(shown(caption("Frame2")), page), "Frame2");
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
    ui_.Filelif->setToolTip(shown(tip("Filelif")));
    ui_.Flif = lifChain_->label();
    ui_.Listlif = named(new QListWidget(ui_.Frame2), "Listlif");
    ui_.Listlif->setUniformItemSizes(true);
    ui_.Listlif->hide();
    lifChain_->fillFrame();

    ui_.cllif = named(new QPushButton(shown(caption("cllif")), page), "cllif");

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
    ui_.Apercu = new ResultPreview(area);
    area->addWidget(ui_.Journal);
    area->addWidget(ui_.Apercu);
    // The preview keeps the room of a whole race; the journal takes the rest.
    area->setStretchFactor(0, 1);
    area->setContentsMargins(0, 0, kPageLeft, 0);
    connect(ui_.Journal, &JournalList::lineOpened, this,
            [this](int row) { draw(session_.openJournalLine(static_cast<std::size_t>(row))); });
    connect(ui_.Apercu, &ResultPreview::backToLatestAsked, this,
            [this] { draw(session_.backToLatest()); });
    return area;
}

QWidget* MainWindow::buildBottom() {
    auto* bottom = new QWidget(centralWidget());
    ui_.StyleCamera = named(new QLabel(bottom), "StyleCamera");
    ui_.Heure = named(new QLabel(bottom), "Heure");
    ui_.fonctionauto =
        named(new QPushButton(shown(caption("fonctionauto")), bottom), "fonctionauto");
    ui_.fonctionauto->setToolTip(shown(tip("fonctionauto")));
    ui_.EtatAuto = new AutoStateLine(bottom);
    ui_.cmdCancel = named(new QPushButton(shown(caption("cmdCancel")), bottom), "cmdCancel");
    ui_.cmdCancel->setToolTip(shown(tip("cmdCancel")));
    ui_.StarFormat = named(new QCheckBox(shown(caption("StarFormat")), bottom), "StarFormat");

    showBox(ui_.StarFormat);
    ui_.credit = named(new QLabel(shown(caption("credit")), bottom), "credit");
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
    connect(ui_.StarFormat, &QCheckBox::stateChanged, this, [this] {
        draw(session_.cameraStyleChosen(ui_.StarFormat->checkState() == Qt::Checked));
    });
    connect(ui_.cmdCancel, &QPushButton::clicked, this, &MainWindow::onQuit);
    connect(ui_.evtcsv, &QPushButton::clicked, this, &MainWindow::onEvtcsvClick);
    connect(ui_.cllif, &QPushButton::clicked, this, &MainWindow::ConverClLif);
    connect(ui_.fonctionauto, &QPushButton::clicked, this, [this] { draw(session_.toggleMode()); });
    connect(ui_.SuiviEvt, &QCheckBox::toggled, this,
            [this](bool on) { draw(session_.followEventFile(on)); });
    connect(following_, &QTimer::timeout, this, [this] { draw(session_.follow()); });
    connect(ui_.Timer1, &QTimer::timeout, this, [this] { draw(session_.tick()); });
    connect(passSlices_, &QTimer::timeout, this, [this] { draw(session_.continuePass()); });
    connect(pendingCount_, &QTimer::timeout, this, [this] {
        draw(session_.countPending());
        pendingCount_->setInterval(static_cast<int>(session_.mode().pendingInterval().count()));
    });

    for (auto* chain : {evtChain_, csvChain_, clChain_, lifChain_}) {
        connect(chain, &PickerChain::driveNotReady, this, [this](const QString& drive) {
            draw(session_.driveNotReady(drive.toStdString()));
        });
        for (auto failed : {&PickerChain::driveUnreadable, &PickerChain::folderUnreadable}) {
            connect(chain, failed, this, [this](const QString& path) {
                draw(session_.folderUnopened(path.toStdString()));
            });
        }
    }
    // A click on an event file ends the automatic mode; one on a camera file names it.
    connect(evtChain_, &PickerChain::fileClicked, this,
            [this] { draw(session_.eventFileChosen()); });
    connect(clChain_, &PickerChain::fileClicked, this,
            [this](const QString& name) { draw(session_.cameraFileChosen(name.toStdString())); });
}

void MainWindow::startUp() {
    centre();
    placePages();
    ui_.Timer1->stop();
    const std::array<PickerChain*, 4> chains{evtChain_, csvChain_, clChain_, lifChain_};
    draw(session_.start([this, &chains](std::size_t field, const std::string& folder) {
        // Form2 comes into being only when the loading reaches its field.
        auto* chain = field == 5 ? form2()->chain() : chains[field - 1];
        return chain->restore(QString::fromStdString(folder));
    }));
    form2();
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

void MainWindow::showVersion() {
    showVersionBox(this);
}

void MainWindow::showGuide() {
    if (const auto said = openGuide(session_.platform())) {
        draw(session_.say(*said));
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
        ui_.MSSibra = new ExportWindow(
            [this] {
                std::optional<ExportOutcome> outcome;
                draw(session_.exportStartlist(outcome));
                return outcome;
            },
            this);
        connect(ui_.MSSibra, &ExportWindow::closed, this, &MainWindow::onExportClosed);
    }
    ui_.MSSibra->show();
    ui_.MSSibra->raise();
    ui_.MSSibra->activateWindow();
}

void MainWindow::onExportClosed() {
    // A window closed before its export says so; one that ran has said what it wrote.
    if (const auto* closed = qobject_cast<ExportWindow*>(sender())) {
        if (const auto said = closed->closedSaying()) {
            draw(session_.say(*said));
        }
    }
    repaint();
    show();
    raise();
    activateWindow();
}

void MainWindow::ConverClLif() {
    draw(session_.convertByHand());
}

void MainWindow::follow(PickerChain* picker, Chain chain) {
    const auto take = [this, picker, chain](const QString& text) {
        return session_.folderShown(chain, picker->savedFolder().toStdString(), text.toStdString());
    };
    take(picker->label()->text()); // drawn by the start-up
    connect(picker, &PickerChain::chosen, this,
            [this, take](const QString& text) { draw(take(text)); });
}

PickerChain* MainWindow::pickerOf(Chain chain) {
    switch (chain) {
    case Chain::events:
        return evtChain_;
    case Chain::startlist:
        return csvChain_;
    case Chain::camera:
        return clChain_;
    case Chain::lif:
        return lifChain_;
    case Chain::backup:
        break;
    }
    return form2()->chain();
}

void MainWindow::showWantedFolders() {
    for (const Chain chain : kChains) {
        PickerChain* picker = pickerOf(chain);
        const auto wanted = session_.wantedFolder(chain);
        // A folder back is shown by its picker, which then awaits it no more.
        if (wanted && wanted->there && !picker->restore(QString::fromStdString(wanted->folder))) {
            continue;
        }
        picker->showWanted(wanted ? std::optional(shown(wanted->label)) : std::nullopt);
    }
}

void MainWindow::draw(Changes changes) {
    const MeetingState& meeting = session_.meeting();
    if (changes.has(Change::options)) {
        form2(); // made again on the working folder, which the conversions then read
    }
    if (changes.has(Change::wantedFolders)) {
        showWantedFolders();
    }
    if (changes.has(Change::cameraStyle)) {
        const QSignalBlocker quiet(ui_.StarFormat);
        ui_.StarFormat->setTristate(false);
        ui_.StarFormat->setCheckState(session_.cameraStyle() == CameraStyle::Star ? Qt::Checked
                                                                                  : Qt::Unchecked);
        ui_.StyleCamera->setText(shown(session_.styleCaption()));
    }
    if (changes.has(Change::cameraLines)) {
        // The work list lives inside the run; it is empty again when the run is over.
        ui_.List1->clear();
        ui_.List3->clear();
        for (const auto& line : session_.cameraLines()) {
            ui_.List3->addItem(shown(line));
        }
    }
    if (changes.has(Change::cameraFile)) {
        // The labels show the file in hand, which the manual button would convert again.
        ui_.NomFic2->setText(shown(meeting.cameraFile));
        ui_.NomFic3->setText(shown(meeting.cameraName));
    }
    if (changes.has(Change::lifNames)) {
        showLifNames();
    }
    if (changes.has(Change::lifFileAdded)) {
        for (const auto& name : session_.lifFilesAdded()) {
            ui_.Filelif->showFile(shown(name));
        }
    }
    if (changes.has(Change::journal)) {
        ui_.Journal->showEntries(session_.journal(), shown(session_.failuresText()));
    }
    if (changes.has(Change::preview)) {
        ui_.Apercu->show(session_.preview());
    }
    if (changes.has(Change::rereadLists)) {
        // The lists as the folders stand, the first camera file named.
        ui_.Fichier2->refresh();
        ui_.Fichier->refresh();
        ui_.Fichier2->selectRow(0);
    }
    if (changes.has(Change::handedOver)) {
        showHandedOver();
    }
    if (changes.has(Change::fileLists)) {
        // Each list is read again only when its folder changed: a folder of a
        // whole meeting costs nothing while the camera is silent.
        ui_.Fichier2->refreshIfChanged();
        ui_.Fichier->refreshIfChanged();
        ui_.Filelif->refreshIfChanged();
    }
    if (changes.has(Change::following)) {
        showFollowing();
    }
    if (changes.has(Change::status)) {
        ui_.Statut->say(shown(session_.status()));
    }
    if (changes.has(Change::mode)) {
        showMode();
    }
    if (changes.has(Change::ended)) {
        ui_.Timer1->stop();
        passSlices_->stop();
        pendingCount_->stop();
        following_->stop();
        close();
        emit ended();
    }
}

void MainWindow::showLifNames() {
    const auto& names = session_.lifNames();
    if (static_cast<std::size_t>(ui_.Listlif->count()) > names.size()) {
        ui_.Listlif->clear();
    }
    for (auto n = static_cast<std::size_t>(ui_.Listlif->count()); n < names.size(); ++n) {
        ui_.Listlif->addItem(shown(names[n]));
    }
}

void MainWindow::showHandedOver() {
    // A merge of two sorted lists: only the names that came or went change rows.
    const auto& names = session_.mode().handedOver();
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
    const AutomaticMode& mode = session_.mode();
    if (!mode.running()) {
        ui_.Timer1->stop();
        passSlices_->stop();
    } else if (!ui_.Timer1->isActive()) {
        ui_.Timer1->start(static_cast<int>(mode.interval().count()));
    } else if (ui_.Timer1->interval() != mode.interval().count()) {
        ui_.Timer1->setInterval(static_cast<int>(mode.interval().count()));
    }
    if (mode.passUnderWay()) {
        // The window's events first, then the pass goes on.
        passSlices_->start();
    } else {
        passSlices_->stop();
    }
    if (mode.countsPending() && !pendingCount_->isActive()) {
        pendingCount_->start(static_cast<int>(mode.pendingInterval().count()));
    } else if (!mode.countsPending()) {
        pendingCount_->stop();
    }
    ui_.fonctionauto->setText(shown(mode.buttonCaption()));
    ui_.Heure->setText(shown(mode.clock()));
    ui_.EtatAuto->show(session_.stateLine());
    setWindowTitle(shown(mode.windowTitle()));
    askAttention();
}

void MainWindow::askAttention() {
    // Marked urgent (_NET_WM_STATE_DEMANDS_ATTENTION) until the window is
    // activated; a window still active is not marked.
    if (session_.wantsAttention() && !isActiveWindow()) {
        QApplication::alert(this);
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        askAttention(); // the operator leaves the window while the stop stands
    }
}

void MainWindow::showFollowing() {
    const QSignalBlocker quiet(ui_.SuiviEvt);
    ui_.SuiviEvt->setChecked(session_.followsEventFile());
    if (const auto every = session_.followInterval()) {
        // The file followed is the one the export button would take.
        ui_.NomFic->setText(shown(session_.meeting().eventFile));
        following_->start(static_cast<int>(every->count()));
    } else {
        following_->stop();
    }
}

bool MainWindow::leaveAllowed() {
    if (!session_.asksBeforeQuit()) {
        return true;
    }
    QMessageBox question(QMessageBox::Question, windowTitle(), kQuitWhileRunning,
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setObjectName("QuitterPendantModeAuto");
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

void MainWindow::onQuit() {
    if (leaveAllowed()) {
        draw(session_.quit());
    }
}

void MainWindow::endSession() {
    if (!session_.ended()) {
        draw(session_.close());
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing always ends the program: an operator must always be able to leave.
    if (!session_.ended() && !leaveAllowed()) {
        event->ignore();
        return;
    }
    if (!session_.ended()) {
        const Changes changes = session_.close();
        if (!session_.status().empty() && changes.has(Change::status)) {
            qWarning("%s", session_.status().c_str());
        }
        event->accept();
        draw(changes);
        return;
    }
    event->accept();
}

} // namespace sibratarvel
