#include "main_window.h"

#include "app/guide.h"
#include "app/screen_text.h"
#include "app/startlist_export.h"
#include "files/atomic_file.h"
#include "files/long_path_windows.h"
#include "paths/folder_text.h"
#include "results/lif_file_reader.h"
#include "wide_text.h"

#include <algorithm>
#include <commctrl.h>
#include <vector>
#include <windowsx.h>

namespace sibratarvel::win {

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kGreen = RGB(0, 110, 0);
const COLORREF kAmber = RGB(255, 176, 0);
const COLORREF kFailedBackground = RGB(150, 0, 0);
const COLORREF kWarnedText = RGB(255, 190, 60);
const COLORREF kRedoneText = RGB(150, 150, 150);
const COLORREF kSelected = RGB(0, 90, 180);

// The window's size in pixels at 96 dpi, when the screen has room for it, and
// the least it can be laid out in.
constexpr SIZE kComfortable{1200, 760};
constexpr SIZE kSmallest{720, 480};

constexpr const wchar_t* kForm2Class = L"Form2";
constexpr const wchar_t* kExportClass = L"MSSibra";
// Posted by MSSibra to itself once it is active: its export runs after the
// window is drawn, not inside the click that showed it.
constexpr UINT kRunExport = WM_APP + 1;

int scaled(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), 96);
}

void place(HWND control, int x, int y, int width, int height) {
    MoveWindow(control, x, y, std::max(width, 0), std::max(height, 0), TRUE);
}

std::wstring listText(HWND list, LRESULT row) {
    const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length == LB_ERR) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void fillList(HWND list, const std::vector<std::string>& lines) {
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const auto& line : lines) {
        const auto text = wide(line);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

std::vector<std::string> onScreen(const std::vector<std::string>& cp1252Lines) {
    std::vector<std::string> lines;
    lines.reserve(cp1252Lines.size());
    for (const auto& line : cp1252Lines) {
        lines.push_back(screenText(line));
    }
    return lines;
}

// The main window, for a window it owns: handed over at its creation.
MainWindow* ownerOf(HWND window, UINT message, LPARAM l) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(
            window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
    }
    return reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

} // namespace

MainWindow::MainWindow(Platform platform)
    : platform_(std::move(platform)), dayJournal_(platform_), settings_(platform_, meeting_),
      options_(platform_), preview_(platform_.drives),
      pickers_{{
          {FolderPicker(platform_.drives, "*.evt", startFolder(platform_)), Unite, Repertoire,
           NomFic, Fichier, PickerLabel::clickedFile},
          {FolderPicker(platform_.drives, "", startFolder(platform_)), Drivecsv, Dircsv, Fcsv,
           std::nullopt, PickerLabel::folder},
          {FolderPicker(platform_.drives, "*.cl", startFolder(platform_)), Unite2, Repertoire2,
           NomFic2, Fichier2, PickerLabel::clickedFile},
          {FolderPicker(platform_.drives, "*.lif", startFolder(platform_)), Drivelif, Dirlif, Flif,
           Filelif, PickerLabel::folderText},
          {FolderPicker(platform_.drives, "", startFolder(platform_)), TmpDrive, TmpDir, TempName,
           std::nullopt, PickerLabel::folder},
      }},
      black_(CreateSolidBrush(kBlack)), green_(CreateSolidBrush(kGreen)),
      amber_(CreateSolidBrush(kAmber)) {
    automaticMode_ = std::make_unique<AutomaticMode>(
        platform_, meeting_,
        [this] {
            return convertCameraFile(platform_.drives, session_, cameraConversion(meeting_));
        },
        AutomaticMode::Listener{
            [this](const std::string& message) { setStatus(message); },
            [this](const std::string& line, bool notable) { note(line, notable); },
            [this](const ConversionReport& report, bool tell) {
                // The labels show the file in hand, which the manual button would convert again.
                setText(NomFic2, meeting_.cameraFile);
                setText(NomFic3, meeting_.cameraName);
                showConversion(report, tell);
            }});
    build();
    startUp();
}

MainWindow::~MainWindow() {
    if (exportWindow_ != nullptr) {
        SetWindowLongPtrW(exportWindow_, GWLP_USERDATA, 0);
        DestroyWindow(exportWindow_);
    }
    if (form2_ != nullptr) {
        DestroyWindow(form2_);
    }
    if (window_ != nullptr) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    for (HGDIOBJ object :
         {static_cast<HGDIOBJ>(font_), static_cast<HGDIOBJ>(bold_), static_cast<HGDIOBJ>(black_),
          static_cast<HGDIOBJ>(green_), static_cast<HGDIOBJ>(amber_)}) {
        if (object != nullptr) {
            DeleteObject(object);
        }
    }
}

bool MainWindow::keyboard(MSG& message) {
    // Ctrl+Tab goes to the other page, as in any window with tabs.
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB &&
        (GetKeyState(VK_CONTROL) & 0x8000) != 0 &&
        (message.hwnd == window_ || IsChild(window_, message.hwnd))) {
        const HWND tabs = control(tbsOptions);
        TabCtrl_SetCurSel(tabs, 1 - TabCtrl_GetCurSel(tabs));
        onTabSelected();
        return true;
    }
    // F5: the preview back to the newest race written.
    if (message.message == WM_KEYDOWN && message.wParam == VK_F5 &&
        (message.hwnd == window_ || IsChild(window_, message.hwnd))) {
        if (preview_.backToLatest()) {
            showPreview();
        }
        return true;
    }
    // F1: the operator's guide.
    if (message.message == WM_KEYDOWN && message.wParam == VK_F1 &&
        (message.hwnd == window_ || IsChild(window_, message.hwnd))) {
        onHelp();
        return true;
    }
    if (form2_ != nullptr && IsWindowVisible(form2_) && IsDialogMessageW(form2_, &message)) {
        return true;
    }
    return IsDialogMessageW(window_, &message) != FALSE;
}

// ---- Building -----------------------------------------------------------

