/*
 * Takes the palette the window already has, replaces the roles that would not show on black and
 * sets it back, so that the child widgets inherit it. The colours for all states go in first and
 * those for disabled widgets last.
 */
#include "helpers/window_colours.h"

#include <QPalette>
#include <QWidget>

namespace sibratarvel {

void applyWindowColours(QWidget* window) {
    QPalette palette = window->palette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase}) {
        palette.setColor(role, Qt::black);
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, Qt::white);
    }
    // A dark grey, so that a button's face stands apart from the black around it.
    palette.setColor(QPalette::Button, QColor(48, 48, 48));
    // Frames of lists, labels and groups are drawn with these; grey keeps them visible on black.
    palette.setColor(QPalette::Light, QColor(150, 150, 150));
    palette.setColor(QPalette::Midlight, QColor(120, 120, 120));
    palette.setColor(QPalette::Mid, QColor(100, 100, 100));
    palette.setColor(QPalette::Dark, QColor(90, 90, 90));
    palette.setColor(QPalette::Shadow, QColor(60, 60, 60));
    palette.setColor(QPalette::Highlight, QColor(0, 90, 180));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // The calls without a group wrote the disabled colours too, so these must follow them; placed
    // earlier, they would be overwritten with white.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::gray);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::gray);
    window->setPalette(palette);
}

} // namespace sibratarvel
