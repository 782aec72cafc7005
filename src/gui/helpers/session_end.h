#pragma once

#include <functional>

class QObject;

namespace sibratarvel {

// SIGTERM and SIGHUP (a logout, a shutdown, a service manager's stop) are
// turned into `end`, called from the event loop as the window's own close
// is, so that the day is kept. Once per program; `owner` holds the watch.
void endOnTermination(QObject* owner, std::function<void()> end);

} // namespace sibratarvel
