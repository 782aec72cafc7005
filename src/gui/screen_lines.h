#pragma once

#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace sibratarvel {

// File contents are cp1252 bytes; the lists show them as the operator reads them.
QString screenText(std::string_view cp1252);
QStringList screenLines(const std::vector<std::string>& cp1252Lines);

} // namespace sibratarvel
