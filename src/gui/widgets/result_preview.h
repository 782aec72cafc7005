#pragma once

#include "app/race_preview.h"
#include "app/written_result.h"
#include "paths/drive_map.h"

#include <QString>
#include <QWidget>

class QLabel;
class QTableWidget;

namespace sibratarvel {

// Apercu: the race of a journal line as the preview's model reads it, with
// the rows whose bib the race backup file did not hold drawn over in amber.
class ResultPreview : public QWidget {
    Q_OBJECT

  public:
    ResultPreview(const DriveMap& drives, QWidget* parent);

    // Shows `result`; `latest` when it is the newest result of the journal,
    // which the preview then follows as new ones are written. An older one
    // stays in view, said to be older, until F5 or the newest line is opened.
    void open(const WrittenResult& result, bool latest);
    // A new result was written: shown unless the operator opened an older one.
    void offer(const WrittenResult& result);
    // A journal line that wrote no result file.
    void showNothing(const QString& why);

    // What the preview says above the rows: the header, the file's state, the warnings.
    QString heading() const;
    QTableWidget* rows() const { return rows_; }

    // Room for the header and a race of twelve, which the window gives first.
    QSize sizeHint() const override;

  private:
    void render();

    RacePreview model_;
    QLabel* header_;
    QLabel* state_;
    QTableWidget* rows_;
};

} // namespace sibratarvel
