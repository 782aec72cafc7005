#pragma once

#include <QStringList>
#include <optional>

namespace sibratarvel {

// The window's own command line: -h/--help and -v/--version. Returns the exit
// status when the arguments ask for help or the version, or are wrong, after
// printing the answer; nothing when the window is to open. Before the window's
// application exists Qt's own options (-platform, -style...) are still among
// the arguments, so `refuseUnknown` false leaves an argument it does not know
// for later instead of refusing it.
std::optional<int> answerArguments(const QStringList& arguments, bool refuseUnknown);

} // namespace sibratarvel
