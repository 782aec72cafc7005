#include "widgets/result_preview.h"

#include "app/screen_text.h"
#include "helpers/status_text.h"
#include "results/lif_file_reader.h"

#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace sibratarvel {

namespace {

// The columns the operator must always see; the club gives way to them.
constexpr int kClubColumn = 5;
constexpr int kRemarkColumn = 7;
// A final of eight lanes with its reserves, or a heat of twelve, seen whole.
constexpr int kRowsInView = 12;
// The header's lines: the race, its details, the file.
constexpr int kHeaderLines = 3;

QString onScreen(std::string_view cp1252) {
    return QString::fromStdString(screenText(cp1252));
}

const QColor kUnmatchedBackground(255, 176, 0);
const QString kWarningStyle = QStringLiteral("QLabel { color: rgb(255, 190, 60); }");
const QString kGoneStyle =
    QStringLiteral("QLabel { color: white; background: rgb(150, 0, 0); padding: 2px; }");

QString headerText(const LifFile::Header& header) {
    return QStringLiteral("%1\nÉpreuve %2 · tour %3 · série %4 · vent %5 · départ %6")
        .arg(onScreen(header.title), onScreen(header.event), onScreen(header.round),
             onScreen(header.heat), onScreen(header.wind), onScreen(header.startTime));
}

} // namespace

ResultPreview::ResultPreview(const DriveMap& drives, QWidget* parent)
    : QWidget(parent), drives_(drives), header_(new QLabel(this)), state_(new QLabel(this)),
      rows_(new QTableWidget(0, 8, this)) {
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
    rows_->setHorizontalHeaderLabels(
        {"Place", "Dossard", "Couloir", "Nom", "Prénom", "Club", "Temps", "Remarque"});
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
    showNothing(QStringLiteral("Aperçu : aucun fichier LIF écrit pour l'instant. Double-clic ou "
                               "Entrée sur une ligne du journal pour voir sa course."));
    auto* backToLatest = new QShortcut(QKeySequence(Qt::Key_F5), this);
    backToLatest->setContext(Qt::WindowShortcut);
    connect(backToLatest, &QShortcut::activated, this, [this] {
        if (latest_) {
            open(*latest_, true);
        }
    });
}

void ResultPreview::open(const WrittenResult& result, bool latest) {
    following_ = latest;
    if (latest) {
        latest_ = result;
    }
    const auto host = drives_.toHost(result.lifFile);
    std::string reason;
    const auto file = host ? readLifFile(*host, reason) : std::nullopt;
    const int inHand = rows_->currentRow();
    rows_->setRowCount(0);
    if (!file) {
        header_->setText(quoted(QString::fromStdString(result.lifFile)));
        state_->setText(
            QStringLiteral("✖ Ce fichier LIF ne peut plus être lu (%1) : supprimé, déplacé ou "
                           "illisible depuis qu'il a été écrit ; TARVEL ne le trouvera pas.")
                .arg(host ? QString::fromStdString(reason)
                          : QStringLiteral("il n'est sur aucun lecteur disponible")));
        state_->setStyleSheet(kGoneStyle);
        state_->show();
        return;
    }
    header_->setText(headerText(file->header) + '\n' +
                     quoted(QString::fromStdString(result.lifFile)));
    QStringList said;
    if (!result.contentHash) {
        said << QStringLiteral("Ligne d'un lancement précédent : le fichier est montré tel qu'il "
                               "est, sans pouvoir dire s'il a changé depuis.");
    } else if (*result.contentHash != file->contentHash) {
        said << QStringLiteral("✖ Ce fichier a changé depuis que cette ligne l'a écrit : voici "
                               "ce qu'il contient maintenant, que TARVEL lira.");
    }
    for (const auto& warning : result.warnings) {
        said << QStringLiteral("⚠ ") + QString::fromStdString(warning);
    }
    if (!latest && latest_) {
        said << QStringLiteral(
            "Course plus ancienne que la dernière écrite, qui n'est plus suivie : "
            "F5 pour revenir à la dernière.");
    }
    state_->setText(said.join('\n'));
    state_->setStyleSheet(result.contentHash && *result.contentHash != file->contentHash
                              ? kGoneStyle
                              : kWarningStyle);
    state_->setVisible(!said.isEmpty());

    rows_->setRowCount(static_cast<int>(file->rows.size()));
    // A remark shares the club's room rather than push the rows under a scroll bar.
    rows_->horizontalHeader()->setSectionResizeMode(
        kRemarkColumn,
        result.unmatched.empty() ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
    int at = 0;
    for (const auto& row : file->rows) {
        const bool unmatched = std::find(result.unmatched.begin(), result.unmatched.end(),
                                         std::pair{row.bib, row.lane}) != result.unmatched.end();
        const QStringList cells = {onScreen(row.place),
                                   onScreen(row.bib),
                                   onScreen(row.lane),
                                   onScreen(row.surname),
                                   onScreen(row.firstName),
                                   onScreen(row.club),
                                   onScreen(row.time),
                                   unmatched ? QStringLiteral("⚠ dossard absent de la sauvegarde : "
                                                              "noms de la caméra")
                                             : QString()};
        for (int column = 0; column < cells.size(); ++column) {
            auto* cell = new QTableWidgetItem(cells[column]);
            if (column == kClubColumn || column == kRemarkColumn) {
                cell->setToolTip(cells[column]);
            }
            if (unmatched) {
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

void ResultPreview::offer(const WrittenResult& result) {
    latest_ = result;
    if (following_) {
        open(result, true);
    }
}

void ResultPreview::showNothing(const QString& why) {
    header_->setText(why);
    state_->clear();
    state_->hide();
    rows_->setRowCount(0);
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
