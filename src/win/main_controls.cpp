/*
 * Creates the main window's child controls in one pass, which MainWindow::build runs once its
 * window exists. Each control gets its class, its style, its id and, where it has one, its
 * caption, but no position: layOutMain places them and showPage decides which page's are visible.
 * The window's code then finds them by id to fill them.
 */
#include "main_controls.h"

#include "controls.h"
#include "wide_text.h"
#include "window_kit.h"

#include <commctrl.h>

namespace sibratarvel::win {

namespace {

HWND add(HWND window, const wchar_t* kind, const std::string& text, Control id, DWORD style) {
    return addControl(window, kind, text, id, style);
}

} // namespace

// The tab control is created first, yet Tab reaches it last: build moves it to the bottom of the
// z-order, which keyboard navigation follows.
void addMainControls(HWND window) {
    // In Tab order: the pages, the bottom line, the journal, the preview, then the tabs.
    const HWND tabs = add(window, WC_TABCONTROLW, "", tbsOptions, WS_TABSTOP | WS_CLIPSIBLINGS);
    for (int page = 0; page < 2; ++page) {
        // A tab's text pointer is not const, hence the local copy; the control keeps its own, so
        // the string may go at the end of the turn.
        std::wstring text = wide(kTabCaptions[page]);
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = text.data();
        TabCtrl_InsertItem(tabs, page, &tab);
    }

    const DWORD group = BS_GROUPBOX | WS_CLIPSIBLINGS;
    const DWORD drive = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    // Without LBS_NOTIFY a list sends its parent no selection or double click.
    // LBS_NOINTEGRALHEIGHT keeps the height given by the layout instead of rounding it down to
    // whole lines.
    const DWORD list = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | WS_BORDER;
    // Paths are shown here: SS_NOPREFIX keeps an & in a folder's name, and SS_PATHELLIPSIS
    // shortens a long path in its middle, so that its end stays readable.
    const DWORD label = SS_LEFTNOWORDWRAP | SS_SUNKEN | SS_NOPREFIX | SS_PATHELLIPSIS;
    const DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    add(window, WC_BUTTONW, caption("fraSample1"), fraSample1, group);
    add(window, WC_COMBOBOXW, "", Unite, drive);
    add(window, WC_LISTBOXW, "", Repertoire, list);
    add(window, WC_LISTBOXW, "", Fichier, list);
    add(window, WC_STATICW, "", NomFic, label);
    add(window, WC_BUTTONW, caption("Frame1"), Frame1, group);
    add(window, WC_COMBOBOXW, "", Drivecsv, drive);
    add(window, WC_LISTBOXW, "", Dircsv, list);
    add(window, WC_STATICW, "", Fcsv, label);
    add(window, WC_BUTTONW, caption("evtcsv"), evtcsv, button);
    // The box changes its own check before it sends BN_CLICKED, so onCommand reads the new state.
    add(window, WC_BUTTONW, caption("SuiviEvt"), SuiviEvt, BS_AUTOCHECKBOX | WS_TABSTOP);

    add(window, WC_BUTTONW, caption("fraSample2"), fraSample2, group);
    add(window, WC_COMBOBOXW, "", Unite2, drive);
    add(window, WC_LISTBOXW, "", Repertoire2, list);
    add(window, WC_LISTBOXW, "", Fichier2, list);
    add(window, WC_STATICW, "", NomFic2, label);
    add(window, WC_BUTTONW, caption("Frame2"), Frame2, group);
    add(window, WC_COMBOBOXW, "", Drivelif, drive);
    add(window, WC_LISTBOXW, "", Dirlif, list);
    add(window, WC_LISTBOXW, "", Filelif, list);
    add(window, WC_STATICW, "", Flif, label);
    add(window, WC_LISTBOXW, "", Listlif, list);
    add(window, WC_BUTTONW, caption("cllif"), cllif, button);

    add(window, WC_STATICW, "", StyleCamera, SS_LEFT | SS_NOPREFIX);
    add(window, WC_BUTTONW, caption("StarFormat"), StarFormat, BS_AUTOCHECKBOX | WS_TABSTOP);
    add(window, WC_STATICW, "", Heure, SS_LEFT | SS_NOPREFIX);
    add(window, WC_STATICW, "", EtatAuto, SS_LEFT | SS_NOPREFIX);
    add(window, WC_BUTTONW, caption("fonctionauto"), fonctionauto, button);
    add(window, WC_BUTTONW, caption("cmdCancel"), cmdCancel, button);
    add(window, WC_STATICW, caption("credit"), credit, SS_LEFT | SS_NOPREFIX);
    add(window, WC_STATICW, "", JournalEchecs, SS_LEFT | SS_NOPREFIX);
    add(window, WC_STATICW, "", Statut, SS_LEFT | SS_NOPREFIX);
    // Lines wrapped, never cut: the whole reason is on screen.
    add(window, WC_LISTBOXW, "", Journal,
        LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | WS_VSCROLL |
            WS_TABSTOP | WS_BORDER);
    add(window, WC_STATICW, "", ApercuEntete, SS_LEFT | SS_NOPREFIX);
    // The selected row stays marked when the focus goes elsewhere.
    add(window, WC_LISTVIEWW, "", Apercu,
        LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP | WS_BORDER);
    // Held by the window, never shown: the names handed over and the file in hand.
    add(window, WC_LISTBOXW, "", List2, LBS_NOINTEGRALHEIGHT);
    add(window, WC_STATICW, "", NomFic3, SS_LEFT);
    // Neither layOutMain nor showPage touches these two, so hiding them once is enough.
    ShowWindow(GetDlgItem(window, List2), SW_HIDE);
    ShowWindow(GetDlgItem(window, NomFic3), SW_HIDE);
}

} // namespace sibratarvel::win
