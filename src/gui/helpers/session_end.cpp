/*
 * Carries a termination signal into Qt's event loop through a socket pair: the handler writes one
 * byte at one end, a notifier on the other end reads it and calls `end`.
 */
#include "helpers/session_end.h"

#include <QObject>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace sibratarvel {

namespace {

// The signal handler may only write to a socket; the event loop reads it.
int wakeUp[2] = {-1, -1};

// Runs between any two instructions of the program, so it keeps to write, which is allowed in a
// signal handler; Qt calls and allocation are not.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeUp[0], &byte, 1);
}

} // namespace

void endOnTermination(QObject* owner, std::function<void()> end) {
    // The pair must exist before the handlers are installed below; without it the signals keep the
    // effect they had.
    if (wakeUp[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, wakeUp) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(wakeUp[1], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [end = std::move(end)] {
        char byte = 0;
        // Takes the byte out, or the notifier would fire again for the same signal.
        [[maybe_unused]] const auto read = ::read(wakeUp[1], &byte, 1);
        end();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace sibratarvel
