#include "widgets/journal_list.h"

#include <QHash>
#include <QLabel>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <deque>

namespace sibratarvel {

namespace {

constexpr int kFileRole = Qt::UserRole;
constexpr int kOpenRole = Qt::UserRole + 1;
constexpr int kResultRole = Qt::UserRole + 2;

const QColor kFailedBackground(150, 0, 0);
const QColor kWarnedText(255, 190, 60);
const QColor kRedoneText(150, 150, 150);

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

void setSign(QListWidgetItem* item, QChar sign) {
    item->setText(sign + item->text().mid(1));
}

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
    connect(this, &QListWidget::itemActivated, this, &JournalList::onActivated);
    setItemDelegate(new MeasuredOnce(this));
    showCount();
}

void JournalList::add(const QString& line, JournalMark mark, const QString& fileRead,
                      const std::optional<WrittenResult>& result) {
    if (mark != JournalMark::failed && openFiles_.remove(fileRead)) {
        for (int row = 0; row < count(); ++row) {
            auto* earlier = item(row);
            if (earlier->data(kOpenRole).toBool() &&
                earlier->data(kFileRole).toString() == fileRead) {
                earlier->setData(kOpenRole, false);
                setSign(earlier, kRedone);
                earlier->setBackground({});
                earlier->setForeground(kRedoneText);
                QFont plain = earlier->font();
                plain.setBold(false);
                earlier->setFont(plain);
            }
        }
    }
    const QChar sign = mark == JournalMark::failed   ? kFailed
                       : mark == JournalMark::warned ? kWarned
                                                     : kWritten;
    auto* entry = new QListWidgetItem(sign + QStringLiteral(" ") + line);
    entry->setToolTip(line);
    entry->setData(kFileRole, fileRead);
    entry->setData(kOpenRole, mark == JournalMark::failed);
    if (mark == JournalMark::failed) {
        entry->setBackground(kFailedBackground);
        entry->setForeground(Qt::white);
        QFont bold = entry->font();
        bold.setBold(true);
        entry->setFont(bold);
        openFiles_.insert(fileRead);
    } else if (mark == JournalMark::warned) {
        entry->setForeground(kWarnedText);
    }
    if (result) {
        entry->setData(kResultRole, QVariant::fromValue(*result));
        latestResult_ = entry;
    }
    insertItem(0, entry);
    showTop();
    showCount();
    if (result) {
        emit resultAdded(*result);
    }
}

void JournalList::onActivated(QListWidgetItem* item) {
    const QVariant result = item->data(kResultRole);
    if (!result.isValid()) {
        emit nothingWritten(item->data(Qt::ToolTipRole).toString());
        return;
    }
    emit resultOpened(result.value<WrittenResult>(), item == latestResult_);
}

void JournalList::addNote(const QString& line, bool notable) {
    auto* entry = new QListWidgetItem(kMode + QStringLiteral(" ") + line);
    entry->setToolTip(line);
    if (notable) {
        entry->setForeground(kWarnedText);
    }
    insertItem(0, entry);
    showTop();
}

void JournalList::showTop() {
    // Unlike scrollToTop(), which lays the whole list out at once for each line.
    verticalScrollBar()->setValue(0);
}

void JournalList::showRows(int rows) {
    // A line's height as the style draws it, measured on a line of its own.
    addItem(QString(kWritten));
    const int row = sizeHintForRow(0);
    delete takeItem(0);
    setMinimumHeight(rows * row + 2 * frameWidth());
}

void JournalList::showCount() {
    const int open = openFailures();
    // Older failures may have left the lines in view: the tool tip names their files.
    QStringList files = openFiles_.values();
    files.sort();
    openCount_->setToolTip(files.join('\n'));
    if (open == 0) {
        openCount_->setText(QStringLiteral("Aucun échec en attente"));
        openCount_->setStyleSheet({});
        return;
    }
    openCount_->setText(QStringLiteral("%1 %2 %3 en attente")
                            .arg(kFailed)
                            .arg(open)
                            .arg(open == 1 ? QStringLiteral("échec") : QStringLiteral("échecs")));
    openCount_->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: rgb(150, 0, 0); padding: 0 6px; }"));
}

} // namespace sibratarvel
