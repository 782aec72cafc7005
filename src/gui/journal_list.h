#pragma once

#include "settings/journal.h"

#include <QListWidget>
#include <QSet>

class QLabel;

namespace sibratarvel {

// Journal: the session's exports and conversions, newest first. A failure is
// marked by a sign and a colour and stays marked until the same file is read
// again with success; a label keeps the count of the failures still open, a
// file that failed twice counting once.
class JournalList : public QListWidget {
    Q_OBJECT

  public:
    // Signs at the head of each line, so that no line relies on colour alone.
    static constexpr QChar kWritten{0x2714}; // ✔
    static constexpr QChar kWarned{0x26A0};  // ⚠
    static constexpr QChar kFailed{0x2716};  // ✖ open failure
    static constexpr QChar kRedone{0x21BB};  // ↻ a failure the file has since got over

    // `openCount` shows how many failures are open.
    JournalList(QLabel* openCount, QWidget* parent);

    // Puts the journal line of `fileRead` on top. A line that is no failure
    // closes the open failures of the same file.
    void add(const QString& line, JournalMark mark, const QString& fileRead);

    // Keeps the list `rows` lines high, with room for its horizontal scroll bar.
    void showRows(int rows);

    // How many files read have failed since they last succeeded.
    int openFailures() const { return static_cast<int>(openFiles_.size()); }

  private:
    void showCount();

    QLabel* openCount_;
    QSet<QString> openFiles_;
};

} // namespace sibratarvel
