/*
 * Converts each line with screenText, keeping order and number, so that row n shows line n.
 */
#include "helpers/screen_lines.h"

#include "app/screen_text.h"

namespace sibratarvel {

QStringList screenLines(const std::vector<std::string>& cp1252Lines) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(cp1252Lines.size()));
    for (const auto& line : cp1252Lines) {
        lines.append(QString::fromStdString(screenText(line)));
    }
    return lines;
}

} // namespace sibratarvel
