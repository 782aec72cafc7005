// The Windows window driven by window messages, as an operator's clicks and
// keys send them, on a temporary machine: C: and D: on temporary folders, E:
// not ready. What it shows is read back with messages too.
#include "close_request.h"
#include "controls.h"
#include "main_window.h"
#include "support/temp_dir.h"
#include "window_messages.h"

#include <algorithm>
#include <chrono>
#include <commctrl.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace sibratarvel::win {
namespace {

namespace fs = std::filesystem;
using messages::listLines;
using messages::listViewRows;
using messages::threadWindow;
using messages::utf8;
using messages::wideText;
using messages::windowText;
using test::TempDir;

std::string trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() {
        fs::create_directories(dir_ / "c/Programme");
        fs::create_directories(dir_ / "c/Travail");
        for (const char* folder : {"Evt", "Csv", "Tmp", "Camera", "Lif"}) {
            fs::create_directories(dir_ / "d/Meeting" / folder);
        }
        fs::copy_file(fs::path(SIBRATARVEL_SAMPLES) / "meeting.evt",
                      dir_ / "d/Meeting/Evt/meeting.evt");
    }

    Platform platform() const {
        DriveMap drives;
        drives.map("C", dir_ / "c");
        drives.map("D", dir_ / "d");
        drives.map("E", dir_ / "absent");
        return Platform{dir_ / "c/Programme/TmpSibra",
                        dir_ / "c/Travail",
                        drives,
                        [] { return std::string("14:05:09"); },
                        [] { return std::string("2016-06-15"); },
                        {},
                        {}};
    }

    void open() {
        window_ = std::make_unique<MainWindow>(platform());
        hwnd_ = window_->handle();
        ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    }

    HWND item(int id) const {
        const HWND found = GetDlgItem(hwnd_, id);
        if (found != nullptr) {
            return found;
        }
        // Form2's controls, in the dialog the window owns.
        return GetDlgItem(threadWindow(L"Form2"), id);
    }

    // What a control sends its window when the operator uses it.
    void notify(int id, int code) {
        const HWND control = item(id);
        SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(id, code),
                     reinterpret_cast<LPARAM>(control));
    }
    void click(int id) { notify(id, BN_CLICKED); }
    void chooseDrive(int id, const std::string& drive) {
        const auto row = SendMessageW(item(id), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(wideText(drive).c_str()));
        ASSERT_NE(row, CB_ERR) << drive;
        SendMessageW(item(id), CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        notify(id, CBN_SELCHANGE);
    }
    // Selects the entry named `name` of a list (folders are indented).
    void select(int id, const std::string& name) {
        const auto rows = lines(id);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (trimmed(rows[row]) == name) {
                SendMessageW(item(id), LB_SETCURSEL, row, 0);
                return;
            }
        }
        FAIL() << "no entry " << name << " in list " << id;
    }
    void openFolder(int id, const std::string& name) {
        select(id, name);
        notify(id, LBN_DBLCLK);
    }
    void clickFile(int id, const std::string& name) {
        select(id, name);
        notify(id, LBN_SELCHANGE);
    }
    // A folder chosen from the drive down, as on the Linux window.
    void pick(int drive, int folders, const std::vector<std::string>& path) {
        chooseDrive(drive, "D:");
        for (const auto& name : path) {
            openFolder(folders, name);
        }
    }

    std::string text(int id) const { return windowText(item(id)); }
    std::vector<std::string> lines(int id) const { return listLines(item(id)); }
    std::vector<std::vector<std::string>> previewRows() const { return listViewRows(item(Apercu)); }
    // The state line's background, as the window paints it.
    COLORREF stateColour() const { return messages::paintedBackground(hwnd_, item(EtatAuto)); }

    // Runs the window's messages, keys through its keyboard, until `done` or 30 s.
    bool pumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (!IsWindow(hwnd_) || !window_->keyboard(message)) {
                    TranslateMessage(&message);
                    DispatchMessageW(&message);
                }
            }
            Sleep(20);
        }
        return true;
    }
    // A key pressed in `id`, the control that has the keyboard.
    void press(int id, WPARAM key) {
        PostMessageW(item(id), WM_KEYDOWN, key, 1);
        PostMessageW(item(id), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    }

    // MSSibra runs its export once it is active, then closes: the click and its run.
    void exportNow() {
        click(evtcsv);
        ASSERT_TRUE(pumpUntil([] { return threadWindow(L"MSSibra") == nullptr; }))
            << "MSSibra still open";
    }

    // The meeting's folders chosen by hand, the star camera, then the export.
    void exportMeeting() {
        pick(Unite, Repertoire, {"Meeting", "Evt"});
        clickFile(Fichier, "meeting.evt");
        pick(Drivecsv, Dircsv, {"Meeting", "Csv"});
        pick(TmpDrive, TmpDir, {"Meeting", "Tmp"});
        SendMessageW(item(StarFormat), BM_SETCHECK, BST_CHECKED, 0);
        click(StarFormat);
        exportNow();
    }

    TempDir dir_;
    std::unique_ptr<MainWindow> window_;
    HWND hwnd_ = nullptr;
};

