#include "helpers/screen_lines.h"

#include "text/cp1252.h"

namespace sibratarvel {

QString screenText(std::string_view cp1252) {
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

QStringList screenLines(const std::vector<std::string>& cp1252Lines) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(cp1252Lines.size()));
    for (const auto& line : cp1252Lines) {
        lines.append(screenText(line));
    }
    return lines;
}

QString screenPath(const std::filesystem::path& path, const DriveMap& drives) {
    return QString::fromStdString(drives.toWindows(path).value_or(path.string()));
}

QString screenMessage(const Message& message, const DriveMap& drives) {
    return QString::fromStdString(message.render([&drives](const std::filesystem::path& path) {
        return screenPath(path, drives).toStdString();
    }));
}

} // namespace sibratarvel
