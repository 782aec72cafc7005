#pragma once

class QWidget;

namespace sibratarvel {

// The "&Version" box: the program's version, OK and Cancel, both just closing it.
void showVersionBox(QWidget* parent);

} // namespace sibratarvel
