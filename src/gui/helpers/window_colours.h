#pragma once

#include "app/window_texts.h"

#include <QColor>

class QWidget;

namespace sibratarvel {

// White text on black, for the window and its lists, labels and check box,
// as the operators of the timing booth know it.
void applyWindowColours(QWidget* window);

// One of the window's colours, as Qt draws it.
inline QColor qtColour(Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

} // namespace sibratarvel
