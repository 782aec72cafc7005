#include "app/guide.h"
#include "files/long_path_windows.h"
#include "main_window.h"
#include "paths/path_text.h"
#include "settings/settings_folder.h"
#include "single_window.h"

#include <cstdlib>
#include <filesystem>
#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

namespace {

std::filesystem::path programFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    return std::filesystem::path(name).parent_path();
}

// Whether this user may write beside the program: a portable copy, not Program Files.
bool writable(const std::filesystem::path& folder) {
    const auto probe = sibratarvel::win32Path(folder / L"sibratarvel-essai-ecriture.tmp");
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

std::filesystem::path knownFolder(REFKNOWNFOLDERID which) {
    PWSTR found = nullptr;
    std::filesystem::path folder;
    if (SHGetKnownFolderPath(which, KF_FLAG_DEFAULT, nullptr, &found) == S_OK) {
        folder = found;
    }
    CoTaskMemFree(found);
    return folder;
}

// A program in Program Files is an installed one, even when this user may
// write there (an administrator, Wine): its settings, journal and files of
// the day go to the user's own folders, never beside the program.
bool installed(const std::filesystem::path& folder) {
    const auto here = folder.lexically_normal().wstring();
    for (const auto& programs :
         {knownFolder(FOLDERID_ProgramFiles), knownFolder(FOLDERID_ProgramFilesX86)}) {
        const auto prefix = programs.lexically_normal().wstring();
        if (!prefix.empty() && here.size() > prefix.size() &&
            CompareStringOrdinal(here.c_str(), static_cast<int>(prefix.size()), prefix.c_str(),
                                 static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL &&
            here[prefix.size()] == L'\\') {
            return true;
        }
    }
    return false;
}

bool openDocument(const std::filesystem::path& document) {
    const auto done =
        ShellExecuteW(nullptr, L"open", document.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(done) > 32;
}

std::filesystem::path userSettingsFolder() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    return appData != nullptr ? std::filesystem::path(appData) / L"SibraTarvel"
                              : std::filesystem::path();
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    // The shell's calls (the guide opened) want COM on the window's thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const auto folder = programFolder();
    const bool portable = writable(folder) && !installed(folder);
    std::error_code ec;
    sibratarvel::Platform platform{
        sibratarvel::settingsFolder(folder, portable, userSettingsFolder()),
        // An installed copy's lists start in the user's documents, which the user may write.
        portable ? std::filesystem::current_path(ec) : knownFolder(FOLDERID_Documents),
        sibratarvel::driveMapFromEnvironment().drives,
        sibratarvel::systemTimeOfDay,
        sibratarvel::systemDate,
        sibratarvel::guideFile(folder),
        openDocument,
    };
    const sibratarvel::win::SingleWindow single(platform.settingsFolder);
    if (!single.claimed()) {
        return 0; // the window already open on these settings came to the front
    }
    sibratarvel::win::MainWindow window(std::move(platform));
    single.mark(window.handle());
    ShowWindow(window.handle(), show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!window.keyboard(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
