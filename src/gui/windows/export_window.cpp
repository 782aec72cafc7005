/*
 * Shows the result of one export in three lists side by side and ties the run to the window's own
 * activation. The constructor only lays out empty lists; activation reaches runOnce through event,
 * which calls the run, fills the models and closes the window. However the window is closed,
 * closeEvent tells its listeners whether the run took place, from the runState_ it shares with
 * runOnce.
 */
#include "windows/export_window.h"

#include "helpers/screen_lines.h"
#include "helpers/window_colours.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QStringListModel>

namespace sibratarvel {

namespace {

// List1 the widest, List3 nearly as wide, TempLif about 60 percent of List1,
// all of one height.
constexpr int kListHeight = 360;
constexpr int kList1Width = 420;
constexpr int kList3Width = 380;
constexpr int kTempLifWidth = 252;

QListView* lineList(const char* name, QStringListModel* model, int width, QWidget* parent) {
    auto* list = new QListView(parent);
    list->setObjectName(name);
    list->setModel(model);
    // A meeting of thousands of lines lays out in one go instead of line by line.
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFixedSize(width, kListHeight);
    return list;
}

QLabel* caption(const char* name, const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    return label;
}

} // namespace

ExportWindow::ExportWindow(Run run, QWidget* parent)
    : QWidget(parent, Qt::Window), run_(std::move(run)), lines1_(new QStringListModel(this)),
      lines3_(new QStringListModel(this)), tempLif_(new QStringListModel(this)) {
    setObjectName("MSSibra");
    setWindowTitle("MSSibra");
    setAttribute(Qt::WA_DeleteOnClose);
    applyWindowColours(this);

    // The numbers of captions and lists differ: Label2 heads List3, and Label3 heads TempLif.
    Label1 = caption("Label1", "Liste Fichier evt Tarvel", this);
    Label2 = caption("Label2", "Liste Fichier Startlist.csv", this);
    Label3 = caption("Label3", "Liste Fichier Tmp", this);
    List1 = lineList("List1", lines1_, kList1Width, this);
    List3 = lineList("List3", lines3_, kList3Width, this);
    TempLif = lineList("TempLif", tempLif_, kTempLifWidth, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(Label3, 0, 2);
    grid->addWidget(List1, 1, 0);
    grid->addWidget(List3, 1, 1);
    grid->addWidget(TempLif, 1, 2);
}

bool ExportWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // runOnce may close the window, but WA_DeleteOnClose deletes it later, from the event
        // loop, so the object is still there for QWidget::event.
        runOnce();
    }
    return QWidget::event(event);
}

void ExportWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // closed() holds a message only when the window went before its run, so a value there makes
    // `ran` false.
    emit closed(!runState_.closed().has_value());
}

void ExportWindow::runOnce() {
    if (!runState_.activated()) {
        return;
    }
    // An export that could not start leaves the lists empty; the window closes all the same.
    if (const auto outcome = run_()) {
        lines1_->setStringList(screenLines(outcome->eventLines));     // List1
        lines3_->setStringList(screenLines(outcome->startListLines)); // List3
        tempLif_->setStringList(screenLines(outcome->backupLines));   // TempLif
    }
    close();
}

} // namespace sibratarvel