TEST_F(WindowTest, ExportsTheEventFileChosenInTheLists) {
    open();
    exportMeeting();
    EXPECT_EQ(text(NomFic), "D:\\Meeting\\Evt\\meeting.evt");
    EXPECT_EQ(text(Fcsv), "D:\\Meeting\\Csv");
    EXPECT_EQ(text(TempName), "D:\\Meeting\\Tmp");
    EXPECT_EQ(text(StyleCamera), " StartList pour Caméra KVT STAR");
    EXPECT_TRUE(fs::exists(dir_ / "d/Meeting/Csv/Startlist.csv"));
    EXPECT_FALSE(fs::is_empty(dir_ / "d/Meeting/Tmp"));
    const auto journal = lines(Journal);
    ASSERT_EQ(journal.size(), 1U);
    EXPECT_EQ(journal[0].rfind("\u2714 14:05:09", 0), 0U) << journal[0];
    EXPECT_NE(text(Statut).find("Startlist.csv"), std::string::npos) << text(Statut);
    // The journal of the day holds the same line.
    const auto day = test::readBytes(dir_ / "c/Programme/TmpSibra/Journal-2016-06-15.txt");
    EXPECT_NE(day.find(journal[0].substr(4)), std::string::npos) << day;
}

TEST_F(WindowTest, ExportWithoutEventFileSaysSoAndWritesNothing) {
    open();
    pick(Drivecsv, Dircsv, {"Meeting", "Csv"});
    exportNow();
    EXPECT_TRUE(fs::is_empty(dir_ / "d/Meeting/Csv"));
    EXPECT_FALSE(text(Statut).empty());
    EXPECT_TRUE(lines(Journal).empty());
}

TEST_F(WindowTest, DriveNotReadyKeepsTheListsAndSaysWhich) {
    open();
    pick(Unite, Repertoire, {"Meeting"});
    chooseDrive(Unite, "E:");
    EXPECT_EQ(text(Statut), "Le lecteur E: n'est pas prêt : la liste garde son lecteur.");
    wchar_t shown[8]{};
    GetWindowTextW(item(Unite), shown, 8);
    EXPECT_EQ(std::wstring(shown), L"D:");
    EXPECT_EQ(text(NomFic), "D:\\Meeting\\");
    // A drive chosen again shows the folder it showed last.
    chooseDrive(Unite, "C:");
    chooseDrive(Unite, "D:");
    EXPECT_EQ(text(NomFic), "D:\\Meeting\\");
}

