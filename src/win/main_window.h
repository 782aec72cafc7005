#pragma once

#include "app/automatic_mode.h"
#include "app/day_journal.h"
#include "app/export_window_run.h"
#include "app/folder_picker.h"
#include "app/meeting_state.h"
#include "app/options_file.h"
#include "app/race_preview.h"
#include "app/settings_session.h"
#include "close_request.h"
#include "controls.h"
#include "results/conversion_session.h"
#include "settings/platform.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

namespace sibratarvel::win {

// frmOptions on Windows: a plain Win32 view of the meeting's state and of the
// automatic mode, which forwards the operator's acts to them. The pickers
// write the state; the conversions read it; the window keeps no state of
// its own beyond the handles of its controls.
class MainWindow {
  public:
    // Builds the window, hidden, and runs its start-up: settings loaded from
    // the settings folder TmpSibra, the day's journal read again.
    explicit MainWindow(Platform platform);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND handle() const { return window_; }
    // Whether `message` is the window's keyboard (Tab, Esc, Enter, accelerators):
    // the message loop hands it over first.
    bool keyboard(MSG& message);

    // The window class, by which a second program finds the open window.
    static constexpr const wchar_t* kClassName = L"frmOptions";

  private:
    // One picker chain and the controls that show it.
    struct Picker {
        FolderPicker model;
        Control drive, folder, label;
        std::optional<Control> files;
        PickerLabel shows;
    };

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK form2Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK exportProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);

    void build();
    void buildForm2();
    HWND add(const wchar_t* kind, const std::string& text, Control id, DWORD style,
             HWND parent = nullptr);
    HWND control(int id) const;
    void setFonts();
    void layout();
    void layoutForm2();
    void onTabSelected();
    void showPage();

    void startUp();
    // Gives a saved folder back to a picker, as the settings line and the options file do.
    std::optional<RestoreFailure> restore(Picker& picker, const std::string& folder);
    void onForm2Activated();

    void onCommand(int id, int code);
    void onDriveChosen(Picker& picker);
    void onFolderOpened(Picker& picker);
    void onFileClicked(Picker& picker);
    void showPicker(const Picker& picker);
    void pickerMoved(const Picker& picker);
    void cameraStyleStep();
    void setStarValue(CameraStyle style);

    void onEvtcsvClick();
    // MSSibra active: its one export, then it closes itself.
    void runExport();
    // MSSibra gone, with or without its export: the main window comes back.
    void exportWindowClosed();
    void onCllifClick();
    void showConversion(const ConversionReport& report, bool tell);
    void onFonctionautoClick();
    void onTimer(UINT_PTR id);
    void afterPass();
    void showMode();
    bool leaveAllowed();
    void onQuit();
    void onClose();
    // Ends the program as the close box does once allowed: the mode stopped, the settings saved.
    void end();
    // The setup program's request (close_request.h).
    LRESULT onCloseRequest(CloseRequest request);
    // F1 and "Fichier > Aide".
    void onHelp();
    void onValidation();

    void record(const std::string& fileRead, std::optional<JournalMark> mark,
                const std::string& status, const std::optional<WrittenResult>& result = {});
    void note(const std::string& line, bool notable);
    // The journal's lines as the entries stand; all measured again at a new width.
    void showJournal(bool measureAgain);
    void measureJournal(MEASUREITEMSTRUCT& item);
    void drawJournal(const DRAWITEMSTRUCT& item);
    // The race of the journal line chosen, in the preview.
    void showJournalLine();
    void showPreview();
    LRESULT drawPreviewRow(NMLVCUSTOMDRAW& row) const;
    void setStatus(const std::string& message);
    void setText(int id, const std::string& text);
    LRESULT colours(HDC dc, HWND control);

    Platform platform_;
    MeetingState meeting_;
    ConversionSession session_;
    DayJournal dayJournal_;
    SettingsSession settings_;
    OptionsFile options_;
    RacePreview preview_;
    std::array<Picker, 5> pickers_; // evt, Startlist.csv, cl, lif, race backups (Form2)
    std::unique_ptr<AutomaticMode> automaticMode_;
    std::size_t journalRedone_ = 0; // the journal's lines got over, as last shown
    bool ended_ = false;

    HWND window_ = nullptr;
    HWND form2_ = nullptr;
    HWND exportWindow_ = nullptr; // MSSibra, while it is open
    ExportWindowRun exportRun_;
    HFONT font_ = nullptr;
    HFONT bold_ = nullptr;
    UINT dpi_ = 96;
    int line_ = 16;     // the height of a line of text
    int charWidth_ = 7; // an average character's width
    HBRUSH black_;
    HBRUSH green_;
    HBRUSH amber_;
    StateColour stateColour_ = StateColour::amber;
};

} // namespace sibratarvel::win
