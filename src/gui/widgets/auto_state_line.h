#pragma once

#include "app/mode_state.h"

#include <QLabel>

namespace sibratarvel {

// EtatAuto: the automatic mode's state in words and colour, beside its
// button, so that a mode stopped from elsewhere never goes unnoticed.
class AutoStateLine : public QLabel {
    Q_OBJECT

  public:
    explicit AutoStateLine(QWidget* parent);

    void show(const StateLine& state);
};

} // namespace sibratarvel
