// The behaviours both views of the window show alike, run on the Windows
// window: the operator's clicks and keys as the window messages they send,
// what the window shows read back with messages.
#include "controls.h"
#include "main_window.h"
#include "support/temp_dir.h"
#include "support/window_behaviours.h"
#include "window_messages.h"

#include <algorithm>
#include <chrono>
#include <commctrl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <windows.h>

namespace sibratarvel::win {
namespace {

using messages::threadWindow;
using messages::windowText;
using test::Leave;
using test::MeetingFolders;
using test::Question;

// The question asked before leaving, answered once it is up.
struct Answer {
    // Static because a timer procedure gets no pointer to the driver: leave() sets the wanted
    // answer here and clears the question before it arms the timer.
    static inline bool yes = false;
    static inline std::optional<Question> asked;
    // Runs from the message loop of the box itself, while leave() waits inside the call that
    // raised it. A tick that comes before the box is up returns and leaves the timer running for
    // the next.
    static void CALLBACK whenAsked(HWND, UINT, UINT_PTR timer, DWORD) {
        const HWND box = threadWindow(L"#32770");
        if (box == nullptr) {
            return;
        }
        // Stopped before the button is pressed, so that no later tick answers a second time.
        KillTimer(nullptr, timer);
        const HWND no = GetDlgItem(box, IDNO);
        // The low four bits of a button's style hold its kind, so the mask drops the other flags
        // before No is compared with the default push button.
        asked = Question{windowText(GetDlgItem(box, 0xFFFF)),
                         (GetWindowLongW(no, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON};
        const int button = yes ? IDYES : IDNO;
        SendMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
    }
};

// The Version box, read once it is up, then closed by OK.
struct VersionReader {
    static inline test::VersionSeen seen;
    static void CALLBACK whenShown(HWND, UINT, UINT_PTR timer, DWORD) {
        const HWND box = threadWindow(L"#32770");
        if (box == nullptr) {
            return;
        }
        KillTimer(nullptr, timer);
        seen = test::VersionSeen{windowText(box), windowText(GetDlgItem(box, 0xFFFF)),
                                 GetDlgItem(box, IDOK) != nullptr &&
                                     GetDlgItem(box, IDCANCEL) != nullptr};
        // The box's text keeps its lines in CR LF.
        std::erase(seen.text, '\r');
        SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    }
};

// Drives a MainWindow on the test's own thread. What is sent with SendMessageW has been handled
// when the call returns; keys are posted instead, because they must pass through
// MainWindow::keyboard, which pumpUntil() calls.
class Win32Driver : public test::OperatorDriver {
  public:
    Win32Driver() : folders_(test::layMeeting(dir_.path())) { openWindow(); }
    Win32Driver(const Win32Driver&) = delete;
    Win32Driver& operator=(const Win32Driver&) = delete;
    ~Win32Driver() override {
        // A window that ended posted the thread's WM_QUIT: the next test's
        // message boxes would end with it at once.
        MSG message;
        while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    // Called again after closeWindow(), it builds a new window on the same folders, so files left
    // by the earlier one are still there.
    void openWindow() override {
        DriveMap drives;
        drives.map("C", dir_ / "c");
        drives.map("D", dir_ / "d");
        // Each slice of a pass converts one file.
        window_ = std::make_unique<MainWindow>(
            Platform{folders_.settings, dir_ / "c/Travail", drives,
                     [] { return std::string("14:05:09"); },
                     [] { return std::string("2016-06-15"); }, folders_.guide,
                     [this](const std::filesystem::path& document) {
                         opened_.push_back(document);
                         return true;
                     }},
            std::chrono::milliseconds(0));
        hwnd_ = window_->handle();
        ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    }
    void closeWindow() override {
        SendMessageW(hwnd_, WM_CLOSE, 0, 0);
        // A condition true at once makes a single sweep: what is queued is handled while the
        // MainWindow object still exists, and only then is it released.
        pumpUntil([] { return true; });
        window_.reset();
    }
    void endSession() override {
        if (SendMessageW(hwnd_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) != FALSE) {
            SendMessageW(hwnd_, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        }
    }
    void tickOnce() override { SendMessageW(hwnd_, WM_TIMER, Timer1, 0); }
    void closeOptions() override { SendMessageW(threadWindow(L"Form2"), WM_CLOSE, 0, 0); }
    test::VersionSeen showVersion() override {
        VersionReader::seen = {};
        // Armed before the command, since the box holds SendMessageW until the timer procedure
        // closes it.
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, VersionReader::whenShown);
        SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(mnu_Version, 0), 0);
        KillTimer(nullptr, timer);
        return VersionReader::seen;
    }

    const MeetingFolders& folders() const override { return folders_; }

    void selectPage(int page) override {
        TabCtrl_SetCurSel(item(tbsOptions), page);
        // Setting the tab by message does not notify the parent, so the change an operator's click
        // would report is sent by hand.
        NMHDR change{item(tbsOptions), static_cast<UINT_PTR>(tbsOptions), TCN_SELCHANGE};
        SendMessageW(hwnd_, WM_NOTIFY, tbsOptions, reinterpret_cast<LPARAM>(&change));
    }
    void clickEventFile() override { clickFile(Fichier, "meeting.evt"); }
    void clickExport() override { click(evtcsv); }
    void closeExportWindow() override { SendMessageW(threadWindow(L"MSSibra"), WM_CLOSE, 0, 0); }
    void handleEvents() override {
        pumpUntil([] { return threadWindow(L"MSSibra") == nullptr; });
        pumpUntil([] { return true; });
    }
    void clickCameraFile(const std::string& name) override { clickFile(Fichier2, name); }
    void clickConvert() override { click(cllif); }
    void clickMarche() override { click(fonctionauto); }
    void setStarCamera(bool star) override {
        // BM_SETCHECK tells the parent nothing. The state is set first, so that the click that
        // follows finds the box as wanted.
        SendMessageW(item(StarFormat), BM_SETCHECK, star ? BST_CHECKED : BST_UNCHECKED, 0);
        click(StarFormat);
    }
    void setFollowing(bool on) override {
        SendMessageW(item(SuiviEvt), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        click(SuiviEvt);
    }
    bool following() const override {
        return SendMessageW(item(SuiviEvt), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    void waitForFollower() override {
        // Any change in the number of lines ends the wait: with 3 lines at the start, a fourth
        // does. A line written before this call does not count.
        const auto before = journal().size();
        pumpUntil([&] { return journal().size() != before; });
    }
    void pass() override {
        // A tick as Timer1 gives it, then the slices of its pass, which the
        // window runs once its events are handled.
        SendMessageW(hwnd_, WM_TIMER, Timer1, 0);
        bool slices = true;
        while (slices) {
            // Windows makes a WM_TIMER only once its interval has run out, so the sleep lets the
            // next slice come due before the queue is read.
            Sleep(30);
            slices = false;
            MSG message;
            while (PeekMessageW(&message, hwnd_, WM_TIMER, WM_TIMER, PM_REMOVE)) {
                // Another round is made only if this one saw a slice: slices in two rounds and
                // none in the third end the loop after three.
                slices |= message.wParam == passSlices;
                // Timer1's own tick is taken off the queue and dropped, or it could start a second
                // pass within this one.
                if (message.wParam != Timer1) {
                    DispatchMessageW(&message);
                }
            }
        }
    }
    void askHelp(test::Help way) override {
        if (way == test::Help::f1) {
            PostMessageW(item(Journal), WM_KEYDOWN, VK_F1, 1);
            PostMessageW(item(Journal), WM_KEYUP, VK_F1, static_cast<LPARAM>(0xC0000001));
            // Never done, so the pump runs its full 100 ms: the posted keys give no sign of having
            // been handled.
            pumpUntil([] { return false; }, std::chrono::milliseconds(100));
        } else {
            SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(mnu_Aide, 0), 0);
        }
    }
    std::vector<std::filesystem::path> documentsOpened() const override { return opened_; }
    std::optional<Question> leave(Leave way, bool yes) override {
        // Answer and timer are ready before the window is asked to leave, because the question
        // blocks the steps below until it is answered. If none is raised, asked stays empty and so
        // does the result.
        Answer::yes = yes;
        Answer::asked.reset();
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, Answer::whenAsked);
        switch (way) {
        case Leave::escape:
            // Esc in the control that has the keyboard, through the window's keyboard.
            PostMessageW(item(Journal), WM_KEYDOWN, VK_ESCAPE, 1);
            PostMessageW(item(Journal), WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0000001));
            pumpUntil([] { return false; }, std::chrono::milliseconds(300));
            break;
        case Leave::closeBox:
            SendMessageW(hwnd_, WM_CLOSE, 0, 0);
            break;
        case Leave::sortir:
            click(cmdCancel);
            break;
        }
        KillTimer(nullptr, timer);
        return Answer::asked;
    }

    bool windowOpen() const override { return IsWindow(hwnd_) != FALSE; }
    std::string title() const override { return windowText(hwnd_); }
    std::string status() const override { return windowText(item(Statut)); }
    std::string buttonCaption() const override { return windowText(item(fonctionauto)); }
    std::string stateLine() const override { return windowText(item(EtatAuto)); }
    std::optional<StateColour> stateColour() const override {
        const COLORREF colour = messages::paintedBackground(hwnd_, item(EtatAuto));
        if (colour == RGB(0, 110, 0)) {
            return StateColour::green;
        }
        if (colour == RGB(255, 176, 0)) {
            return StateColour::amber;
        }
        return std::nullopt;
    }
    test::LabelSeen folderLabel(Chain chain) const override {
        // In the order of Chain after backup: value 1 gives index 0, NomFic, and value 4 gives
        // index 3, Flif. A change to the order of Chain must be made here too.
        static constexpr int kLabels[] = {NomFic, Fcsv, NomFic2, Flif};
        const HWND form2 = threadWindow(L"Form2");
        const HWND parent = chain == Chain::backup ? form2 : hwnd_;
        const HWND label = chain == Chain::backup
                               ? GetDlgItem(form2, TempName)
                               : item(kLabels[static_cast<std::size_t>(chain) - 1]);
        return {windowText(label), messages::paintedBackground(parent, label) == RGB(255, 176, 0)};
    }
    bool starCamera() const override {
        return SendMessageW(item(StarFormat), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    std::vector<std::string> journal() const override { return lines(Journal); }
    std::vector<std::string> handedOver() const override { return lines(List2); }
    std::vector<std::string> lifNames() const override { return lines(Listlif); }
    std::string failuresLine() const override { return windowText(item(JournalEchecs)); }
    std::string selectedCameraFile() const override {
        const HWND list = item(Fichier2);
        const auto row = SendMessageW(list, LB_GETCURSEL, 0, 0);
        const auto rows = lines(Fichier2);
        // With no selection LB_GETCURSEL gives -1, so the sign is tested before the cast to an
        // unsigned index.
        return row < 0 || static_cast<std::size_t>(row) >= rows.size()
                   ? std::string()
                   : rows[static_cast<std::size_t>(row)];
    }
    std::string previewHeading() const override { return windowText(item(ApercuEntete)); }
    std::vector<std::vector<std::string>> previewRows() const override {
        return messages::listViewRows(item(Apercu));
    }

  private:
    // Looks in the main window first, then in Form2, whose controls are found only while it is
    // open. The result is null when neither has the id.
    HWND item(int id) const {
        const HWND found = GetDlgItem(hwnd_, id);
        return found != nullptr ? found : GetDlgItem(threadWindow(L"Form2"), id);
    }
    // What a control sends its window when the operator uses it.
    void notify(int id, int code) {
        // The direct parent gets the message, so a control of Form2 reports to Form2 and not to
        // the main window.
        const HWND control = item(id);
        SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(id, code),
                     reinterpret_cast<LPARAM>(control));
    }
    void click(int id) { notify(id, BN_CLICKED); }
    void clickFile(int id, const std::string& name) {
        // A file that came since the list was read: the folder opened again reads it.
        if (const auto shown = lines(id);
            std::find(shown.begin(), shown.end(), name) == shown.end()) {
            notify(id == Fichier ? Repertoire : Repertoire2, LBN_DBLCLK);
        }
        // Read again, because reopening the folder may have moved the rows; the index must fit the
        // list as it is now.
        const auto rows = lines(id);
        const auto row = std::find(rows.begin(), rows.end(), name);
        ASSERT_NE(row, rows.end()) << "no file " << name << " in list " << id;
        SendMessageW(item(id), LB_SETCURSEL, static_cast<WPARAM>(row - rows.begin()), 0);
        notify(id, LBN_SELCHANGE);
    }
    std::vector<std::string> lines(int id) const { return messages::listLines(item(id)); }
    // Runs the window's messages, keys through its keyboard, until `done` or
    // `longest`; Timer1's own ticks are left out, so that the test gives every pass.
    void pumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds longest = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + longest;
        do {
            MSG message;
            // The null window takes in the thread's windows and also the timers that belong to
            // none, such as those of leave() and showVersion().
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_TIMER && message.hwnd == hwnd_ &&
                    message.wParam == Timer1) {
                    continue;
                }
                // Asked for each message, as the one before may have destroyed the window. A
                // message that keyboard() took is not dispatched again.
                if (!IsWindow(hwnd_) || !window_->keyboard(message)) {
                    TranslateMessage(&message);
                    DispatchMessageW(&message);
                }
            }
            // Tested only once the queue is empty, and at least once however short the limit.
            if (done()) {
                return;
            }
            Sleep(20);
        } while (std::chrono::steady_clock::now() < end);
    }

    // Order matters: folders_ is laid from dir_, and at the end the window goes before the list
    // its callback writes to and the folders it works on.
    test::TempDir dir_;
    MeetingFolders folders_;
    std::vector<std::filesystem::path> opened_;
    std::unique_ptr<MainWindow> window_;
    HWND hwnd_ = nullptr;
};

class Win32WindowBehaviour : public ::testing::TestWithParam<test::WindowBehaviour> {};

TEST_P(Win32WindowBehaviour, Holds) {
    // Each behaviour gets a fresh driver, with its own folders and window.
    Win32Driver window;
    GetParam().check(window);
}

INSTANTIATE_TEST_SUITE_P(Table, Win32WindowBehaviour, ::testing::ValuesIn(test::windowBehaviours()),
                         test::behaviourName);

} // namespace
} // namespace sibratarvel::win
