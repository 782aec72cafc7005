/*
 * Turns a window message into a close request, or into nothing when the message or its wParam is
 * not a known one.
 */
#include "close_request.h"

namespace sibratarvel::win {

std::optional<CloseRequest> closeRequest(UINT message, WPARAM w) {
    static const UINT registered = RegisterWindowMessageW(kCloseRequestName);
    // A failed registration gives 0, which is also WM_NULL.
    if (registered == 0 || message != registered) {
        return std::nullopt;
    }
    switch (static_cast<CloseRequest>(w)) {
    case CloseRequest::ask:
    case CloseRequest::close:
        return static_cast<CloseRequest>(w);
    }
    return std::nullopt;
}

} // namespace sibratarvel::win