TEST_F(WindowTest, ConvertsDroppedCameraFilesInAutomaticMode) {
    open();
    exportMeeting();
    TabCtrl_SetCurSel(item(tbsOptions), 1);
    NMHDR change{item(tbsOptions), static_cast<UINT_PTR>(tbsOptions), TCN_SELCHANGE};
    SendMessageW(hwnd_, WM_NOTIFY, tbsOptions, reinterpret_cast<LPARAM>(&change));
    EXPECT_TRUE(IsWindowVisible(item(Fichier2)));
    EXPECT_FALSE(IsWindowVisible(item(Fichier)));
    pick(Unite2, Repertoire2, {"Meeting", "Camera"});
    pick(Drivelif, Dirlif, {"Meeting", "Lif"});

    EXPECT_EQ(stateColour(), RGB(255, 176, 0)); // amber: stopped
    click(fonctionauto);
    EXPECT_EQ(text(fonctionauto), "&Arrêt");
    EXPECT_EQ(stateColour(), RGB(0, 110, 0)); // green: the results reach TARVEL
    const fs::path camera = fs::path(SIBRATARVEL_SAMPLES) / "camera-star";
    std::size_t dropped = 0;
    for (const auto& entry : fs::directory_iterator(camera)) {
        fs::copy_file(entry.path(), dir_ / "d/Meeting/Camera" / entry.path().filename());
        ++dropped;
    }
    const auto lifs = [this] {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(dir_ / "d/Meeting/Lif")) {
            count += entry.path().extension() == ".lif" ? 1U : 0U;
        }
        return count;
    };
    ASSERT_TRUE(pumpUntil([&] { return lifs() == dropped && lines(List2).size() == dropped; }))
        << lifs() << " result files of " << dropped;
    EXPECT_EQ(text(EtatAuto).rfind("Mode automatique : en marche", 0), 0U) << text(EtatAuto);
    EXPECT_EQ(lines(Filelif).size(), dropped);
    // Every conversion in the journal, newest first, and the last race in the preview.
    const auto journal = lines(Journal);
    std::size_t converted = 0;
    for (const auto& line : journal) {
        converted += line.find(".lif") != std::string::npos ? 1U : 0U;
    }
    EXPECT_EQ(converted, dropped);
    const auto rows = previewRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_FALSE(rows[0][3].empty()); // the name
    EXPECT_FALSE(rows[0][6].empty()); // the time
    EXPECT_NE(text(ApercuEntete).find("Épreuve"), std::string::npos);
    // A double click on the oldest conversion's line shows its race instead.
    const std::string latest = text(ApercuEntete);
    const auto first = std::find_if(journal.begin(), journal.end(), [](const std::string& line) {
        return line.find("100M CAM FINALE.lif") != std::string::npos;
    });
    ASSERT_NE(first, journal.end());
    SendMessageW(item(Journal), LB_SETCURSEL, static_cast<WPARAM>(first - journal.begin()), 0);
    notify(Journal, LBN_DBLCLK);
    EXPECT_EQ(text(ApercuEntete).rfind("100m CAM Finale", 0), 0U) << text(ApercuEntete);
    EXPECT_NE(text(ApercuEntete).find("Course plus ancienne"), std::string::npos);
    // F5: back to the newest race, which the preview follows again.
    press(Journal, VK_F5);
    EXPECT_TRUE(pumpUntil([&] { return text(ApercuEntete) == latest; })) << text(ApercuEntete);

    // For the comparison with the Linux build's files (scripts/test-windows.sh).
    if (const char* out = std::getenv("SIBRATARVEL_WINDOW_OUTPUT")) {
        fs::copy(dir_ / "d/Meeting/Csv", fs::path(out) / "csv");
        fs::copy(dir_ / "d/Meeting/Tmp", fs::path(out) / "tmp");
        fs::copy(dir_ / "d/Meeting/Lif", fs::path(out) / "lif");
    }
}

