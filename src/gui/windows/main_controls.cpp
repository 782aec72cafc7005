/*
 * Makes the main window's controls and lays them out, leaving their signals to the window. build
 * goes through the menu, the tab bar with its two pages, the journal with the preview, the bottom
 * rows, and last the timers, none of which it starts. The controls are kept in plain pointers that
 * hold no value before build has run, so connecting or drawing must come after it. Later steps use
 * what earlier ones stored: the pages are children of tabArea, and the bottom rows place a label
 * made with the journal.
 */
#include "windows/main_controls.h"

#include "app/window_texts.h"
#include "widgets/auto_state_line.h"
#include "widgets/journal_list.h"
#include "widgets/pickers/file_list.h"
#include "widgets/pickers/folder_list.h"
#include "widgets/pickers/picker_chain.h"
#include "widgets/result_preview.h"
#include "widgets/status_line.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace sibratarvel {

namespace {

// The style draws a check box's box in a shade of the window colour, which on
// black would vanish.
void showBox(QCheckBox* box) {
    // Works on a copy of the palette and changes the Window role alone, so the caption keeps its
    // text colour.
    QPalette colours = box->palette();
    colours.setColor(QPalette::Window, QColor(170, 170, 170));
    box->setPalette(colours);
}

// Gives the object back with its own type, so that a control is made, named and stored in one
// expression.
template <typename Object> Object* named(Object* object, const char* name) {
    object->setObjectName(name);
    return object;
}

// The shared texts are std::string, which Qt reads here as UTF-8; accents depend on it.
QString shown(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

void MainControls::buildMenu(QMainWindow* window) {
    mnu_Fichier = named(window->menuBar()->addMenu(shown(caption("mnu_Fichier"))), "mnu_Fichier");
    mnu_Options = named(mnu_Fichier->addAction(shown(caption("mnu_Options"))), "mnu_Options");
    mnu_Version = named(mnu_Fichier->addAction(shown(caption("mnu_Version"))), "mnu_Version");
    mnu_Aide = named(mnu_Fichier->addAction(shown(caption("mnu_Aide"))), "mnu_Aide");
    // The shortcut belongs to the action, so F1 opens the guide without the menu being opened.
    mnu_Aide->setShortcut(QKeySequence(Qt::Key_F1));
}

void MainControls::build(QMainWindow* window, const DriveMap& drives, const QString& startFolder) {
    buildMenu(window);
    auto* central = new QWidget(window);
    window->setCentralWidget(central);

    // tabArea gets no layout: the window's placePages sets the geometry of the bar and of both
    // pages, again at each resize of this area. A layout here would work against it.
    tabArea = new QWidget(central);
    tbsOptions = named(new QTabBar(tabArea), "tbsOptions");
    tbsOptions->addTab(shown(std::string(kTabCaptions[0])));
    tbsOptions->setTabToolTip(0, shown(std::string(kTabTips[0])));
    tbsOptions->addTab(shown(std::string(kTabCaptions[1])));
    tbsOptions->setTabToolTip(1, shown(std::string(kTabTips[1])));
    tbsOptions->setExpanding(false);
    // Both tabs whole: behind scroll arrows the other page could not be seen.
    tbsOptions->setUsesScrollButtons(false);
    // The order must match the tabs, as placePages takes the current tab's index for the page's: 0
    // is the Tarvel page, 1 the Sibra page.
    picOptions = {buildTarvelPage(drives, startFolder), buildSibraPage(drives, startFolder)};
    // As small as the pages can be, so that the window fits a small or
    // much scaled screen, yet wide enough for both tabs; the lists grow when
    // there is room.
    QSize pages(tbsOptions->sizeHint().width(), 0);
    for (auto* page : picOptions) {
        pages = pages.expandedTo(page->minimumSizeHint());
    }
    // With no layout, nothing else would hold the area to this size. For pages of at least 300 by
    // 400 and a bar 200 wide and 30 high, the minimum is 328 by 442; placePages then gives a page
    // 300 by 406, taking both side margins and 6 pixels under the bar.
    tabArea->setMinimumSize(pages.width() + 2 * kPageLeft,
                            pages.height() + tbsOptions->sizeHint().height() + 12);
    tabArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    List1 = named(new QListWidget(central), "List1");
    List2 = named(new QListWidget(central), "List2");
    List3 = named(new QListWidget(central), "List3");
    NomFic3 = named(new QLabel(central), "NomFic3");
    // These four are in no layout: shown, they would lie over the other controls in the corner of
    // the central widget. They still hold the lines and the name the window writes to them.
    for (QWidget* unseen : std::initializer_list<QWidget*>{List1, List2, List3, NomFic3}) {
        unseen->hide();
    }
    // Lines of one height: a list laid out again measures one line, not each
    // of a day's thousands, even unseen.
    for (auto* lines : {List1, List2, List3}) {
        lines->setUniformItemSizes(true);
    }

    // The room a larger window gives goes mostly to the journal and the
    // preview beside the pages.
    auto* sides = named(new QSplitter(Qt::Horizontal, central), "pagesEtJournal");
    sides->setChildrenCollapsible(false);
    sides->addWidget(tabArea);
    sides->addWidget(buildJournal(central));
    // A third of the room to the pages, so that folder and file names show whole.
    sides->setStretchFactor(0, 1);
    sides->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 2, 0, 4);
    layout->setSpacing(2);
    // The stretch gives all extra height to the splitter; the bottom rows keep their own.
    layout->addWidget(sides, 1);
    // Must come after buildJournal, which makes the JournalEchecs label that buildBottom puts in
    // its grid.
    layout->addWidget(buildBottom(central));

    Timer1 = named(new QTimer(window), "Timer1");
    // Stands only until the window starts the timer, since showMode passes the mode's own
    // interval.
    Timer1->setInterval(4000);
    pendingCount = named(new QTimer(window), "pendingCount");
    passSlices = named(new QTimer(window), "passSlices");
    // Fires once per start, so a pass goes on only if showMode starts it again after a slice. The
    // zero interval lets the waiting events through first.
    passSlices->setSingleShot(true);
    passSlices->setInterval(0);
    // The object name differs from the check box's, SuiviEvt, only in its first letter's case,
    // which a search by name does tell apart.
    following = named(new QTimer(window), "suiviEvt");
}

QWidget* MainControls::buildTarvelPage(const DriveMap& drives, const QString& startFolder) {
    auto* page = named(new QWidget(tabArea), "picOptions(0)");

    fraSample1 = named(new QGroupBox(shown(caption("fraSample1")), page), "fraSample1");
    // The chain makes the pickers under the object names given here; the lines below only copy its
    // pointers, so that the window can reach them directly.
    evtChain = new PickerChain(drives, startFolder,
                               {.kind = chainPicker(Chain::events),
                                .drive = "Unite",
                                .folder = "Repertoire",
                                .label = "NomFic",
                                .files = "Fichier",
                                .rereadFiles = true},
                               fraSample1);
    Unite = evtChain->drive();
    Repertoire = evtChain->folder();
    Repertoire->setToolTip(shown(tip("Repertoire")));
    Fichier = evtChain->files();
    Fichier->setToolTip(shown(tip("Fichier")));
    NomFic = evtChain->label();
    evtChain->fillFrame();

    Frame1 = named(new QGroupBox(shown(caption("Frame1")), page), "Frame1");
    // A folder is all that is chosen here: no name is given for a file list, and none is taken
    // from the chain.
    csvChain = new PickerChain(drives, startFolder,
                               {.kind = chainPicker(Chain::startlist),
                                .drive = "Drivecsv",
                                .folder = "Dircsv",
                                .label = "Fcsv"},
                               Frame1);
    Drivecsv = csvChain->drive();
    Dircsv = csvChain->folder();
    Fcsv = csvChain->label();
    csvChain->fillFrame();

    evtcsv = named(new QPushButton(shown(caption("evtcsv")), page), "evtcsv");
    SuiviEvt = named(new QCheckBox(shown(caption("SuiviEvt")), page), "SuiviEvt");
    SuiviEvt->setToolTip(shown(tip("SuiviEvt")));
    showBox(SuiviEvt);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Shared 3 to 2, as only the upper frame has a file list: of 500 pixels, about 300 go to it
    // and 200 to Frame1, if their minimum heights allow.
    layout->addWidget(fraSample1, 3);
    layout->addWidget(Frame1, 2);
    auto* exportRow = new QHBoxLayout;
    exportRow->addWidget(SuiviEvt);
    // With the equal stretch after evtcsv, this centres the button in the room right of the check
    // box, not in the whole page.
    exportRow->addStretch(1);
    exportRow->addWidget(evtcsv);
    exportRow->addStretch(1);
    layout->addLayout(exportRow);
    return page;
}

QWidget* MainControls::buildSibraPage(const DriveMap& drives, const QString& startFolder) {
    auto* page = named(new QWidget(tabArea), "picOptions(1)");

    fraSample2 = named(new QGroupBox(shown(caption("fraSample2")), page), "fraSample2");
    // Of the four chains made here, this one alone asks for the reportedDrive way of restoring;
    // the others keep the default.
    clChain = new PickerChain(drives, startFolder,
                              {.kind = chainPicker(Chain::camera),
                               .drive = "Unite2",
                               .folder = "Repertoire2",
                               .label = "NomFic2",
                               .files = "Fichier2",
                               .rereadFiles = true,
                               .restore = PickerChain::Restore::reportedDrive},
                              fraSample2);
    Unite2 = clChain->drive();
    Repertoire2 = clChain->folder();
    Repertoire2->setToolTip(shown(tip("Repertoire2")));
    Fichier2 = clChain->files();
    Fichier2->setToolTip(shown(tip("Fichier2")));
    NomFic2 = clChain->label();
    clChain->fillFrame();

    Frame2 = named(new QGroupBox(shown(caption("Frame2")), page), "Frame2");
    lifChain = new PickerChain(drives, startFolder,
                               {.kind = chainPicker(Chain::lif),
                                .drive = "Drivelif",
                                .folder = "Dirlif",
                                .label = "Flif",
                                .files = "Filelif"},
                               Frame2);
    Drivelif = lifChain->drive();
    Dirlif = lifChain->folder();
    Filelif = lifChain->files();
    Filelif->setToolTip(shown(tip("Filelif")));
    Flif = lifChain->label();
    // Kept unseen in the frame: showLifNames appends to it only the names beyond its present
    // count, and empties it first when there are fewer names than rows.
    Listlif = named(new QListWidget(Frame2), "Listlif");
    Listlif->setUniformItemSizes(true);
    Listlif->hide();
    lifChain->fillFrame();

    cllif = named(new QPushButton(shown(caption("cllif")), page), "cllif");

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fraSample2, 1);
    layout->addWidget(Frame2, 1);
    layout->addWidget(cllif, 0, Qt::AlignHCenter);
    return page;
}

