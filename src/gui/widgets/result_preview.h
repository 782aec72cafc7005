#pragma once

#include "app/race_preview.h"

#include <QString>
#include <QWidget>

class QLabel;
class QTableWidget;

namespace sibratarvel {

// Apercu: the race of a journal line as the preview's model reads it, with
// the rows whose bib the race backup file did not hold drawn over in amber.
// F5 asks for the newest race again.
class ResultPreview : public QWidget {
    Q_OBJECT

  public:
    explicit ResultPreview(QWidget* parent);

    // Draws `preview` as it stands.
    void show(const RacePreview& preview);

    // What the preview says above the rows: the header, the file's state, the warnings.
    QString heading() const;
    QTableWidget* rows() const { return rows_; }

    // Room for the header and a race of twelve, which the window gives first.
    QSize sizeHint() const override;

  signals:
    void backToLatestAsked();

  private:
    QLabel* header_;
    QLabel* state_;
    QTableWidget* rows_;
};

} // namespace sibratarvel
