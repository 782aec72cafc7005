#include "widgets/status_line.h"

#include <QPainter>
#include <QTextLayout>

namespace sibratarvel {

namespace {

constexpr QChar kNoBreakSpace(0x00A0);
constexpr QChar kBreakHere(0x200B); // zero-width space: a line may end there

// Inside « », spaces do not end a line and a backslash may: a path is cut
// between two of its folders, never in a name.
QString keepPathsWhole(const QString& message) {
    QString laid;
    laid.reserve(message.size() + message.size() / 8);
    int depth = 0;
    for (const QChar c : message) {
        if (c == QChar(0x00AB)) {
            ++depth;
        } else if (c == QChar(0x00BB) && depth > 0) {
            --depth;
        }
        if (depth > 0 && c == ' ') {
            laid += kNoBreakSpace;
            continue;
        }
        laid += c;
        if (depth > 0 && (c == '\\' || c == '/')) {
            laid += kBreakHere;
        }
    }
    return laid;
}

QString asTyped(QString line) {
    return line.remove(kBreakHere).replace(kNoBreakSpace, ' ');
}

} // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    setObjectName("Statut");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(kLines * fontMetrics().lineSpacing() + 2 * frameWidth() + 4);
}

void StatusLine::say(const QString& message) {
    setText(message);
    setToolTip(message);
    update();
}

QStringList StatusLine::shownLines() const {
    QStringList lines;
    for (const auto& line : layOut(textArea().width())) {
        lines << asTyped(line);
    }
    return lines;
}

QStringList StatusLine::layOut(int width) const {
    if (text().isEmpty() || width <= 0) {
        return {};
    }
    const QString laid = keepPathsWhole(text());
    QTextLayout layout(laid, font());
    QTextOption option;
    // A path longer than the whole line still has to be cut somewhere.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    int lastStart = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == kLines - 1) {
            lastStart = line.textStart();
            break;
        }
        lines << laid.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (lines.size() == kLines - 1 && lastStart > 0) {
        lines << fontMetrics().elidedText(laid.mid(lastStart), Qt::ElideRight, width);
    }
    return lines;
}

QRect StatusLine::textArea() const {
    return contentsRect().adjusted(2, 2, -2, -2);
}

void StatusLine::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = textArea();
    painter.setPen(palette().color(QPalette::WindowText));
    const int spacing = fontMetrics().lineSpacing();
    const auto lines = layOut(area.width());
    // Short messages sit in the middle of the line, as the label always showed them.
    int y = area.top() + (area.height() - static_cast<int>(lines.size()) * spacing) / 2;
    for (const auto& line : lines) {
        painter.drawText(QRect(area.left(), y, area.width(), spacing),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += spacing;
    }
}

} // namespace sibratarvel
