#pragma once

#include "app/written_result.h"
#include "settings/journal.h"

#include <QListWidget>
#include <QSet>
#include <optional>

class QLabel;

namespace sibratarvel {

// Journal: the day's exports and conversions, newest first, each line whole.
// A failure is marked by a sign and a colour and stays marked until the same
// file is read again with success; a label keeps the count of the failures
// still open, a file that failed twice counting once. Double-click or Enter
// on a line opens the preview of the result file it wrote.
class JournalList : public QListWidget {
    Q_OBJECT

  public:
    // Signs at the head of each line, so that no line relies on colour alone.
    static constexpr QChar kWritten{0x2714}; // ✔
    static constexpr QChar kWarned{0x26A0};  // ⚠
    static constexpr QChar kFailed{0x2716};  // ✖ open failure
    static constexpr QChar kRedone{0x21BB};  // ↻ a failure the file has since got over
    static constexpr QChar kMode{0x25CF};    // ● the automatic mode started or stopped

    // `openCount` shows how many failures are open.
    JournalList(QLabel* openCount, QWidget* parent);

    // Puts the journal line of `fileRead` on top. A line that is no failure
    // closes the open failures of the same file.
    void add(const QString& line, JournalMark mark, const QString& fileRead,
             const std::optional<WrittenResult>& result = std::nullopt);
    // Puts a line about the automatic mode on top; a `notable` one stands out
    // as a warning does.
    void addNote(const QString& line, bool notable);

    // Keeps the list at least `rows` lines high.
    void showRows(int rows);

    // How many files read have failed since they last succeeded.
    int openFailures() const { return static_cast<int>(openFiles_.size()); }

  signals:
    // A line that wrote a result file was put on top.
    void resultAdded(const WrittenResult& result);
    // The operator opened a line that wrote `result`; `latest` when no newer line wrote one.
    void resultOpened(const WrittenResult& result, bool latest);
    // The operator opened a line that wrote no result file.
    void nothingWritten(const QString& line);

  private:
    void showCount();
    void showTop();
    void onActivated(QListWidgetItem* item);

    QLabel* openCount_;
    QSet<QString> openFiles_;
    QListWidgetItem* latestResult_ = nullptr;
};

} // namespace sibratarvel

Q_DECLARE_METATYPE(sibratarvel::WrittenResult)
