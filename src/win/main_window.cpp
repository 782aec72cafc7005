/*
 * Joins the session, which holds the program's state, to the Win32 window that shows it. Messages
 * enter by handle, which passes them to the handlers of commands, timers and closing; these call
 * the session or the pickers and give the Changes they return to draw, which updates the controls
 * concerned. The constructor needs its order: the controls built, the pickers shown, the session
 * started with its saved folders, then the layout. The way out passes through draw too: a change
 * marked ended destroys the window, and WM_DESTROY then stops the message loop.
 */
#include "main_window.h"

#include "app/guide.h"
#include "layout.h"
#include "main_controls.h"
#include "wide_text.h"

#include <commctrl.h>
#include <windowsx.h>

namespace sibratarvel::win {

namespace {

// The window's size in pixels at 96 dpi, when the screen has room for it, and
// the least it can be laid out in.
constexpr SIZE kComfortable{1200, 760};
constexpr SIZE kSmallest{720, 480};

} // namespace

// The platform is moved into session_, so pickers_ must take it from there and not from the
// parameter, which is spent by then. This also needs session_ to be declared before pickers_.
MainWindow::MainWindow(Platform platform, std::chrono::milliseconds slice)
    : session_(std::move(platform), slice), pickers_(session_.platform()) {
    build();
    for (const Chain chain : {Chain::events, Chain::startlist, Chain::camera, Chain::lif}) {
        pickers_[chain].show();
        draw(pickers_.moved(chain, session_));
    }
    // The session calls back with a saved folder and its number, which is cast straight to a
    // Chain: the two numberings must stay the same. A folder that cannot be restored gives its
    // failure back to the session, and the picker is then not reported as moved.
    draw(session_.start([this](std::size_t field, const std::string& folder) {
        const auto chain = static_cast<Chain>(field);
        auto failure = pickers_[chain].restore(folder);
        if (!failure) {
            draw(pickers_.moved(chain, session_));
        }
        return failure;
    }));
    // Last, so that the lines the start put in the journal are measured at the final width.
    layout();
}

// The export and options windows go first, while their owner still exists. The user data is then
// cleared, so that the messages DestroyWindow sends no longer reach an object being destroyed. The
// fonts go last, since the controls use them until the end.
MainWindow::~MainWindow() {
    export_.reset();
    options_.reset();
    if (window_ != nullptr) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    deleteFonts(fonts_);
}

// True means the message is used up and the main loop must not dispatch it. The shortcuts come
// before IsDialogMessageW, which would take Tab for itself, and they work only when the message is
// for this window or one of its children, not for the options or export window.
bool MainWindow::keyboard(MSG& message) {
    const bool ours = message.hwnd == window_ || IsChild(window_, message.hwnd);
    // Ctrl+Tab goes to the other page, as in any window with tabs.
    if (ours && message.message == WM_KEYDOWN && message.wParam == VK_TAB &&
        (GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        const HWND tabs = control(tbsOptions);
        // With two pages, 1 - 0 gives 1 and 1 - 1 gives 0. TabCtrl_SetCurSel sends no
        // TCN_SELCHANGE, so the page has to be changed by the call that follows.
        TabCtrl_SetCurSel(tabs, 1 - TabCtrl_GetCurSel(tabs));
        onTabSelected();
        return true;
    }
    // F5: the preview back to the newest race written.
    if (ours && message.message == WM_KEYDOWN && message.wParam == VK_F5) {
        draw(session_.backToLatest());
        return true;
    }
    // F1: the operator's guide.
    if (ours && message.message == WM_KEYDOWN && message.wParam == VK_F1) {
        onHelp();
        return true;
    }
    if (options_ && options_->keyboard(message)) {
        return true;
    }
    // Moves the focus on Tab and the arrows, and turns Enter into IDOK and Esc into IDCANCEL,
    // which onCommand receives.
    return IsDialogMessageW(window_, &message) != FALSE;
}

// ---- Building -----------------------------------------------------------

void MainWindow::build() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    INITCOMMONCONTROLSEX common{sizeof(INITCOMMONCONTROLSEX),
                                ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    // The tab and list view classes must be registered before addMainControls creates such
    // controls.
    InitCommonControlsEx(&common);
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof(kind);
    kind.lpfnWndProc = ownedProcedure<MainWindow>;
    kind.hInstance = instance;
    kind.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    kind.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    kind.hbrBackground = brushes_.window;
    kind.lpszClassName = kClassName;
    RegisterClassExW(&kind);

    // The popup belongs to the menu bar and the bar to the window, so both are destroyed with it.
    HMENU menu = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, mnu_Options, wide(caption("mnu_Options")).c_str());
    AppendMenuW(file, MF_STRING, mnu_Version, wide(caption("mnu_Version")).c_str());
    // The text after the tab is only displayed; the key itself is handled in keyboard.
    AppendMenuW(file, MF_STRING, mnu_Aide, wide(caption("mnu_Aide") + "\tF1").c_str());
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file),
                wide(caption("mnu_Fichier")).c_str());

    window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, wide(caption("frmOptions")).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                              kComfortable.cx, kComfortable.cy, nullptr, menu, instance, this);
    // The scale is known only once the window is on a monitor, so it is created at the unscaled
    // size and resized further down.
    dpi_ = GetDpiForWindow(window_);

    // The attach calls look the controls up by id, so they must come after this one. The fonts
    // follow, as they are sent to existing controls, and then the options window, which is given
    // those fonts.
    addMainControls(window_);
    journal_.attach(control(Journal), control(JournalEchecs));
    modeView_.attach(window_);
    preview_.attach(control(ApercuEntete), control(Apercu));
    pickers_.attach(window_);

    // Under the pages' controls, so that its face never paints over them.
    SetWindowPos(control(tbsOptions), HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    setFonts();
    makeOptions();

    // As large as a meeting needs, within the screen's work area.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT area = monitor.rcWork;
    // A work area of 1920 by 1040 at 96 dpi leaves the window at 1200 by 760, placed 360 from the
    // left and 140 from the top. On an area 1024 wide the width is cut to 1024 and the left margin
    // is 0.
    const int width =
        std::min(scaled(kComfortable.cx, dpi_), static_cast<int>(area.right - area.left));
    const int height =
        std::min(scaled(kComfortable.cy, dpi_), static_cast<int>(area.bottom - area.top));
    SetWindowPos(window_, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    showPage(window_);
}

// Runs at the start and again whenever the options window is found gone. The new window has a new
// picker, so setBackup must hand it to pickers_ before the backup chain is reported as moved.
void MainWindow::makeOptions() {
    // The handlers are matched by position. Two of them reach the window through options_, so they
    // must not be called before the assignment below.
    OptionsWindow::Events events{
        [this] {
            // The options dialog's folder as it was validated last.
            const auto said = session_.optionsFile().activate([this](const std::string& folder) {
                auto failure = options_->picker().restore(folder);
                // Drawn whether the folder was restored or not, unlike the pages' folders in the
                // constructor.
                draw(pickers_.moved(Chain::backup, session_));
                return failure;
            });
            if (said) {
                draw(session_.say(*said));
            }
        },
        [this] { onValidation(); },
        [this](const PickerView::Act& act) { draw(pickers_.picked(Chain::backup, act, session_)); },
        [this] { session_.optionsClosed(); }};
    options_ = std::make_unique<OptionsWindow>(window_, pickers_.backupPicker(), fonts_, dpi_,
                                               brushes_, std::move(events));
    pickers_.setBackup(options_->picker());
    session_.optionsMade();
    draw(pickers_.moved(Chain::backup, session_));
}

void MainWindow::setFonts() {
    fonts_ = makeFonts(window_, dpi_, fonts_);
    // The qualifier is needed: inside the class, the plain name finds this method and not the free
    // function.
    win::setFonts(window_, fonts_.font);
    // After the call above, which gives the ordinary font to the window's controls and would undo
    // the bold.
    SendMessageW(control(EtatAuto), WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.bold), FALSE);
    // The drop-down lists measure their lines with the new font.
    for (const auto& picker : pickers_.pages()) {
        // Item -1 is the closed box itself, whose height is separate from that of the rows it
        // drops down.
        SendMessageW(control(picker.ids().drive), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                     fonts_.line);
    }
    if (options_) {
        options_->setFonts(fonts_);
    }
}

