#include "windows/main_window.h"

#include "app/guide.h"
#include "app/window_texts.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>

namespace sibratarvel {

namespace {

// The page not in use, far out of sight (20000 twips, 15 to the pixel).
constexpr int kOutOfSight = -20000 / 15;

// The window's size when the screen has room for it, and what its frame
// takes before the window manager says (a title bar, borders).
constexpr QSize kComfortable(1200, 760);
constexpr QSize kFrameAllowance(16, 40);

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
    ui_.build(this, session_.platform().drives, startFolder_);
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

void MainWindow::connectControls() {
    // What the chains show now is the meeting's state; from now on they write it.
    follow(ui_.evtChain, Chain::events);
    follow(ui_.csvChain, Chain::startlist);
    follow(ui_.clChain, Chain::camera);
    follow(ui_.lifChain, Chain::lif);
    ui_.tabArea->installEventFilter(this);
    connect(ui_.mnu_Options, &QAction::triggered, this, &MainWindow::showOptions);
    connect(ui_.mnu_Version, &QAction::triggered, this, &MainWindow::showVersion);
    connect(ui_.mnu_Aide, &QAction::triggered, this, &MainWindow::showGuide);
    connect(ui_.Journal, &JournalList::lineOpened, this,
            [this](int row) { draw(session_.openJournalLine(static_cast<std::size_t>(row))); });
    connect(ui_.Apercu, &ResultPreview::backToLatestAsked, this,
            [this] { draw(session_.backToLatest()); });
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
    connect(ui_.following, &QTimer::timeout, this, [this] { draw(session_.follow()); });
    connect(ui_.Timer1, &QTimer::timeout, this, [this] { draw(session_.tick()); });
    connect(ui_.passSlices, &QTimer::timeout, this, [this] { draw(session_.continuePass()); });
    connect(ui_.pendingCount, &QTimer::timeout, this, [this] {
        draw(session_.countPending());
        ui_.pendingCount->setInterval(static_cast<int>(session_.mode().pendingInterval().count()));
    });

    for (auto* chain : {ui_.evtChain, ui_.csvChain, ui_.clChain, ui_.lifChain}) {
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
    connect(ui_.evtChain, &PickerChain::fileClicked, this,
            [this] { draw(session_.eventFileChosen()); });
    connect(ui_.clChain, &PickerChain::fileClicked, this,
            [this](const QString& name) { draw(session_.cameraFileChosen(name.toStdString())); });
}

void MainWindow::startUp() {
    centre();
    placePages();
    ui_.Timer1->stop();
    const std::array<PickerChain*, 4> chains{ui_.evtChain, ui_.csvChain, ui_.clChain, ui_.lifChain};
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
        return ui_.evtChain;
    case Chain::startlist:
        return ui_.csvChain;
    case Chain::camera:
        return ui_.clChain;
    case Chain::lif:
        return ui_.lifChain;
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
        ui_.passSlices->stop();
        ui_.pendingCount->stop();
        ui_.following->stop();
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
    // Emptied at once (a new LIF folder), not a meeting's rows one by one.
    if (session_.mode().handedOver().empty()) {
        ui_.List2->clear();
        return;
    }
    applyEdits(ui_.List2, session_.handedOverEdits());
}

void MainWindow::showMode() {
    const AutomaticMode& mode = session_.mode();
    if (!mode.running()) {
        ui_.Timer1->stop();
        ui_.passSlices->stop();
    } else if (!ui_.Timer1->isActive()) {
        ui_.Timer1->start(static_cast<int>(mode.interval().count()));
    } else if (ui_.Timer1->interval() != mode.interval().count()) {
        ui_.Timer1->setInterval(static_cast<int>(mode.interval().count()));
    }
    if (mode.passUnderWay()) {
        // The window's events first, then the pass goes on.
        ui_.passSlices->start();
    } else {
        ui_.passSlices->stop();
    }
    if (mode.countsPending() && !ui_.pendingCount->isActive()) {
        ui_.pendingCount->start(static_cast<int>(mode.pendingInterval().count()));
    } else if (!mode.countsPending()) {
        ui_.pendingCount->stop();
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
        ui_.following->start(static_cast<int>(every->count()));
    } else {
        ui_.following->stop();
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
