/*
 * Puts text between French quotation marks, cut to 120 UTF-16 units: 120 stay whole, 121 become
 * the first 120 and an ellipsis.
 */
#include "status_text.h"

#include "platform/path_text.h"

namespace sibratarvel {

QString quoted(const QString& text) {
    constexpr qsizetype kLongest = 120;
    const QString shown = text.size() > kLongest ? text.left(kLongest) + QStringLiteral("…") : text;
    return QStringLiteral("« ") + shown + QStringLiteral(" »");
}

QString quoted(const std::filesystem::path& hostPath) {
    return quoted(QString::fromStdString(utf8Text(hostPath)));
}

} // namespace sibratarvel
