#pragma once

#include <QStringList>
#include <optional>

namespace sibratarvel {

// The window's own command line: -h/--help and -v/--version. Returns the exit
// status when the arguments ask for help or the version, or are wrong, after
// printing the answer; nothing when the window is to open. Qt's own options
// (-platform, -style...) are left to the window's application.
std::optional<int> answerArguments(const QStringList& arguments);

} // namespace sibratarvel
