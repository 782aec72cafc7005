/*
 * Passes the text through quotedText as UTF-8 and brings the result back.
 */
#include "helpers/status_text.h"

#include "app/screen_text.h"

namespace sibratarvel {

QString quoted(const QString& text) {
    return QString::fromStdString(quotedText(text.toStdString()));
}

} // namespace sibratarvel
