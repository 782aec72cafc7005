#pragma once

#include "app/journal_entries.h"

#include <QListWidget>

class QLabel;

namespace sibratarvel {

// Journal: the day's exports and conversions as the model's entries give
// them, newest first, each line whole. A failure still open stands out by
// its colour besides its sign; a label keeps the count of the files whose
// failure is still open. Double-click or Enter on a line opens the preview
// of the result file it wrote.
class JournalList : public QListWidget {
    Q_OBJECT

  public:
    // `openCount` shows how many failures are open.
    JournalList(QLabel* openCount, QWidget* parent);

    // Shows `entries` as they stand: the lines that came since on top, the
    // earlier lines redrawn only when a failure among them was got over;
    // `openCount` says how many failures are open.
    void showEntries(const JournalEntries& entries, const QString& openCount);

    // Keeps the list at least `rows` lines high.
    void showRows(int rows);

  signals:
    // The operator opened the line `row` (newest first), for its preview.
    void lineOpened(int row);

  private:
    static void paint(QListWidgetItem* item, const JournalEntries::Entry& entry);
    void showCount(const JournalEntries& entries, const QString& text);

    QLabel* openCount_;
    std::size_t redoneLines_ = 0; // as the entries stood when last shown
};

} // namespace sibratarvel
