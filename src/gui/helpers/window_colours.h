#pragma once

class QWidget;

namespace sibratarvel {

// White text on black, for the window and its lists, labels and check box,
// as the operators of the timing booth know it.
void applyWindowColours(QWidget* window);

} // namespace sibratarvel
