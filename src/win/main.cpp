#include "files/long_path_windows.h"
#include "main_window.h"
#include "paths/path_text.h"
#include "settings/settings_folder.h"
#include "single_window.h"

#include <cstdlib>
#include <filesystem>
#include <windows.h>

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

std::filesystem::path userSettingsFolder() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    return appData != nullptr ? std::filesystem::path(appData) / L"SibraTarvel"
                              : std::filesystem::path();
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    const auto folder = programFolder();
    std::error_code ec;
    sibratarvel::Platform platform{
        sibratarvel::settingsFolder(folder, writable(folder), userSettingsFolder()),
        std::filesystem::current_path(ec),
        sibratarvel::driveMapFromEnvironment().drives,
        sibratarvel::systemTimeOfDay,
        sibratarvel::systemDate,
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
