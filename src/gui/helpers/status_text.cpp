#include "helpers/status_text.h"

#include "paths/path_text.h"

namespace sibratarvel {

QString quoted(const QString& text) {
    constexpr qsizetype kLongest = 120;
    const QString shown = text.size() > kLongest ? text.left(kLongest) + QStringLiteral("…") : text;
    return QStringLiteral("« ") + shown + QStringLiteral(" »");
}

} // namespace sibratarvel
