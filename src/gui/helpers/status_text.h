#pragma once

#include <QString>

namespace sibratarvel {

// A folder or value between French quotes for the status line; a text read
// from a damaged settings file can be of any length, so long ones are cut.
QString quoted(const QString& text);

} // namespace sibratarvel