void MainWindow::build() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    INITCOMMONCONTROLSEX common{sizeof(INITCOMMONCONTROLSEX),
                                ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);
    WNDCLASSEXW kind{};
    kind.cbSize = sizeof(kind);
    kind.lpfnWndProc = procedure;
    kind.hInstance = instance;
    kind.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    kind.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    kind.hbrBackground = black_;
    kind.lpszClassName = kClassName;
    RegisterClassExW(&kind);
    kind.lpfnWndProc = form2Procedure;
    kind.lpszClassName = kForm2Class;
    RegisterClassExW(&kind);
    kind.lpfnWndProc = exportProcedure;
    kind.lpszClassName = kExportClass;
    RegisterClassExW(&kind);

    HMENU menu = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, mnu_Options, L"&Options");
    AppendMenuW(file, MF_STRING, mnu_Version, L"&Version");
    AppendMenuW(file, MF_STRING, mnu_Aide, L"&Aide\tF1");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&Fichier");

    window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, wide(kWindowTitle).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                              kComfortable.cx, kComfortable.cy, nullptr, menu, instance, this);
    dpi_ = GetDpiForWindow(window_);

    // In Tab order: the pages, the bottom line, the journal, the preview, then the tabs.
    const HWND tabs = add(WC_TABCONTROLW, "", tbsOptions, WS_TABSTOP | WS_CLIPSIBLINGS);
    TCITEMW tab{};
    tab.mask = TCIF_TEXT;
    std::wstring caption = L"Fichier TARVEL -> SIBRA";
    tab.pszText = caption.data();
    TabCtrl_InsertItem(tabs, 0, &tab);
    caption = L"Fichier SIBRA -> TARVEL";
    tab.pszText = caption.data();
    TabCtrl_InsertItem(tabs, 1, &tab);

    const DWORD group = BS_GROUPBOX | WS_CLIPSIBLINGS;
    const DWORD drive = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    const DWORD list = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | WS_BORDER;
    const DWORD label = SS_LEFTNOWORDWRAP | SS_SUNKEN | SS_NOPREFIX | SS_PATHELLIPSIS;
    add(WC_BUTTONW, "Répertoire Fichier *.evt", fraSample1, group);
    add(WC_COMBOBOXW, "", Unite, drive);
    add(WC_LISTBOXW, "", Repertoire, list);
    add(WC_LISTBOXW, "", Fichier, list);
    add(WC_STATICW, "", NomFic, label);
    add(WC_BUTTONW, "Répertoire Fichier Starlist.csv", Frame1, group);
    add(WC_COMBOBOXW, "", Drivecsv, drive);
    add(WC_LISTBOXW, "", Dircsv, list);
    add(WC_STATICW, "", Fcsv, label);
    add(WC_BUTTONW, "&Conv. evt -> csv", evtcsv, BS_PUSHBUTTON | WS_TABSTOP);

    add(WC_BUTTONW, "Répertoire Fichier *.cl", fraSample2, group);
    add(WC_COMBOBOXW, "", Unite2, drive);
    add(WC_LISTBOXW, "", Repertoire2, list);
    add(WC_LISTBOXW, "", Fichier2, list);
    add(WC_STATICW, "", NomFic2, label);
    add(WC_BUTTONW, "Répertoire Fichier *.lif", Frame2, group);
    add(WC_COMBOBOXW, "", Drivelif, drive);
    add(WC_LISTBOXW, "", Dirlif, list);
    add(WC_LISTBOXW, "", Filelif, list);
    add(WC_STATICW, "", Flif, label);
    add(WC_LISTBOXW, "", Listlif, list);
    add(WC_BUTTONW, "&Conv. cl -> lif", cllif, BS_PUSHBUTTON | WS_TABSTOP);

    add(WC_STATICW, "", StyleCamera, SS_LEFT | SS_NOPREFIX);
    add(WC_BUTTONW, "StartList pour Caméra Star", StarFormat, BS_AUTOCHECKBOX | WS_TABSTOP);
    add(WC_STATICW, "", Heure, SS_LEFT | SS_NOPREFIX);
    add(WC_STATICW, "", EtatAuto, SS_LEFT | SS_NOPREFIX);
    add(WC_BUTTONW, "&Marche", fonctionauto, BS_PUSHBUTTON | WS_TABSTOP);
    add(WC_BUTTONW, "&Sortir", cmdCancel, BS_PUSHBUTTON | WS_TABSTOP);
    add(WC_STATICW, "SibraTarvel — conversion TARVEL ↔ SIBRA", credit, SS_LEFT | SS_NOPREFIX);
    add(WC_STATICW, "", JournalEchecs, SS_LEFT | SS_NOPREFIX);
    add(WC_STATICW, "", Statut, SS_LEFT | SS_NOPREFIX);
    // Lines wrapped, never cut: the whole reason is on screen.
    add(WC_LISTBOXW, "", Journal,
        LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | WS_VSCROLL |
            WS_TABSTOP | WS_BORDER);
    add(WC_STATICW, "", ApercuEntete, SS_LEFT | SS_NOPREFIX);
    const HWND preview =
        add(WC_LISTVIEWW, "", Apercu,
            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP | WS_BORDER);
    ListView_SetExtendedListViewStyle(preview, LVS_EX_FULLROWSELECT);
    ListView_SetBkColor(preview, kBlack);
    ListView_SetTextBkColor(preview, kBlack);
    ListView_SetTextColor(preview, kWhite);
    int column = 0;
    for (const auto& heading : RacePreview::kColumnTitles) {
        std::wstring name = wide(heading);
        LVCOLUMNW entry{};
        entry.mask = LVCF_TEXT | LVCF_WIDTH;
        entry.pszText = name.data();
        entry.cx = 60;
        ListView_InsertColumn(preview, column++, &entry);
    }
    // Held by the window, never shown: the names handed over and the file in hand.
    add(WC_LISTBOXW, "", List2, LBS_NOINTEGRALHEIGHT);
    add(WC_STATICW, "", NomFic3, SS_LEFT);
    ShowWindow(control(List2), SW_HIDE);
    ShowWindow(control(NomFic3), SW_HIDE);

    // Under the pages' controls, so that its face never paints over them.
    SetWindowPos(tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    buildForm2();
    setFonts();

    // As large as a meeting needs, within the screen's work area.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT area = monitor.rcWork;
    const int width =
        std::min(scaled(kComfortable.cx, dpi_), static_cast<int>(area.right - area.left));
    const int height =
        std::min(scaled(kComfortable.cy, dpi_), static_cast<int>(area.bottom - area.top));
    SetWindowPos(window_, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    showPage();
}

void MainWindow::buildForm2() {
    form2_ = CreateWindowExW(WS_EX_CONTROLPARENT, kForm2Class, L"Sauvegarde Fichier StarlistTemp",
                             WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, CW_USEDEFAULT,
                             CW_USEDEFAULT, scaled(460, dpi_), scaled(300, dpi_), window_, nullptr,
                             GetModuleHandleW(nullptr), this);
    add(WC_COMBOBOXW, "", TmpDrive, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, form2_);
    add(WC_LISTBOXW, "", TmpDir,
        LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | WS_BORDER, form2_);
    add(WC_STATICW, "", TempName, SS_LEFTNOWORDWRAP | SS_SUNKEN | SS_NOPREFIX | SS_PATHELLIPSIS,
        form2_);
    add(WC_BUTTONW, "&Validation", TmpValide, BS_DEFPUSHBUTTON | WS_TABSTOP, form2_);
}

HWND MainWindow::add(const wchar_t* kind, const std::string& text, Control id, DWORD style,
                     HWND parent) {
    return CreateWindowExW(0, kind, wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10,
                           parent != nullptr ? parent : window_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

HWND MainWindow::control(int id) const {
    const HWND found = GetDlgItem(window_, id);
    return found != nullptr ? found : GetDlgItem(form2_, id);
}

void MainWindow::setFonts() {
    // The system's message font, at the monitor's own scale.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi_);
    LOGFONTW face = metrics.lfMessageFont;
    HFONT font = CreateFontIndirectW(&face);
    face.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirectW(&face);
    for (HWND top : {window_, form2_}) {
        for (HWND child = GetWindow(top, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
    }
    SendMessageW(control(EtatAuto), WM_SETFONT, reinterpret_cast<WPARAM>(bold), FALSE);
    if (font_ != nullptr) {
        DeleteObject(font_);
        DeleteObject(bold_);
    }
    font_ = font;
    bold_ = bold;
    const HDC dc = GetDC(window_);
    const HGDIOBJ before = SelectObject(dc, font_);
    TEXTMETRICW text{};
    GetTextMetricsW(dc, &text);
    SelectObject(dc, before);
    ReleaseDC(window_, dc);
    line_ = text.tmHeight + text.tmExternalLeading;
    charWidth_ = text.tmAveCharWidth;
    // The drop-down lists and the journal measure their lines with the new font.
    for (const auto& picker : pickers_) {
        SendMessageW(control(picker.drive), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), line_);
    }
}

// ---- Layout -------------------------------------------------------------

void MainWindow::layout() {
    RECT client{};
    GetClientRect(window_, &client);
    const int width = client.right;
    const int height = client.bottom;
    const int gap = line_ / 3;
    const int button = line_ + line_ / 2 + 4;
    const int labelHeight = line_ + 4;

    // The bottom: the camera style, the mode's clock, state line and buttons,
    // then the credit, then the status line of two lines.
    const int statusHeight = 2 * line_ + 4;
    const int bottomRow = std::max(button, 2 * line_ + 4);
    const int bottom = height - gap - statusHeight - gap - line_ - gap - bottomRow;
    const int buttonWidth = charWidth_ * 12;
    const int styleWidth = charWidth_ * 34;
    int x = gap;
    place(control(StyleCamera), x, bottom, styleWidth, line_);
    place(control(StarFormat), x, bottom + line_ + 2, styleWidth, line_ + 2);
    x += styleWidth + gap;
    place(control(Heure), x, bottom, charWidth_ * 14, bottomRow);
    x += charWidth_ * 14 + gap;
    const int stateWidth = width - x - 2 * (buttonWidth + gap) - gap;
    place(control(EtatAuto), x, bottom, stateWidth, bottomRow);
    x += stateWidth + gap;
    place(control(fonctionauto), x, bottom + (bottomRow - button) / 2, buttonWidth, button);
    place(control(cmdCancel), x + buttonWidth + gap, bottom + (bottomRow - button) / 2, buttonWidth,
          button);
    const int creditTop = bottom + bottomRow + gap;
    place(control(credit), gap, creditTop, width / 2 - gap, line_);
    place(control(JournalEchecs), width / 2, creditTop, width / 2 - gap, line_);
    place(control(Statut), gap, creditTop + line_ + gap, width - 2 * gap, statusHeight);

    // The pages take a third of the width, and no less than their tabs need.
    const int top = gap;
    const int pagesHeight = bottom - gap - top;
    const int pagesWidth = std::max(width / 3, charWidth_ * 52);
    const HWND tabs = control(tbsOptions);
    place(tabs, gap, top, pagesWidth, pagesHeight);
    RECT inside{0, 0, pagesWidth, pagesHeight};
    TabCtrl_AdjustRect(tabs, FALSE, &inside);
    const int left = gap + inside.left + gap;
    const int pageWidth = inside.right - inside.left - 2 * gap;
    const int pageTop = top + inside.top + gap;
    const int pageHeight = inside.bottom - inside.top - 2 * gap;

    // One frame: the drive list above the folder list, the files beside them, the label below.
    const auto frame = [&](Control box, const Picker& picker, int frameTop, int frameHeight) {
        place(control(box), left, frameTop, pageWidth, frameHeight);
        const int innerLeft = left + gap;
        const int innerTop = frameTop + line_ + gap;
        const int innerWidth = pageWidth - 2 * gap;
        const int listsHeight = frameHeight - line_ - 3 * gap - labelHeight;
        const int half = picker.files ? (innerWidth - gap) / 2 : innerWidth;
        place(control(picker.drive), innerLeft, innerTop, half, line_ * 10);
        place(control(picker.folder), innerLeft, innerTop + button + gap, half,
              listsHeight - button - gap);
        if (picker.files) {
            place(control(*picker.files), innerLeft + half + gap, innerTop, innerWidth - half - gap,
                  listsHeight);
        }
        place(control(picker.label), innerLeft, innerTop + listsHeight + gap, innerWidth,
              labelHeight);
    };
    const int framesHeight = pageHeight - button - gap;
    const int first = framesHeight * 11 / 20;
    frame(fraSample1, pickers_[0], pageTop, first);
    frame(Frame1, pickers_[1], pageTop + first + gap, framesHeight - first - gap);
    frame(fraSample2, pickers_[2], pageTop, first);
    frame(Frame2, pickers_[3], pageTop + first + gap, framesHeight - first - gap);
    place(control(Listlif), 0, 0, 0, 0); // kept for the conversions, shown in the journal
    const int buttonTop = pageTop + framesHeight + gap;
    place(control(evtcsv), left + pageWidth - charWidth_ * 20, buttonTop, charWidth_ * 20, button);
    place(control(cllif), left + pageWidth - charWidth_ * 20, buttonTop, charWidth_ * 20, button);

    // Beside the pages: the journal, then the preview of the last result file.
    const int sideLeft = gap + pagesWidth + gap;
    const int sideWidth = width - sideLeft - gap;
    const int journalHeight = pagesHeight * 11 / 20;
    place(control(Journal), sideLeft, top, sideWidth, journalHeight);
    // The race, its details, the file, and a line of what is said of it.
    place(control(ApercuEntete), sideLeft, top + journalHeight + gap, sideWidth, 4 * line_);
    const int previewTop = top + journalHeight + 2 * gap + 4 * line_;
    const HWND preview = control(Apercu);
    place(preview, sideLeft, previewTop, sideWidth, top + pagesHeight - previewTop);
    // Place, name and time in view, each column as wide as its title at least;
    // the club takes what room is left.
    const std::array<int, 8> columns{6, 8, 8, 16, 14, 0, 10, 14};
    std::array<int, 8> widths{};
    int used = 0;
    for (std::size_t n = 0; n < columns.size(); ++n) {
        const std::wstring title = wide(RacePreview::kColumnTitles[n]);
        widths[n] = std::max(columns[n] * charWidth_,
                             ListView_GetStringWidth(preview, title.c_str()) + 2 * charWidth_);
        used += columns[n] != 0 ? widths[n] : 0;
    }
    widths[RacePreview::kClubColumn] = std::max(sideWidth - used - 30, charWidth_ * 8);
    for (std::size_t n = 0; n < columns.size(); ++n) {
        ListView_SetColumnWidth(preview, static_cast<int>(n), widths[n]);
    }
    showJournal(true); // its lines wrap at the new width
}

void MainWindow::layoutForm2() {
    RECT client{};
    GetClientRect(form2_, &client);
    const int gap = line_ / 2;
    const int button = line_ + line_ / 2 + 4;
    const int half = (client.right - 3 * gap) / 2;
    place(control(TmpDrive), gap, gap, half, line_ * 10);
    place(control(TmpDir), 2 * gap + half, gap, half, client.bottom - 4 * gap - button - line_);
    place(control(TempName), gap, client.bottom - 2 * gap - button - line_ - 4,
          client.right - 2 * gap, line_ + 4);
    place(control(TmpValide), (client.right - charWidth_ * 16) / 2, client.bottom - gap - button,
          charWidth_ * 16, button);
}

void MainWindow::onTabSelected() {
    // Another page closes the export window, whether its export ran or not.
    if (exportWindow_ != nullptr) {
        DestroyWindow(exportWindow_);
    }
    showPage();
}

void MainWindow::showPage() {
    const int page = TabCtrl_GetCurSel(control(tbsOptions));
    const std::array<std::vector<int>, 2> controls{{
        {fraSample1, Unite, Repertoire, Fichier, NomFic, Frame1, Drivecsv, Dircsv, Fcsv, evtcsv},
        {fraSample2, Unite2, Repertoire2, Fichier2, NomFic2, Frame2, Drivelif, Dirlif, Filelif,
         Flif, cllif},
    }};
    for (std::size_t n = 0; n < controls.size(); ++n) {
        for (int id : controls[n]) {
            ShowWindow(control(id), static_cast<int>(n) == page ? SW_SHOW : SW_HIDE);
        }
    }
    ShowWindow(control(Listlif), SW_HIDE);
}

// ---- Start-up and settings ----------------------------------------------

void MainWindow::startUp() {
    for (auto& picker : pickers_) {
        showPicker(picker);
        pickerMoved(picker);
    }
    const auto loaded = settings_.load(
        [this](std::size_t field, const std::string& folder) {
            return restore(pickers_[field - 1], folder);
        },
        [this](CameraStyle style) { setStarValue(style); });
    if (loaded) {
        setStatus(*loaded);
    }
    cameraStyleStep();
    // The day so far, from the day's journal: a restart loses neither the lines nor the open
    // failures.
    const auto unread = dayJournal_.reload();
    showJournal(false);
    if (unread) {
        setStatus(*unread);
    }
    showMode();
    layout();
    // What a killed run left in the folders the window writes.
    for (const std::string& folder :
         {meeting_.startlistFolder, meeting_.lifFolder, meeting_.backupFolder}) {
        if (const auto host = platform_.drives.toHost(folder)) {
            removeStaleTemporaries(*host, kStaleTemporaryAge);
        }
    }
}

std::optional<RestoreFailure> MainWindow::restore(Picker& picker, const std::string& folder) {
    if (picker.model.openFolder(folder) != FolderPicker::Outcome::shown) {
        return RestoreFailure{RestoreFailure::Step::folder, folder};
    }
    showPicker(picker);
    pickerMoved(picker);
    return std::nullopt;
}

void MainWindow::onForm2Activated() {
    // The options dialog's folder as it was validated last.
    const auto said = options_.activate(
        [this](const std::string& folder) { return restore(pickers_[4], folder); });
    if (said) {
        setStatus(*said);
    }
}

// ---- The operator's acts ------------------------------------------------

void MainWindow::onCommand(int id, int code) {
    for (auto& picker : pickers_) {
        if (id == picker.drive && code == CBN_SELCHANGE) {
            onDriveChosen(picker);
            return;
        }
        if (id == picker.folder && code == LBN_DBLCLK) {
            onFolderOpened(picker);
            return;
        }
        if (picker.files && id == *picker.files && code == LBN_SELCHANGE) {
            onFileClicked(picker);
            return;
        }
    }
    if (id == Journal && code == LBN_DBLCLK) {
        showJournalLine();
        return;
    }
    switch (id) {
    case IDOK: {
        // Enter opens the folder chosen in a folder list, as a double click does,
        // and a journal line's race in the preview.
        const int focus = GetDlgCtrlID(GetFocus());
        if (focus == Journal) {
            showJournalLine();
            return;
        }
        for (auto& picker : pickers_) {
            if (focus == picker.folder) {
                onFolderOpened(picker);
                return;
            }
        }
        // On a button, Enter clicks it, as in any dialog.
        const HWND focused = GetFocus();
        if (IsChild(window_, focused) && (SendMessageW(focused, WM_GETDLGCODE, 0, 0) &
                                          (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
            SendMessageW(focused, BM_CLICK, 0, 0);
        }
        return;
    }
    case IDCANCEL: // Esc is the window's cancel button.
    case cmdCancel:
        onQuit();
        return;
    case evtcsv:
        onEvtcsvClick();
        return;
    case cllif:
        onCllifClick();
        return;
    case fonctionauto:
        onFonctionautoClick();
        return;
    case StarFormat:
        if (code == BN_CLICKED) {
            cameraStyleStep();
        }
        return;
    case TmpValide:
        onValidation();
        return;
    case mnu_Options:
        layoutForm2();
        ShowWindow(form2_, SW_SHOW);
        SetForegroundWindow(form2_);
        return;
    case mnu_Aide:
        onHelp();
        return;
    case mnu_Version: {
        const std::string about = std::string("SibraTarvel ") + SIBRATARVEL_VERSION +
                                  "\r\nConversions entre TARVEL et la caméra SIBRA";
        MessageBoxW(window_, wide(about).c_str(), L"Version", MB_OK | MB_ICONINFORMATION);
        return;
    }
    default:
        return;
    }
}

void MainWindow::onDriveChosen(Picker& picker) {
    const HWND list = control(picker.drive);
    const auto row = SendMessageW(list, CB_GETCURSEL, 0, 0);
    const auto drives = picker.model.drives();
    if (row < 0 || static_cast<std::size_t>(row) >= drives.size()) {
        return;
    }
    const std::string& chosen = drives[static_cast<std::size_t>(row)];
    switch (picker.model.chooseDrive(chosen)) {
    case FolderPicker::Outcome::notReady:
        setStatus("Le lecteur " + chosen + " n'est pas prêt : la liste garde son lecteur.");
        break;
    case FolderPicker::Outcome::unreadable:
        setStatus("Le dossier " + quotedText(chosen) + " ne peut pas être ouvert.");
        break;
    case FolderPicker::Outcome::shown:
        pickerMoved(picker);
        break;
    }
    showPicker(picker);
}

void MainWindow::onFolderOpened(Picker& picker) {
    const auto row = SendMessageW(control(picker.folder), LB_GETCURSEL, 0, 0);
    const auto& rows = picker.model.folderRows();
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) {
        return;
    }
    const std::string target = rows[static_cast<std::size_t>(row)].path;
    if (picker.model.openFolder(target) == FolderPicker::Outcome::shown) {
        pickerMoved(picker);
    } else {
        setStatus("Le dossier " + quotedText(target) + " ne peut pas être ouvert.");
    }
    showPicker(picker);
}

void MainWindow::onFileClicked(Picker& picker) {
    const auto row = SendMessageW(control(*picker.files), LB_GETCURSEL, 0, 0);
    const auto& files = picker.model.files();
    if (row < 0 || static_cast<std::size_t>(row) >= files.size()) {
        return;
    }
    const std::string& name = files[static_cast<std::size_t>(row)];
    const std::string path = filePath(picker.model.folder(), name);
    setText(picker.label, labelAfterClick(picker.shows, picker.model.folder(), name));
    if (picker.drive == Unite) {
        meeting_.eventFile = path;
        // A click on an event file ends the automatic mode.
        automaticMode_->stopForEventFile(meeting_.eventFile);
        showMode();
    } else if (picker.drive == Unite2) {
        meeting_.cameraFile = path;
        meeting_.cameraName = name;
        setText(NomFic3, name);
    }
}

void MainWindow::showPicker(const Picker& picker) {
    const HWND drive = control(picker.drive);
    SendMessageW(drive, CB_RESETCONTENT, 0, 0);
    const auto drives = picker.model.drives();
    for (std::size_t n = 0; n < drives.size(); ++n) {
        SendMessageW(drive, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(drives[n]).c_str()));
        if (drives[n] == picker.model.drive()) {
            SendMessageW(drive, CB_SETCURSEL, n, 0);
        }
    }
    std::vector<std::string> rows;
    for (const auto& row : picker.model.folderRows()) {
        rows.push_back(std::string(row.depth * 3, ' ') + row.name);
    }
    const HWND folder = control(picker.folder);
    fillList(folder, rows);
    SendMessageW(folder, LB_SETCURSEL, picker.model.currentRow(), 0);
    if (picker.files) {
        fillList(control(*picker.files), picker.model.files());
    }
}

void MainWindow::pickerMoved(const Picker& picker) {
    // The folder shown is the meeting's.
    const std::string& folder = picker.model.folder();
    const std::string shown = labelText(picker.shows, folder);
    setText(picker.label, shown);
    switch (picker.drive) {
    case Unite:
        meeting_.eventFolder = folder;
        meeting_.eventFile = shown;
        break;
    case Drivecsv:
        meeting_.startlistFolder = folder;
        break;
    case Unite2:
        meeting_.cameraFolder = folder;
        meeting_.cameraFile = shown;
        break;
    case Drivelif:
        if (meeting_.lifFolder != folder) {
            meeting_.lifFolder = folder;
            if (automaticMode_) {
                // A new result folder: every camera file is to be converted again, into it.
                SendMessageW(control(Listlif), LB_RESETCONTENT, 0, 0);
                automaticMode_->lifFolderChanged();
                showMode();
            }
        }
        break;
    default:
        meeting_.backupFolder = folder;
        break;
    }
}

void MainWindow::cameraStyleStep() {
    const HWND box = control(StarFormat);
    const auto state = Button_GetCheck(box);
    const CameraStyle style = state == BST_CHECKED         ? CameraStyle::Star
                              : state == BST_INDETERMINATE ? CameraStyle::Undecided
                                                           : CameraStyle::Trelmora;
    setStarValue(style == CameraStyle::Undecided ? CameraStyle::Trelmora : style);
    setText(StyleCamera, style == CameraStyle::Star ? " StartList pour Caméra KVT STAR"
                                                    : "StartList pour Caméra Trelmora");
    if (style != meeting_.cameraStyle) {
        meeting_.cameraStyle = style;
        // A file refused as the other camera's may be this camera's.
        automaticMode_->cameraStyleChanged();
        showMode();
    }
}

void MainWindow::setStarValue(CameraStyle style) {
    // Only code sets the grey state; the operator's clicks go between the two cameras.
    const HWND box = control(StarFormat);
    SetWindowLongPtrW(box, GWL_STYLE,
                      (GetWindowLongPtrW(box, GWL_STYLE) & ~LONG_PTR{0xF}) |
                          (style == CameraStyle::Undecided ? BS_AUTO3STATE : BS_AUTOCHECKBOX));
    Button_SetCheck(box, style == CameraStyle::Star        ? BST_CHECKED
                         : style == CameraStyle::Undecided ? BST_INDETERMINATE
                                                           : BST_UNCHECKED);
}

void MainWindow::onEvtcsvClick() {
    // One export window at a time: a click while it is open brings it forward.
    if (exportWindow_ != nullptr) {
        SetForegroundWindow(exportWindow_);
        return;
    }
    // MSSibra lists the event file, Startlist.csv and the race backup lines of the export.
    exportRun_ = ExportWindowRun();
    exportWindow_ =
        CreateWindowExW(0, kExportClass, L"MSSibra", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                        CW_USEDEFAULT, CW_USEDEFAULT, scaled(1100, dpi_), scaled(440, dpi_),
                        window_, nullptr, GetModuleHandleW(nullptr), this);
    const int gap = line_ / 2;
    const std::array<std::pair<Control, int>, 3> lists{
        {{List1, 420}, {List3, 380}, {TempLif, 252}}};
    const std::array<std::pair<Control, const char*>, 3> captions{
        {{Label1, "Liste Fichier evt Tarvel"},
         {Label2, "Liste Fichier Startlist.csv"},
         {Label3, "Liste Fichier Tmp"}}};
    int x = gap;
    for (std::size_t n = 0; n < lists.size(); ++n) {
        const int width = scaled(lists[n].second, dpi_);
        const HWND label =
            add(WC_STATICW, captions[n].second, captions[n].first, SS_LEFT, exportWindow_);
        const HWND list = add(WC_LISTBOXW, "", lists[n].first,
                              LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER, exportWindow_);
        SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        place(label, x, gap, width, line_);
        place(list, x, gap + line_ + gap, width, scaled(360, dpi_));
        x += width + gap;
    }
    // Its activation runs the export (runExport).
    ShowWindow(exportWindow_, SW_SHOWNORMAL);
}

void MainWindow::runExport() {
    if (!exportRun_.activated()) {
        return;
    }
    auto report = exportStartlist(platform_.drives, {meeting_.eventFile, meeting_.startlistFolder,
                                                     meeting_.backupFolder, meeting_.cameraStyle});
    if (report.outcome) {
        fillList(GetDlgItem(exportWindow_, List1), onScreen(report.outcome->eventLines));
        fillList(GetDlgItem(exportWindow_, List3), onScreen(report.outcome->startListLines));
        fillList(GetDlgItem(exportWindow_, TempLif), onScreen(report.outcome->backupLines));
        UpdateWindow(exportWindow_);
    }
    record(meeting_.eventFile, report.mark, report.status);
    DestroyWindow(exportWindow_);
}

void MainWindow::exportWindowClosed() {
    exportWindow_ = nullptr;
    if (ended_) {
        return;
    }
    if (const auto said = exportRun_.closed()) {
        setStatus(*said);
    }
    InvalidateRect(window_, nullptr, TRUE);
    SetForegroundWindow(window_);
}

void MainWindow::onCllifClick() {
    showConversion(automaticMode_->convertByHand(), true);
    showMode();
}

void MainWindow::showConversion(const ConversionReport& report, bool tell) {
    if (const auto listed = listedLifName(report, tell)) {
        SendMessageW(control(Listlif), LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wide(*listed).c_str()));
        // The new file takes its place in the list.
        if (report.written && report.lifFolder == meeting_.lifFolderText()) {
            if (const auto at = pickers_[3].model.addFile(*listed)) {
                SendMessageW(control(Filelif), LB_INSERTSTRING, *at,
                             reinterpret_cast<LPARAM>(wide(*listed).c_str()));
            }
        }
    }
    if (tell) {
        record(meeting_.cameraFile, report.mark, report.status, report.result);
    }
    if (report.written && report.result) {
        preview_.offer(*report.result);
        showPreview();
    }
}

void MainWindow::onFonctionautoClick() {
    if (!automaticMode_->running()) {
        // The lists as the folders stand, the first camera file named, then the start's pass.
        auto& camera = pickers_[2];
        camera.model.refreshFiles();
        pickers_[0].model.refreshFiles();
        showPicker(camera);
        showPicker(pickers_[0]);
        if (!camera.model.files().empty()) {
            SendMessageW(control(Fichier2), LB_SETCURSEL, 0, 0);
            onFileClicked(camera);
        }
    }
    automaticMode_->toggle();
    afterPass();
    showMode();
}

void MainWindow::onTimer(UINT_PTR id) {
    switch (id) {
    case Timer1:
        automaticMode_->tick();
        afterPass();
        break;
    case passSlices:
        KillTimer(window_, passSlices);
        automaticMode_->continuePass();
        afterPass();
        break;
    case pendingCount:
        automaticMode_->countPending();
        SetTimer(window_, pendingCount,
                 static_cast<UINT>(automaticMode_->pendingInterval().count()), nullptr);
        break;
    default:
        return;
    }
    showMode();
}

void MainWindow::afterPass() {
    if (automaticMode_->passUnderWay()) {
        // The window's events first, then the pass goes on.
        SetTimer(window_, passSlices, USER_TIMER_MINIMUM, nullptr);
        return;
    }
    fillList(control(List2), automaticMode_->handedOver());
    for (std::size_t n : {std::size_t{0}, std::size_t{2}, std::size_t{3}}) {
        if (pickers_[n].model.refreshFiles()) {
            fillList(control(*pickers_[n].files), pickers_[n].model.files());
        }
    }
}

void MainWindow::showMode() {
    const AutomaticMode& mode = *automaticMode_;
    if (mode.running()) {
        // Setting the timer again only changes its interval.
        SetTimer(window_, Timer1, static_cast<UINT>(mode.interval().count()), nullptr);
    } else {
        KillTimer(window_, Timer1);
        KillTimer(window_, passSlices);
    }
    if (mode.countsPending()) {
        SetTimer(window_, pendingCount, static_cast<UINT>(mode.pendingInterval().count()), nullptr);
    } else {
        KillTimer(window_, pendingCount);
    }
    setText(fonctionauto, mode.buttonCaption());
    setText(Heure, mode.clock());
    const StateLine state = mode.stateLine();
    stateColour_ = state.colour;
    setText(EtatAuto, state.text);
    InvalidateRect(control(EtatAuto), nullptr, TRUE);
    SetWindowTextW(window_, wide(mode.windowTitle()).c_str());
    // A stop the operator did not ask for: the task bar flashes until the window is looked at.
    if (mode.stoppedUnasked() && GetForegroundWindow() != window_) {
        FLASHWINFO flash{sizeof(FLASHWINFO), window_, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
        FlashWindowEx(&flash);
    }
}

bool MainWindow::leaveAllowed() {
    if (!automaticMode_->asksBeforeQuit()) {
        return true;
    }
    return MessageBoxW(window_, wide(kQuitWhileRunning).c_str(),
                       wide(automaticMode_->windowTitle()).c_str(),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void MainWindow::onQuit() {
    if (!leaveAllowed()) {
        return;
    }
    automaticMode_->stopAtEnd();
    showMode();
    if (const auto refused = settings_.saveAtQuit()) {
        setStatus(*refused);
        return;
    }
    ended_ = true;
    DestroyWindow(window_);
}

void MainWindow::onClose() {
    // Closing always ends the program, its settings saved when they can be.
    if (leaveAllowed()) {
        end();
    }
}

void MainWindow::end() {
    automaticMode_->stopAtEnd();
    // The window closes whatever the outcome; nothing is left to show why.
    settings_.saveAtClose();
    ended_ = true;
    DestroyWindow(window_);
}

LRESULT MainWindow::onCloseRequest(CloseRequest request) {
    if (request == CloseRequest::ask) {
        return automaticMode_->running() ? kAutomaticModeRuns : kAutomaticModeStopped;
    }
    // The setup program asked the operator already, when the mode ran.
    if (!ended_) {
        end();
    }
    return kClosing;
}

void MainWindow::onHelp() {
    if (const auto said = openGuide(platform_)) {
        setStatus(*said);
    }
}

void MainWindow::onValidation() {
    auto values = settingsValues(meeting_);
    values.folders[4] = pickers_[4].model.folder();
    const auto validated = options_.validate(values);
    setStatus(validated.status);
    if (validated.written) {
        ShowWindow(form2_, SW_HIDE);
    }
}

// ---- Journal, preview, status line ----------------------------------------

void MainWindow::record(const std::string& fileRead, std::optional<JournalMark> mark,
                        const std::string& status, const std::optional<WrittenResult>& result) {
    // A click with no file chosen read nothing: the status line alone says so.
    if (!mark) {
        setStatus(status);
        return;
    }
    const auto refused = dayJournal_.record(fileRead, *mark, status, result);
    showJournal(false);
    setStatus(refused ? status + ' ' + *refused : status);
}

void MainWindow::note(const std::string& text, bool notable) {
    const auto refused = dayJournal_.note(text, notable);
    showJournal(false);
    if (refused) {
        setStatus(*refused);
    }
}

void MainWindow::showJournal(bool measureAgain) {
    // Only the lines that came or changed are measured: a day's thousands of
    // lines are not laid out again at each conversion.
    const HWND list = control(Journal);
    const auto& entries = dayJournal_.entries().entries();
    if (measureAgain) {
        SendMessageW(list, LB_RESETCONTENT, 0, 0);
    }
    const auto put = [list, &entries](std::size_t row) {
        const auto text = wide(JournalEntries::shownText(entries[row]));
        SendMessageW(list, LB_INSERTSTRING, row, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageW(list, LB_SETITEMDATA, row, static_cast<LPARAM>(entries[row].look));
    };
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    // The newest lines on top, each at its row so that it is measured in its own font.
    const auto shown = static_cast<std::size_t>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (std::size_t row = 0; row + shown < entries.size(); ++row) {
        put(row);
    }
    // A failure its file has since got over changes its sign and font; the
    // earlier lines are looked through only when one has.
    if (dayJournal_.entries().redoneLines() != journalRedone_) {
        journalRedone_ = dayJournal_.entries().redoneLines();
        for (std::size_t row = 0; row < entries.size(); ++row) {
            if (SendMessageW(list, LB_GETITEMDATA, row, 0) !=
                static_cast<LRESULT>(entries[row].look)) {
                SendMessageW(list, LB_DELETESTRING, row, 0);
                put(row);
            }
        }
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    const int open = dayJournal_.entries().openFailures();
    setText(JournalEchecs, open == 0 ? std::string()
                                     : std::to_string(open) + (open == 1 ? " échec en attente"
                                                                         : " échecs en attente"));
}

void MainWindow::measureJournal(MEASUREITEMSTRUCT& item) {
    const HWND list = control(Journal);
    RECT client{};
    GetClientRect(list, &client);
    RECT room{0, 0, std::max<LONG>(client.right - 8, charWidth_ * 10), 0};
    const auto text = listText(list, static_cast<LRESULT>(item.itemID));
    // In the font the line is drawn in: an open failure's is bold.
    const auto& entries = dayJournal_.entries().entries();
    const bool bold = item.itemID < entries.size() &&
                      entries[item.itemID].look == JournalEntries::Look::openFailure;
    const HDC dc = GetDC(list);
    const HGDIOBJ before = SelectObject(dc, bold ? bold_ : font_);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &room,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    SelectObject(dc, before);
    ReleaseDC(list, dc);
    // A list's line is at most 255 pixels high.
    item.itemHeight = static_cast<UINT>(std::clamp(static_cast<int>(room.bottom) + 4, line_, 255));
}

void MainWindow::drawJournal(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1)) {
        return;
    }
    const auto& entries = dayJournal_.entries().entries();
    if (item.itemID >= entries.size()) {
        return;
    }
    const auto look = entries[item.itemID].look;
    COLORREF background = kBlack;
    COLORREF foreground = kWhite;
    HFONT font = font_;
    if (look == JournalEntries::Look::openFailure) {
        background = kFailedBackground;
        font = bold_;
    } else if (look == JournalEntries::Look::warned) {
        foreground = kWarnedText;
    } else if (look == JournalEntries::Look::redone) {
        foreground = kRedoneText;
    }
    if ((item.itemState & ODS_SELECTED) != 0) {
        background = kSelected;
        foreground = kWhite;
    }
    const HBRUSH brush = CreateSolidBrush(background);
    FillRect(item.hDC, &item.rcItem, brush);
    DeleteObject(brush);
    const auto text = listText(item.hwndItem, static_cast<LRESULT>(item.itemID));
    RECT room = item.rcItem;
    room.left += 4;
    room.top += 2;
    room.right -= 4;
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, foreground);
    const HGDIOBJ before = SelectObject(item.hDC, font);
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &room,
              DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    SelectObject(item.hDC, before);
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(item.hDC, &item.rcItem);
    }
}

void MainWindow::showJournalLine() {
    const auto row = SendMessageW(control(Journal), LB_GETCURSEL, 0, 0);
    const auto& entries = dayJournal_.entries().entries();
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size()) {
        return;
    }
    const auto chosen = entries.begin() + row;
    if (!chosen->result) {
        preview_.showNothing("Aucun fichier LIF écrit par cette ligne :\n" + chosen->line);
    } else {
        // The newest line with a result file: the preview follows new ones again.
        const bool latest = std::none_of(
            entries.begin(), chosen, [](const auto& entry) { return entry.result.has_value(); });
        preview_.open(*chosen->result, latest);
    }
    showPreview();
}

void MainWindow::showPreview() {
    const std::string& said = preview_.state();
    setText(ApercuEntete, preview_.header() + (said.empty() ? "" : "\n" + said));
    const HWND list = control(Apercu);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    int row = 0;
    for (const auto& line : preview_.rows()) {
        std::wstring first = wide(line.cells[0]);
        LVITEMW entry{};
        entry.mask = LVIF_TEXT;
        entry.iItem = row;
        entry.pszText = first.data();
        ListView_InsertItem(list, &entry);
        for (std::size_t n = 1; n < line.cells.size(); ++n) {
            std::wstring cell = wide(line.cells[n]);
            ListView_SetItemText(list, row, static_cast<int>(n), cell.data());
        }
        ++row;
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// A row whose bib the backup file did not hold stands out in amber.
LRESULT MainWindow::drawPreviewRow(NMLVCUSTOMDRAW& row) const {
    if (row.nmcd.dwDrawStage == CDDS_PREPAINT) {
        return CDRF_NOTIFYITEMDRAW;
    }
    const auto& rows = preview_.rows();
    if (row.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && row.nmcd.dwItemSpec < rows.size() &&
        rows[row.nmcd.dwItemSpec].unmatched) {
        row.clrText = kBlack;
        row.clrTextBk = kAmber;
        return CDRF_NEWFONT;
    }
    return CDRF_DODEFAULT;
}

void MainWindow::setStatus(const std::string& message) {
    setText(Statut, message);
}

void MainWindow::setText(int id, const std::string& text) {
    SetWindowTextW(control(id), wide(text).c_str());
}

LRESULT MainWindow::colours(HDC dc, HWND child) {
    // White on black; the state line green or amber, its words telling the two apart as well.
    if (GetDlgCtrlID(child) == EtatAuto) {
        const bool green = stateColour_ == StateColour::green;
        SetTextColor(dc, green ? kWhite : kBlack);
        SetBkColor(dc, green ? kGreen : kAmber);
        return reinterpret_cast<LRESULT>(green ? green_ : amber_);
    }
    SetTextColor(dc, kWhite);
    SetBkColor(dc, kBlack);
    return reinterpret_cast<LRESULT>(black_);
}

// ---- Window procedures ---------------------------------------------------

LRESULT CALLBACK MainWindow::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self != nullptr ? self->handle(message, w, l) : DefWindowProcW(window, message, w, l);
}

LRESULT CALLBACK MainWindow::exportProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* self = ownerOf(window, message, l);
    if (self == nullptr) {
        return DefWindowProcW(window, message, w, l);
    }
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(w) != WA_INACTIVE) {
            PostMessageW(window, kRunExport, 0, 0);
        }
        break;
    case kRunExport:
        self->runExport();
        return 0;
    case WM_DESTROY:
        self->exportWindowClosed();
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        return self->colours(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l));
    default:
        break;
    }
    return DefWindowProcW(window, message, w, l);
}

