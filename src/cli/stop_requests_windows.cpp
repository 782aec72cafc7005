#include "stop_requests_windows.h"

#include <atomic>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace sibratarvel::cli {

namespace {

std::atomic<volatile std::sig_atomic_t*> stopFlag{nullptr};
std::atomic<bool> stopPending{false};
std::atomic<bool> asService{false};

BOOL WINAPI onConsoleEvent(DWORD event) {
    if (asService) {
        return FALSE;
    }
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        requestWatchStop();
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        requestWatchStop();
        // The system ends the program as soon as this returns: wait here
        // while watch finishes the file in hand and writes its last line;
        // its end takes this thread with it (or the system's own time limit).
        Sleep(INFINITE);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void stopOnRequest(volatile std::sig_atomic_t& stop) {
    stopFlag = &stop;
    if (stopPending) {
        stop = 1;
    }
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void requestWatchStop() {
    // Set before the flag is read: whichever of the two comes second sees the other.
    stopPending = true;
    if (volatile std::sig_atomic_t* flag = stopFlag) {
        *flag = 1;
    }
}

void ignoreConsoleEvents() {
    asService = true;
}

} // namespace sibratarvel::cli