void MainWindow::layout() {
    const auto& pages = pickers_.pages();
    // layOutMain takes the pickers by position: two for the first page, then two for the second,
    // each page's upper frame first.
    const std::array<PickerView::Ids, 4> ids{pages[0].ids(), pages[1].ids(), pages[2].ids(),
                                             pages[3].ids()};
    // The controls are placed before the journal is shown again, because its lines are measured
    // against the list's current width.
    preview_.fitColumns(layOutMain(window_, fonts_, ids), fonts_.charWidth);
    // The journal's lines wrap at the new width.
    journal_.show(session_.journal(), session_.failuresText(), true);
}

// Reached by a click on a tab and by Ctrl+Tab alike.
void MainWindow::onTabSelected() {
    // Another page closes the export window, whether its export ran or not.
    if (export_) {
        export_->close();
    }
    showPage(window_);
}

// ---- The operator's acts ------------------------------------------------

void MainWindow::onCommand(int id, int code) {
    // The pickers see each command first and return nothing when it is not theirs; only then are
    // the ids below tried.
    if (const auto changes = pickers_.command(id, code, session_)) {
        draw(*changes);
        return;
    }
    if (id == Journal && code == LBN_DBLCLK) {
        if (const auto row = journal_.chosenRow()) {
            draw(session_.openJournalLine(*row));
        }
        return;
    }
    switch (id) {
    case IDOK:
        onEnter();
        return;
    case IDCANCEL: // Esc is the window's cancel button.
    case cmdCancel:
        if (leaveAllowed()) {
            draw(session_.quit());
        }
        return;
    case evtcsv:
        onExport();
        return;
    case cllif:
        draw(session_.convertByHand());
        return;
    case fonctionauto:
        draw(session_.toggleMode());
        return;
    case SuiviEvt:
        if (code == BN_CLICKED) {
            // The session has the last word: showFollowing sets the box again from what it
            // answers.
            draw(session_.followEventFile(Button_GetCheck(control(SuiviEvt)) == BST_CHECKED));
        }
        return;
    case StarFormat:
        if (code == BN_CLICKED) {
            draw(session_.cameraStyleChosen(Button_GetCheck(control(StarFormat)) == BST_CHECKED));
        }
        return;
    case mnu_Options:
        // A validated options window is only hidden and can be shown again; one that was destroyed
        // has to be made anew.
        if (options_->gone()) {
            makeOptions();
        }
        options_->showNow();
        return;
    case mnu_Version:
        onVersion();
        return;
    case mnu_Aide:
        onHelp();
        return;
    default:
        return;
    }
}

