/*
 * Shows a state as a coloured label, with the same text as its tool tip.
 */
#include "widgets/auto_state_line.h"

namespace sibratarvel {

namespace {

const QString kGreenStyle =
    QStringLiteral("QLabel { color: white; background: rgb(0, 110, 0); padding: 2px 6px; }");
const QString kAmberStyle = QStringLiteral(
    "QLabel { color: black; background: rgb(255, 176, 0); padding: 2px 6px; font-weight: bold; }");

} // namespace

AutoStateLine::AutoStateLine(QWidget* parent) : QLabel(parent) {
    setObjectName("EtatAuto");
    setWordWrap(true);
}

// Hides QWidget::show() for calls on this type, and does not itself make the label visible.
void AutoStateLine::show(const StateLine& state) {
    const QString text = QString::fromStdString(state.text);
    setText(text);
    setToolTip(text);
    // Any colour other than green is drawn amber.
    setStyleSheet(state.colour == StateColour::green ? kGreenStyle : kAmberStyle);
}

} // namespace sibratarvel
