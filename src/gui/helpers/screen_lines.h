#pragma once

#include "paths/drive_map.h"
#include "paths/message.h"

#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace sibratarvel {

// File contents are cp1252 bytes; the lists show them as the operator reads them.
QString screenText(std::string_view cp1252);
QStringList screenLines(const std::vector<std::string>& cp1252Lines);

// A host path in the Windows form the labels show; as it is when it lies on no drive.
QString screenPath(const std::filesystem::path& path, const DriveMap& drives);

// A report of the core with its paths in the Windows form the labels show.
QString screenMessage(const Message& message, const DriveMap& drives);

} // namespace sibratarvel