TEST_F(WindowTest, AFailedConversionStaysMarkedUntilItsFileConverts) {
    fs::copy_file(fs::path(SIBRATARVEL_SAMPLES) / "camera-star/1F1CAM.cl",
                  dir_ / "d/Meeting/Camera/1F1CAM.cl");
    open();
    pick(Unite2, Repertoire2, {"Meeting", "Camera"});
    clickFile(Fichier2, "1F1CAM.cl");
    pick(Drivelif, Dirlif, {"Meeting", "Lif"});
    click(cllif); // the Trelmora camera chosen: the Star camera's file is refused
    auto journal = lines(Journal);
    ASSERT_EQ(journal.size(), 1U);
    EXPECT_EQ(journal[0].rfind("\u2716", 0), 0U) << journal[0];
    EXPECT_EQ(text(JournalEchecs), "\u2716 1 échec en attente");

    SendMessageW(item(StarFormat), BM_SETCHECK, BST_CHECKED, 0);
    click(StarFormat);
    click(cllif);
    journal = lines(Journal);
    ASSERT_EQ(journal.size(), 2U);
    EXPECT_NE(journal[0].rfind("\u2716", 0), 0U) << journal[0];
    EXPECT_EQ(journal[1].rfind("\u21BB", 0), 0U) << journal[1];
    EXPECT_EQ(text(JournalEchecs), "Aucun échec en attente");
    EXPECT_TRUE(fs::exists(dir_ / "d/Meeting/Lif/100M CAM FINALE.lif"));
}

TEST_F(WindowTest, EscWhileStoppedLeavesAndTheNextWindowStartsOnTheSavedFolders) {
    fs::create_directories(dir_ / "c/Programme/TmpSibra");
    open();
    exportMeeting();
    pick(Unite2, Repertoire2, {"Meeting", "Camera"});
    press(Fichier, VK_ESCAPE);
    ASSERT_TRUE(pumpUntil([this] { return !IsWindow(hwnd_); }));

    window_.reset();
    open();
    EXPECT_EQ(text(NomFic), "D:\\Meeting\\Evt\\");
    EXPECT_EQ(text(Fcsv), "D:\\Meeting\\Csv");
    EXPECT_EQ(text(NomFic2), "D:\\Meeting\\Camera\\");
    EXPECT_EQ(text(StyleCamera), " StartList pour Caméra KVT STAR");
    // The day's journal read again: the export of the first window is listed.
    ASSERT_EQ(lines(Journal).size(), 1U);
}

// The setup program's request: asked, the window says whether the automatic
// mode runs; told to close, it ends as its close box does but without its
// question (a question would keep the request waiting): the stop journaled,
// the settings saved. Another request is no request.
TEST_F(WindowTest, TheSetupProgramsRequestClosesTheWindowWithoutAQuestion) {
    fs::create_directories(dir_ / "c/Programme/TmpSibra");
    open();
    exportMeeting();
    pick(Unite2, Repertoire2, {"Meeting", "Camera"});
    pick(Drivelif, Dirlif, {"Meeting", "Lif"});
    const UINT request = RegisterWindowMessageW(kCloseRequestName);
    const auto send = [this, request](WPARAM what) {
        DWORD_PTR answer = 0;
        EXPECT_NE(SendMessageTimeoutW(hwnd_, request, what, 0, SMTO_ABORTIFHUNG, 5000, &answer), 0)
            << "no answer within 5 s to " << what;
        return static_cast<LRESULT>(answer);
    };
    EXPECT_EQ(send(0), kAutomaticModeStopped);
    click(fonctionauto);
    EXPECT_EQ(send(0), kAutomaticModeRuns);
    EXPECT_EQ(send(7), 0);
    EXPECT_TRUE(IsWindow(hwnd_));

    EXPECT_EQ(send(1), kClosing);
    EXPECT_FALSE(IsWindow(hwnd_));
    const auto settings = test::readBytes(dir_ / "c/Programme/TmpSibra/TempDir.ini");
    EXPECT_NE(settings.find(";D:\\Meeting\\Camera;D:\\Meeting\\Lif;"), std::string::npos)
        << settings;
    EXPECT_TRUE(test::readBytes(dir_ / "c/Programme/TmpSibra/Journal-2016-06-15.txt")
                    .ends_with("Mode automatique arrêté : sortie du programme.\r\n"));
}

