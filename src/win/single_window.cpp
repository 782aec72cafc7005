/*
 * Claims a settings folder with a named mutex and, when the name is already taken, looks for the
 * window that carries the same tag and brings it forward. The tag serves as both mutex name and
 * window property, so a holder is found only once mark has been called on its window; until then
 * the second program just learns that the claim failed.
 */
#include "single_window.h"

#include "main_window.h"

#include <cwctype>
#include <functional>

namespace sibratarvel::win {

namespace {

constexpr const wchar_t* kProperty = L"SibraTarvel.TmpSibra";

struct Search {
    const std::wstring* tag;
    HWND found;
};

BOOL CALLBACK findMarked(HWND window, LPARAM l) {
    auto* search = reinterpret_cast<Search*>(l);
    wchar_t kind[64]{};
    GetClassNameW(window, kind, 64);
    if (std::wstring(kind) == MainWindow::kClassName &&
        GetPropW(window, search->tag->c_str()) != nullptr) {
        search->found = window;
        // FALSE ends the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

} // namespace

SingleWindow::SingleWindow(const std::filesystem::path& settingsFolder) {
    // A mutex name holds no backslash: the folder, without regard to case, by its hash.
    std::wstring folder = std::filesystem::absolute(settingsFolder).lexically_normal().wstring();
    for (auto& c : folder) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    tag_ = std::wstring(kProperty) + L"." + std::to_wstring(std::hash<std::wstring>{}(folder));
    mutex_ = CreateMutexW(nullptr, TRUE, (L"Local\\" + tag_).c_str());
    // GetLastError must be read right after the creation: an existing mutex still gives a valid
    // handle, and only the error code tells the two cases apart.
    claimed_ = mutex_ != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
    if (claimed_) {
        return;
    }
    Search search{&tag_, nullptr};
    EnumWindows(findMarked, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) {
        if (IsIconic(search.found)) {
            ShowWindow(search.found, SW_RESTORE);
        }
        SetForegroundWindow(search.found);
    }
}

SingleWindow::~SingleWindow() {
    if (mutex_ != nullptr) {
        if (claimed_) {
            ReleaseMutex(mutex_);
        }
        CloseHandle(mutex_);
    }
}

void SingleWindow::mark(HWND window) const {
    // The value only has to differ from null, which GetPropW returns for a property that is not
    // there.
    SetPropW(window, tag_.c_str(), reinterpret_cast<HANDLE>(1));
}

} // namespace sibratarvel::win
