#include "widgets/result_preview.h"

#include "helpers/window_colours.h"

#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace sibratarvel {

namespace {

// A final of eight lanes with its reserves, or a heat of twelve, seen whole.
constexpr int kRowsInView = 12;
// The header's lines: the race, its details, the file.
constexpr int kHeaderLines = 3;
constexpr int kClubColumn = static_cast<int>(RacePreview::kClubColumn);
constexpr int kRemarkColumn = static_cast<int>(RacePreview::kRemarkColumn);

const QColor kUnmatchedBackground = qtColour(colours::unmatchedGround);
const QString kWarningStyle = QStringLiteral("QLabel { color: rgb(255, 190, 60); }");
const QString kGoneStyle =
    QStringLiteral("QLabel { color: white; background: rgb(150, 0, 0); padding: 2px; }");

} // namespace

ResultPreview::ResultPreview(QWidget* parent)
    : QWidget(parent), header_(new QLabel(this)), state_(new QLabel(this)),
      rows_(new QTableWidget(0, static_cast<int>(RacePreview::kColumns), this)) {
    setObjectName("Apercu");
    header_->setObjectName("ApercuEntete");
    header_->setWordWrap(true);
    header_->setTextFormat(Qt::PlainText);
    QFont bold = header_->font();
    bold.setBold(true);
    header_->setFont(bold);
    header_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    state_->setObjectName("ApercuEtat");
    state_->setWordWrap(true);
    state_->setTextFormat(Qt::PlainText);
    rows_->setObjectName("ApercuLignes");
    QStringList titles;
    for (const auto& title : RacePreview::kColumnTitles) {
        titles << QString::fromStdString(title);
    }
    rows_->setHorizontalHeaderLabels(titles);
    rows_->verticalHeader()->hide();
    // Compact rows: a race of twelve runners in view on a small or much scaled screen.
    rows_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int rowHeight = rows_->fontMetrics().height() + 2;
    rows_->verticalHeader()->setMinimumSectionSize(rowHeight);
    rows_->verticalHeader()->setDefaultSectionSize(rowHeight);
    rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The line in hand is the one drawn over, wherever the keys move it.
    rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Place, name and time always in view: the club takes what room is left,
    // cut with "…" and whole in its tool tip.
    rows_->setTextElideMode(Qt::ElideRight);
    rows_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    rows_->horizontalHeader()->setSectionResizeMode(kClubColumn, QHeaderView::Stretch);
    // Tab goes on to the next control rather than from cell to cell.
    rows_->setTabKeyNavigation(false);
    rows_->setMinimumHeight(60);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header_);
    layout->addWidget(state_);
    layout->addWidget(rows_, 1);
    state_->hide();
    auto* backToLatest = new QShortcut(QKeySequence(Qt::Key_F5), this);
    backToLatest->setContext(Qt::WindowShortcut);
    connect(backToLatest, &QShortcut::activated, this, &ResultPreview::backToLatestAsked);
}

void ResultPreview::show(const RacePreview& preview) {
    const int inHand = rows_->currentRow();
    header_->setText(QString::fromStdString(preview.header()));
    state_->setText(QString::fromStdString(preview.state()));
    state_->setStyleSheet(preview.tone() == RacePreview::Tone::gone ? kGoneStyle : kWarningStyle);
    state_->setVisible(!preview.state().empty());
    const auto& rows = preview.rows();
    rows_->setRowCount(0);
    rows_->setRowCount(static_cast<int>(rows.size()));
    // A remark shares the club's room rather than push the rows under a scroll bar.
    rows_->horizontalHeader()->setSectionResizeMode(
        kRemarkColumn,
        preview.anyUnmatched() ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    int at = 0;
    for (const auto& row : rows) {
        for (int column = 0; column < static_cast<int>(row.cells.size()); ++column) {
            const QString text =
                QString::fromStdString(row.cells[static_cast<std::size_t>(column)]);
            auto* cell = new QTableWidgetItem(text);
            if (column == kClubColumn || column == kRemarkColumn) {
                cell->setToolTip(text);
            }
            if (row.unmatched) {
                cell->setBackground(kUnmatchedBackground);
                cell->setForeground(Qt::black);
            }
            rows_->setItem(at, column, cell);
        }
        ++at;
    }
    // The line the operator had in hand keeps its place in the next race.
    if (inHand >= 0 && at > 0) {
        rows_->setCurrentCell(std::min(inHand, at - 1), 0);
    }
}

QSize ResultPreview::sizeHint() const {
    const int table = rows_->horizontalHeader()->sizeHint().height() +
                      kRowsInView * rows_->verticalHeader()->defaultSectionSize() +
                      2 * rows_->frameWidth();
    return {QWidget::sizeHint().width(),
            kHeaderLines * header_->fontMetrics().lineSpacing() + layout()->spacing() + table};
}

QString ResultPreview::heading() const {
    return state_->isHidden() ? header_->text() : header_->text() + '\n' + state_->text();
}

} // namespace sibratarvel