LRESULT CALLBACK MainWindow::form2Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    auto* self = ownerOf(window, message, l);
    if (self == nullptr) {
        return DefWindowProcW(window, message, w, l);
    }
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(w) != WA_INACTIVE) {
            self->onForm2Activated();
        }
        return DefWindowProcW(window, message, w, l);
    case WM_COMMAND:
        if (LOWORD(w) == IDCANCEL) {
            ShowWindow(window, SW_HIDE);
        } else if (LOWORD(w) == IDOK) {
            self->onValidation();
        } else {
            self->onCommand(LOWORD(w), HIWORD(w));
        }
        return 0;
    case WM_SIZE:
        self->layoutForm2();
        return 0;
    case WM_CLOSE:
        ShowWindow(window, SW_HIDE);
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        return self->colours(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l));
    default:
        return DefWindowProcW(window, message, w, l);
    }
}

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
            return drawPreviewRow(*reinterpret_cast<NMLVCUSTOMDRAW*>(l));
        }
        return 0;
    }
    case WM_TIMER:
        onTimer(w);
        return 0;
    case WM_SIZE:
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
        layout();
        return 0;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
        if (item->CtlID == Journal) {
            measureJournal(*item);
            return TRUE;
        }
        break;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(l);
        if (item->CtlID == Journal) {
            drawJournal(*item);
            return TRUE;
        }
        break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        return colours(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l));
    case WM_CLOSE:
        onClose();
        return 0;
    case WM_DESTROY:
        if (ended_) {
            PostQuitMessage(0);
        }
        window_ = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, w, l);
}

} // namespace sibratarvel::win