void MainWindow::onEnter() {
    // Enter opens the folder chosen in a folder list, as a double click does,
    // and a journal line's race in the preview.
    const int focus = GetDlgCtrlID(GetFocus());
    if (focus == Journal) {
        if (const auto row = journal_.chosenRow()) {
            draw(session_.openJournalLine(*row));
        }
        return;
    }
    if (const auto changes = pickers_.enter(focus, session_)) {
        draw(*changes);
        return;
    }
    // On a button, Enter clicks it, as in any dialog.
    const HWND focused = GetFocus();
    // Push buttons answer with one of these two codes and check boxes with neither, so Enter
    // presses a button but does not toggle a box.
    if (IsChild(window_, focused) && (SendMessageW(focused, WM_GETDLGCODE, 0, 0) &
                                      (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
        // The click comes back to onCommand as that button's own command.
        SendMessageW(focused, BM_CLICK, 0, 0);
    }
}

void MainWindow::onExport() {
    // One export window at a time: a click while it is open brings it forward.
    if (export_ && export_->open()) {
        export_->toFront();
        return;
    }
    // export_ keeps its object after the window has closed, which is why open is tested above and
    // not the pointer alone. The closed one is freed here, when the new one takes its place.
    export_ = std::make_unique<ExportWindow>(
        window_, fonts_, dpi_, brushes_,
        [this] {
            std::optional<ExportOutcome> outcome;
            // The session fills outcome before draw starts, since the argument is evaluated first;
            // the main window is thus up to date when the export window gets its result.
            draw(session_.exportStartlist(outcome));
            return outcome;
        },
        [this](const std::optional<std::string>& said) {
            // MSSibra gone, with or without its export: the main window comes back.
            if (session_.ended()) {
                // Once the session has ended the main window is going or gone, and must be neither
                // drawn nor brought forward.
                return;
            }
            if (said) {
                draw(session_.say(*said));
            }
            InvalidateRect(window_, nullptr, TRUE);
            SetForegroundWindow(window_);
        });
}

void MainWindow::onVersion() {
    const VersionBox box = versionBox();
    MessageBoxW(window_, wide(box.text + "\r\n" + box.detail).c_str(), wide(box.title).c_str(),
                MB_OKCANCEL | MB_ICONINFORMATION);
}

void MainWindow::onTimer(UINT_PTR id) {
    switch (id) {
    case Timer1:
        draw(session_.tick());
        break;
    case passSlices:
        // A Win32 timer repeats until it is killed. It is killed before the pass goes on, so that
        // a timer set again during the call is not cancelled.
        KillTimer(window_, passSlices);
        draw(session_.continuePass());
        break;
    case suiviEvt:
        draw(session_.follow());
        break;
    case pendingCount:
        draw(session_.countPending());
        // Setting the same id replaces the timer, so the interval is read again after each count
        // and runs from the end of the work.
        SetTimer(window_, pendingCount,
                 static_cast<UINT>(session_.mode().pendingInterval().count()), nullptr);
        break;
    default:
        break;
    }
}

bool MainWindow::leaveAllowed() {
    if (!session_.asksBeforeQuit()) {
        return true;
    }
    // No is the default button, so a stray Enter does not quit. The box runs its own message loop,
    // and the window's timers go on while it is open.
    return MessageBoxW(window_, wide(kQuitWhileRunning).c_str(),
                       wide(session_.mode().windowTitle()).c_str(),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

LRESULT MainWindow::onCloseRequest(CloseRequest request) {
    // This request only reports whether the mode runs and closes nothing. Any other closes the
    // session, or finds it ended already, and gets kClosing in both cases.
    if (request == CloseRequest::ask) {
        return session_.mode().running() ? kAutomaticModeRuns : kAutomaticModeStopped;
    }
    // The setup program asked the operator already, when the mode ran.
    if (!session_.ended()) {
        draw(session_.close());
    }
    return kClosing;
}

void MainWindow::onHelp() {
    if (const auto said = openGuide(session_.platform())) {
        draw(session_.say(*said));
    }
}

// Starts from the meeting's current settings and replaces only the fifth folder, the backup one,
// with what the options window shows. The status is said either way, but the window is hidden only
// when the settings were written, so a failure leaves the choice on screen.
void MainWindow::onValidation() {
    auto values = settingsValues(session_.meeting());
    values.folders[4] = options_->picker().model().folder();
    const auto validated = session_.optionsFile().validate(values);
    draw(session_.say(validated.status));
    if (validated.written) {
        options_->hide();
    }
}

// ---- Drawing --------------------------------------------------------------

void MainWindow::draw(Changes changes) {
    // Each block acts on its own flag, and several may be set at once. Some blocks call draw again
    // with what a picker returns; that inner call finishes before the next block starts, and it
    // ends only if the returned changes do not keep bringing the same flag back.
    const MeetingState& meeting = session_.meeting();
    if (changes.has(Change::options) && options_->gone()) {
        makeOptions(); // made again on the working folder, which the conversions then read
    }
    if (changes.has(Change::wantedFolders)) {
        draw(pickers_.showWanted(session_));
    }
    if (changes.has(Change::cameraStyle)) {
        const HWND box = control(StarFormat);
        // A button's type is in the low four bits of its style. They are cleared first because
        // types do not combine: 9, an automatic radio button, or-ed with 3, an automatic check
        // box, gives 11, an owner-drawn button.
        SetWindowLongPtrW(box, GWL_STYLE,
                          (GetWindowLongPtrW(box, GWL_STYLE) & ~LONG_PTR{0xF}) | BS_AUTOCHECKBOX);
        Button_SetCheck(box,
                        session_.cameraStyle() == CameraStyle::Star ? BST_CHECKED : BST_UNCHECKED);
        setText(control(StyleCamera), session_.styleCaption());
    }
    if (changes.has(Change::cameraFile)) {
        // The labels show the file in hand, which the manual button would convert again.
        setText(control(NomFic2), meeting.cameraFile);
        setText(control(NomFic3), meeting.cameraName);
    }
    if (changes.has(Change::lifNames)) {
        showLifNames();
    }
    if (changes.has(Change::lifFileAdded)) {
        // The new names are put in the list one by one, without reading the folder again.
        for (const auto& name : session_.lifFilesAdded()) {
            pickers_[Chain::lif].addFile(name);
        }
    }
    if (changes.has(Change::journal)) {
        // False: only new or changed lines are measured, as the width and the fonts are the same.
        journal_.show(session_.journal(), session_.failuresText(), false);
    }
    if (changes.has(Change::preview)) {
        preview_.show(session_.preview());
    }
    if (changes.has(Change::rereadLists)) {
        // The lists as the folders stand, the first camera file named.
        pickers_[Chain::camera].refresh();
        pickers_[Chain::events].refresh();
        // The first file goes through picked, exactly as if the operator had chosen it.
        draw(pickers_.picked(Chain::camera, pickers_[Chain::camera].chooseFirstFile(), session_));
    }
    if (changes.has(Change::handedOver)) {
        const HWND list = control(List2);
        // Emptied at once (a new LIF folder), not a meeting's rows one by one.
        if (session_.mode().handedOver().empty()) {
            SendMessageW(list, LB_RESETCONTENT, 0, 0);
        } else {
            applyEdits(list, session_.handedOverEdits());
        }
    }
    if (changes.has(Change::fileLists)) {
        // Each list is read again only when its folder changed: the selection
        // and the scroll position stay while the camera is silent.
        for (const Chain chain : {Chain::events, Chain::camera, Chain::lif}) {
            // The start-list chain is left out, having no file list in its frame.
            pickers_[chain].refreshIfChanged();
        }
    }
    if (changes.has(Change::following)) {
        showFollowing();
    }
    if (changes.has(Change::status)) {
        setText(control(Statut), session_.status());
    }
    if (changes.has(Change::mode)) {
        modeView_.show(session_.mode(), session_.stateLine(), session_.wantsAttention());
    }
    // Must stay last: DestroyWindow sends WM_DESTROY before it returns, and the controls used
    // above are then gone. An inner draw may have destroyed the window already, in which case
    // window_ is null.
    if (changes.has(Change::ended) && window_ != nullptr) {
        DestroyWindow(window_);
    }
}

void MainWindow::showFollowing() {
    Button_SetCheck(control(SuiviEvt), session_.followsEventFile() ? BST_CHECKED : BST_UNCHECKED);
    // An interval means the file is followed. Each pass here restarts the timer from zero, since
    // the id is the same; without an interval the timer is stopped, and the label keeps its text.
    if (const auto every = session_.followInterval()) {
        // The file followed is the one the export button would take.
        setText(control(NomFic), session_.meeting().eventFile);
        SetTimer(window_, suiviEvt, static_cast<UINT>(every->count()), nullptr);
    } else {
        KillTimer(window_, suiviEvt);
    }
}

// Adds only the names the list lacks: with 5 shown and 8 names, those at 5, 6 and 7 are added.
// With 5 shown and 2 names the list is emptied and both are added. Only the counts are compared,
// so the names already shown must not change in place.
void MainWindow::showLifNames() {
    const HWND list = control(Listlif);
    const auto& names = session_.lifNames();
    auto shown = static_cast<std::size_t>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    if (shown > names.size()) {
        SendMessageW(list, LB_RESETCONTENT, 0, 0);
        shown = 0;
    }
    for (std::size_t n = shown; n < names.size(); ++n) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(names[n]).c_str()));
    }
}

// A case that returns has dealt with the message; one that breaks leaves it to DefWindowProcW as
// well.
LRESULT MainWindow::handle(UINT message, WPARAM w, LPARAM l) {
    if (const auto request = closeRequest(message, w)) {
        return onCloseRequest(*request);
    }
    switch (message) {
    case WM_COMMAND:
        onCommand(LOWORD(w), HIWORD(w));
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<NMHDR*>(l);
        if (header->code == TCN_SELCHANGE) {
            onTabSelected();
        } else if (header->idFrom == Apercu && header->code == NM_CUSTOMDRAW) {
            // The list view reads this answer to know which further drawing steps to ask for, so
            // it must be returned as it is.
            return preview_.drawRow(*reinterpret_cast<NMLVCUSTOMDRAW*>(l));
        }
        return 0;
    }
    case WM_TIMER:
        onTimer(w);
        return 0;
    case WM_SIZE:
        // A size message can come while the window is being created, before it has controls to
        // place.
        if (control(Statut) != nullptr) {
            layout();
        }
        return 0;
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(l);
        limits->ptMinTrackSize = {scaled(kSmallest.cx, dpi_), scaled(kSmallest.cy, dpi_)};
        return 0;
    }
    case WM_DPICHANGED: {
        // Moved to a monitor of another scale: the fonts and the layout follow it.
        dpi_ = HIWORD(w);
        setFonts();
        const auto* suggested = reinterpret_cast<RECT*>(l);
        SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // Needed even after SetWindowPos, which brings a WM_SIZE only if the size changes, whereas
        // the fonts have changed in any case.
        layout();
        return 0;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
        // Sent from within the journal's LB_INSERTSTRING, one line at a time, so the entries must
        // already be those being shown.
        if (item->CtlID == Journal) {
            journal_.measure(*item, fonts_);
            return TRUE;
        }
        break;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(l);
        if (item->CtlID == Journal) {
            journal_.draw(*item, fonts_);
            return TRUE;
        }
        break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: {
        const auto dc = reinterpret_cast<HDC>(w);
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(l));
        if (id == EtatAuto) {
            return modeView_.stateColours(dc, brushes_);
        }
        // Zero means the control is not one of the pickers'. The brush returned by this case fills
        // the control's background, while the colours set on the device context apply to its text.
        if (const LRESULT wanted = pickers_.colours(dc, id, brushes_)) {
            return wanted;
        }
        if (id == JournalEchecs && session_.journal().openFailures() > 0) {
            SetTextColor(dc, colorRef(colours::text));
            SetBkColor(dc, colorRef(colours::failedGround));
            return reinterpret_cast<LRESULT>(brushes_.failed);
        }
        return blackColours(dc, brushes_);
    }
    case WM_ACTIVATE:
        modeView_.activated(LOWORD(w) != WA_INACTIVE, session_.wantsAttention());
        // The default handling gives the window the keyboard focus, so the message goes on to it.
        break;
    case WM_CLOSE:
        // Closing always ends the program, its settings saved when they can be.
        if (leaveAllowed()) {
            draw(session_.close());
        }
        // Returned without the default handling, which would destroy the window even when the
        // operator has answered no.
        return 0;
    case WM_QUERYENDSESSION:
        // The system's session ends: nothing is asked, the day is kept.
        return TRUE;
    case WM_ENDSESSION:
        // A zero w means that the system's session goes on after all. Otherwise the process may be
        // stopped once this returns, so the closing is done here and not left for later.
        if (w != FALSE && !session_.ended()) {
            draw(session_.close());
        }
        return 0;
    case WM_DESTROY:
        if (session_.ended()) {
            // The message loop ends only if the session has ended, not merely because the window
            // is destroyed.
            PostQuitMessage(0);
        }
        // Tells draw and the destructor that no window is left to destroy.
        window_ = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, w, l);
}

} // namespace sibratarvel::win