// The layout at a monitor's scale: every control of both pages inside the
// window, and every caption whole.
TEST_F(WindowTest, TheFirstOptionsWriteTheDefaultLineSilentlyAndValidationTheWholeLine) {
    open();
    const std::string before = text(Statut);
    const auto dialogFile = dir_ / "c/TmpSibra/TempDir"; // where Windows has always kept it
    SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(mnu_Options, 0), 0);
    ASSERT_TRUE(pumpUntil([&dialogFile] { return fs::exists(dialogFile); }));
    EXPECT_EQ(test::readBytes(dialogFile), ";c:\\;c:\\;c:\\;c:\\;c:\\;;\r\n");
    EXPECT_EQ(text(Statut), before) << "a new installation's first Options say nothing";

    pick(TmpDrive, TmpDir, {"Meeting", "Tmp"});
    click(TmpValide);
    EXPECT_EQ(test::readBytes(dialogFile),
              ";C:\\Travail;C:\\Travail;C:\\Travail;C:\\Travail;D:\\Meeting\\Tmp;0;\r\n");
    EXPECT_EQ(text(Statut), "Dossier de sauvegarde des courses enregistré : « D:\\Meeting\\Tmp ».");
    EXPECT_FALSE(IsWindowVisible(GetParent(item(TmpDir))));
}

TEST_F(WindowTest, EveryControlOnScreenAtEachScale) {
    open();
    struct Screen {
        UINT dpi;
        RECT window;
    };
    for (const Screen screen : {Screen{96, {0, 0, 1024, 738}}, Screen{120, {0, 0, 1280, 984}},
                                Screen{144, {0, 0, 1600, 860}}, Screen{192, {0, 0, 1920, 1040}}}) {
        SendMessageW(hwnd_, WM_DPICHANGED, MAKEWPARAM(screen.dpi, screen.dpi),
                     reinterpret_cast<LPARAM>(&screen.window));
        RECT client{};
        GetClientRect(hwnd_, &client);
        for (int page = 0; page < 2; ++page) {
            TabCtrl_SetCurSel(item(tbsOptions), page);
            NMHDR change{item(tbsOptions), static_cast<UINT_PTR>(tbsOptions), TCN_SELCHANGE};
            SendMessageW(hwnd_, WM_NOTIFY, tbsOptions, reinterpret_cast<LPARAM>(&change));
            for (HWND child = GetWindow(hwnd_, GW_CHILD); child != nullptr;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                if (!IsWindowVisible(child)) {
                    continue;
                }
                RECT box{};
                GetWindowRect(child, &box);
                MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&box), 2);
                const int id = GetDlgCtrlID(child);
                EXPECT_GE(box.left, 0) << id << " at " << screen.dpi << " dpi";
                EXPECT_GE(box.top, 0) << id << " at " << screen.dpi << " dpi";
                EXPECT_LE(box.right, client.right) << id << " at " << screen.dpi << " dpi";
                EXPECT_LE(box.bottom, client.bottom) << id << " at " << screen.dpi << " dpi";
                wchar_t kind[32]{};
                GetClassNameW(child, kind, 32);
                if (std::wstring(kind) != L"Button" || GetWindowTextLengthW(child) == 0) {
                    continue;
                }
                // A caption whole: its width in the control's own font, within the control.
                wchar_t caption[128]{};
                GetWindowTextW(child, caption, 128);
                const HDC dc = GetDC(child);
                const HGDIOBJ before = SelectObject(
                    dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
                SIZE size{};
                GetTextExtentPoint32W(dc, caption, static_cast<int>(wcslen(caption)), &size);
                SelectObject(dc, before);
                ReleaseDC(child, dc);
                const bool box3 = (GetWindowLongW(child, GWL_STYLE) & 0xF) >= BS_CHECKBOX &&
                                  (GetWindowLongW(child, GWL_STYLE) & 0xF) != BS_GROUPBOX;
                EXPECT_LE(size.cx + (box3 ? size.cy + 4 : 0), box.right - box.left)
                    << utf8(caption) << " at " << screen.dpi << " dpi";
            }
        }
    }
}

} // namespace
} // namespace sibratarvel::win
