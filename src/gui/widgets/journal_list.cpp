#include "widgets/journal_list.h"

#include "helpers/window_colours.h"

#include <QHash>
#include <QLabel>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <deque>

namespace sibratarvel {

namespace {

constexpr int kLookRole = Qt::UserRole;

const QColor kFailedBackground = qtColour(colours::failedGround);
const QColor kWarnedText = qtColour(colours::warnedText);
const QColor kRedoneText = qtColour(colours::redoneText);

// Each line's height is measured once for each width the list asks it at:
// the list lays out every line again at each change, and shaping the text
// of a day's thousands of lines every time would make a long pass cost the
// square of its files. The list asks at its own width and at none (its
// size hint): the few widths last asked are kept.
class MeasuredOnce : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool bold = index.data(Qt::FontRole).value<QFont>().bold();
        const QString key = index.data(Qt::DisplayRole).toString() + (bold ? u'\x1' : u'\x0');
        auto& sizes = sizesAt(option.rect.width());
        const auto found = sizes.constFind(key);
        if (found != sizes.constEnd()) {
            return *found;
        }
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        sizes.insert(key, size);
        return size;
    }

  private:
    static constexpr std::size_t kWidthsKept = 3;

    QHash<QString, QSize>& sizesAt(int width) const {
        const auto at = std::find_if(widths_.begin(), widths_.end(),
                                     [width](const auto& kept) { return kept.first == width; });
        if (at != widths_.end()) {
            return at->second;
        }
        if (widths_.size() == kWidthsKept) {
            widths_.pop_front(); // the oldest width first
        }
        widths_.emplace_back(width, QHash<QString, QSize>());
        return widths_.back().second;
    }

    mutable std::deque<std::pair<int, QHash<QString, QSize>>> widths_;
};

} // namespace

JournalList::JournalList(QLabel* openCount, QWidget* parent)
    : QListWidget(parent), openCount_(openCount) {
    setObjectName("Journal");
    // The style's own list frame vanishes on the window's black.
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    // Lines are wrapped, never cut: the whole reason is on screen.
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    // Reached by Tab and walked with the arrows; Enter opens a line's preview.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* line) { emit lineOpened(row(line)); });
    setItemDelegate(new MeasuredOnce(this));
}

void JournalList::showEntries(const JournalEntries& entries, const QString& openCount) {
    const auto& all = entries.entries();
    // The list's rows are the oldest entries, below the ones that came since.
    const int fresh = static_cast<int>(all.size()) - count();
    if (entries.redoneLines() != redoneLines_) {
        redoneLines_ = entries.redoneLines();
        for (int row = 0; row < count(); ++row) {
            const auto& entry =
                all[static_cast<std::size_t>(row) + static_cast<std::size_t>(fresh)];
            if (item(row)->data(kLookRole).toInt() != static_cast<int>(entry.look)) {
                paint(item(row), entry);
            }
        }
    }
    // The oldest of the new lines first, each on top as it came.
    for (int row = fresh - 1; row >= 0; --row) {
        const auto& entry = all[static_cast<std::size_t>(row)];
        auto* line = new QListWidgetItem;
        line->setToolTip(QString::fromStdString(entry.line));
        paint(line, entry);
        insertItem(0, line);
    }
    // Unlike scrollToTop(), which lays the whole list out at once for each line.
    verticalScrollBar()->setValue(0);
    showCount(entries, openCount);
}

void JournalList::paint(QListWidgetItem* item, const JournalEntries::Entry& entry) {
    item->setText(QString::fromStdString(JournalEntries::shownText(entry)));
    item->setData(kLookRole, static_cast<int>(entry.look));
    // A line is painted again only when its failure is got over: it loses its colours.
    const bool open = entry.look == JournalEntries::Look::openFailure;
    if (open || item->background().style() != Qt::NoBrush) {
        item->setBackground(open ? QBrush(kFailedBackground) : QBrush());
    }
    switch (entry.look) {
    case JournalEntries::Look::openFailure:
        item->setForeground(Qt::white);
        break;
    case JournalEntries::Look::warned:
    case JournalEntries::Look::unread:
        item->setForeground(kWarnedText);
        break;
    case JournalEntries::Look::redone:
        item->setForeground(kRedoneText);
        break;
    case JournalEntries::Look::written:
        break;
    }
    if (item->font().bold() != open) {
        QFont font = item->font();
        font.setBold(open);
        item->setFont(font);
    }
}

void JournalList::showCount(const JournalEntries& entries, const QString& text) {
    // Older failures may have left the lines in view: the tool tip names their files.
    QStringList files;
    for (const auto& file : entries.openFiles()) {
        files << QString::fromStdString(file);
    }
    openCount_->setToolTip(files.join('\n'));
    openCount_->setText(text);
    openCount_->setStyleSheet(
        entries.openFailures() == 0
            ? QString()
            : QStringLiteral("QLabel { color: white; background: %1; padding: 0 6px; }")
                  .arg(kFailedBackground.name()));
}

void JournalList::showRows(int rows) {
    // A line's height as the style draws it, measured on a line of its own.
    addItem(QStringLiteral("\u2714"));
    const int row = sizeHintForRow(0);
    delete takeItem(0);
    setMinimumHeight(rows * row + 2 * frameWidth());
}

} // namespace sibratarvel
