#pragma once

#include <csignal>

// Windows only: what ends `watch` there as SIGTERM does elsewhere, after the
// file in hand, with its last line and exit status 0.
namespace sibratarvel::cli {

// From now on Ctrl+C, Ctrl+Break, closing the console window, the user's
// logoff and the system's shutdown set `stop`, and so does requestWatchStop(); a
// request that came before is kept for it.
void stopOnRequest(volatile std::sig_atomic_t& stop);

// The service manager asks the service to stop (or the system shuts down).
void requestWatchStop();

// The program runs as a service: a user's logoff is not its end, and a
// shutdown comes from the service manager.
void ignoreConsoleEvents();

} // namespace sibratarvel::cli
