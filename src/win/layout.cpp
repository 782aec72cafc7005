#include "layout.h"

#include "controls.h"

#include <algorithm>
#include <commctrl.h>
#include <vector>

namespace sibratarvel::win {

int layOutMain(HWND window, const Fonts& fonts, const std::array<PickerView::Ids, 4>& pickers) {
    const auto control = [window](int id) { return GetDlgItem(window, id); };
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right;
    const int height = client.bottom;
    const int line = fonts.line;
    const int charWidth = fonts.charWidth;
    const int gap = line / 3;
    const int button = line + line / 2 + 4;
    const int labelHeight = line + 4;

    // The bottom: the camera style, the mode's clock, state line and buttons,
    // then the credit, then the status line of two lines.
    const int statusHeight = 2 * line + 4;
    const int bottomRow = std::max(button, 2 * line + 4);
    const int bottom = height - gap - statusHeight - gap - line - gap - bottomRow;
    const int buttonWidth = charWidth * 12;
    const int styleWidth = charWidth * 34;
    int x = gap;
    place(control(StyleCamera), x, bottom, styleWidth, line);
    place(control(StarFormat), x, bottom + line + 2, styleWidth, line + 2);
    x += styleWidth + gap;
    place(control(Heure), x, bottom, charWidth * 14, bottomRow);
    x += charWidth * 14 + gap;
    const int stateWidth = width - x - 2 * (buttonWidth + gap) - gap;
    place(control(EtatAuto), x, bottom, stateWidth, bottomRow);
    x += stateWidth + gap;
    place(control(fonctionauto), x, bottom + (bottomRow - button) / 2, buttonWidth, button);
    place(control(cmdCancel), x + buttonWidth + gap, bottom + (bottomRow - button) / 2, buttonWidth,
          button);
    const int creditTop = bottom + bottomRow + gap;
    place(control(credit), gap, creditTop, width / 2 - gap, line);
    place(control(JournalEchecs), width / 2, creditTop, width / 2 - gap, line);
    place(control(Statut), gap, creditTop + line + gap, width - 2 * gap, statusHeight);

    // The pages take a third of the width, and no less than their tabs need.
    const int top = gap;
    const int pagesHeight = bottom - gap - top;
    const int pagesWidth = std::max(width / 3, charWidth * 52);
    const HWND tabs = control(tbsOptions);
    place(tabs, gap, top, pagesWidth, pagesHeight);
    RECT inside{0, 0, pagesWidth, pagesHeight};
    TabCtrl_AdjustRect(tabs, FALSE, &inside);
    const int left = gap + inside.left + gap;
    const int pageWidth = inside.right - inside.left - 2 * gap;
    const int pageTop = top + inside.top + gap;
    const int pageHeight = inside.bottom - inside.top - 2 * gap;

    // One frame: the drive list above the folder list, the files beside them, the label below.
    const auto frame = [&](int box, const PickerView::Ids& picker, int frameTop, int frameHeight) {
        place(control(box), left, frameTop, pageWidth, frameHeight);
        const int innerLeft = left + gap;
        const int innerTop = frameTop + line + gap;
        const int innerWidth = pageWidth - 2 * gap;
        const int listsHeight = frameHeight - line - 3 * gap - labelHeight;
        const int half = picker.files ? (innerWidth - gap) / 2 : innerWidth;
        place(control(picker.drive), innerLeft, innerTop, half, line * 10);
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
    // The event page's follow check box takes a row of its own above the button.
    const int eventFramesHeight = framesHeight - button - gap;
    const int eventFirst = eventFramesHeight * 11 / 20;
    frame(fraSample1, pickers[0], pageTop, eventFirst);
    frame(Frame1, pickers[1], pageTop + eventFirst + gap, eventFramesHeight - eventFirst - gap);
    frame(fraSample2, pickers[2], pageTop, first);
    frame(Frame2, pickers[3], pageTop + first + gap, framesHeight - first - gap);
    place(control(Listlif), 0, 0, 0, 0); // kept for the conversions, shown in the journal
    const int buttonTop = pageTop + framesHeight + gap;
    place(control(evtcsv), left + pageWidth - charWidth * 20, buttonTop, charWidth * 20, button);
    place(control(SuiviEvt), left, pageTop + eventFramesHeight + gap, pageWidth, button);
    place(control(cllif), left + pageWidth - charWidth * 20, buttonTop, charWidth * 20, button);

    // Beside the pages: the journal, then the preview of the last result file.
    const int sideLeft = gap + pagesWidth + gap;
    const int sideWidth = width - sideLeft - gap;
    const int journalHeight = pagesHeight * 11 / 20;
    place(control(Journal), sideLeft, top, sideWidth, journalHeight);
    // The race, its details, the file, and a line of what is said of it.
    place(control(ApercuEntete), sideLeft, top + journalHeight + gap, sideWidth, 4 * line);
    const int previewTop = top + journalHeight + 2 * gap + 4 * line;
    place(control(Apercu), sideLeft, previewTop, sideWidth, top + pagesHeight - previewTop);
    return sideWidth;
}

void showPage(HWND window) {
    const int page = TabCtrl_GetCurSel(GetDlgItem(window, tbsOptions));
    const std::array<std::vector<int>, 2> controls{{
        {fraSample1, Unite, Repertoire, Fichier, NomFic, Frame1, Drivecsv, Dircsv, Fcsv, evtcsv,
         SuiviEvt},
        {fraSample2, Unite2, Repertoire2, Fichier2, NomFic2, Frame2, Drivelif, Dirlif, Filelif,
         Flif, cllif},
    }};
    for (std::size_t n = 0; n < controls.size(); ++n) {
        for (int id : controls[n]) {
            ShowWindow(GetDlgItem(window, id), static_cast<int>(n) == page ? SW_SHOW : SW_HIDE);
        }
    }
    ShowWindow(GetDlgItem(window, Listlif), SW_HIDE);
}

} // namespace sibratarvel::win
