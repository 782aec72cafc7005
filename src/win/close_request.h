#pragma once

#include <optional>
#include <windows.h>

// The setup program's request, before it replaces or removes the program: it
// finds the open window by its class, asks whether the automatic mode runs
// (to ask the operator first), then asks the window to close as its close box
// does, the settings saved and the stop journaled, without the window's own
// question. The registered message's name is the setup program's too.
namespace sibratarvel::win {

inline constexpr const wchar_t* kCloseRequestName = L"SibraTarvel.DemandeDeFermeture";

// The message's wParam: what the setup program asks.
enum class CloseRequest : WPARAM { ask = 0, close = 1 };

// The answers; 0 (a window that does not know the message) is none of them.
inline constexpr LRESULT kAutomaticModeStopped = 1;
inline constexpr LRESULT kAutomaticModeRuns = 2;
inline constexpr LRESULT kClosing = 1;

// The request `message` carries, if it is the setup program's.
std::optional<CloseRequest> closeRequest(UINT message, WPARAM w);

} // namespace sibratarvel::win
