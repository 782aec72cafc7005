#pragma once

#include <QStringList>
#include <string>
#include <vector>

namespace sibratarvel {

// File contents are cp1252 bytes; the lists show them as the operator reads them.
QStringList screenLines(const std::vector<std::string>& cp1252Lines);

} // namespace sibratarvel