QWidget* MainControls::buildJournal(QWidget* central) {
    auto* area = new QSplitter(Qt::Vertical, central);
    area->setChildrenCollapsible(false);
    // The count goes beside fonctionauto (buildBottom), where the operator looks for the mode.
    JournalEchecs = named(new QLabel, "JournalEchecs");
    Journal = new JournalList(JournalEchecs, area);
    Journal->showRows(3);
    Apercu = new ResultPreview(area);
    area->addWidget(Journal);
    area->addWidget(Apercu);
    // The preview keeps the room of a whole race; the journal takes the rest.
    area->setStretchFactor(0, 1);
    // The same margin on the right as the pages have on the left.
    area->setContentsMargins(0, 0, kPageLeft, 0);
    return area;
}

QWidget* MainControls::buildBottom(QWidget* central) {
    auto* bottom = new QWidget(central);
    StyleCamera = named(new QLabel(bottom), "StyleCamera");
    Heure = named(new QLabel(bottom), "Heure");
    fonctionauto = named(new QPushButton(shown(caption("fonctionauto")), bottom), "fonctionauto");
    fonctionauto->setToolTip(shown(tip("fonctionauto")));
    EtatAuto = new AutoStateLine(bottom);
    cmdCancel = named(new QPushButton(shown(caption("cmdCancel")), bottom), "cmdCancel");
    cmdCancel->setToolTip(shown(tip("cmdCancel")));
    StarFormat = named(new QCheckBox(shown(caption("StarFormat")), bottom), "StarFormat");

    showBox(StarFormat);
    credit = named(new QLabel(shown(caption("credit")), bottom), "credit");
    Statut = new StatusLine(bottom);

    auto* grid = new QGridLayout(bottom);
    grid->setContentsMargins(kPageLeft, 4, kPageLeft, 0);
    // Three columns: the camera style spans the first two, above the failure count and the
    // automatic mode's state, and the third holds the clock above the mode's button.
    grid->addWidget(StyleCamera, 0, 0, 1, 2);
    grid->addWidget(Heure, 0, 2, Qt::AlignRight);
    grid->addWidget(JournalEchecs, 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The whole cell: a label given less than its cell's width wraps into
    // lines the row has no height for.
    grid->addWidget(EtatAuto, 1, 1);
    grid->addWidget(fonctionauto, 1, 2, Qt::AlignRight);
    auto* quitRow = new QHBoxLayout;
    quitRow->addWidget(cmdCancel);
    quitRow->addWidget(StarFormat);
    quitRow->addStretch();
    // The credit at the bottom right, on the quit row: a row less for small screens.
    quitRow->addWidget(credit, 0, Qt::AlignRight | Qt::AlignBottom);
    grid->addLayout(quitRow, 2, 0, 1, 3);
    // Spans the whole width, and its size policy ignores the text's width, so a long message
    // cannot widen the window.
    grid->addWidget(Statut, 3, 0, 1, 3);
    grid->setVerticalSpacing(2);
    // Extra width goes to the middle column, where the state line needs it to stay on its row.
    grid->setColumnStretch(1, 1);
    return bottom;
}

} // namespace sibratarvel
