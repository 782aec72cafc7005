#pragma once

#include "app/export_window_run.h"
#include "startlist/export_run.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QListView;
class QStringListModel;

namespace sibratarvel {

// MSSibra: one start-list export. The export runs when the window first
// becomes active; the window then shows its three lists and closes itself.
class ExportWindow : public QWidget {
    Q_OBJECT

  public:
    // `run` reads the main window's inputs and performs the export; nothing
    // when it could not start.
    using Run = std::function<std::optional<ExportOutcome>()>;

    explicit ExportWindow(Run run, QWidget* parent);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QListView* List1;
    QListView* List3;
    QListView* TempLif;

    // What the status line is to say once the window has closed before its run.
    std::optional<std::string> closedSaying() const { return runState_.closed(); }

  signals:
    // The window has closed, with or without its run.
    void closed(bool ran);

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void runOnce();

    Run run_;
    ExportWindowRun runState_;
    QStringListModel* lines1_;
    QStringListModel* lines3_;
    QStringListModel* tempLif_;
};

} // namespace sibratarvel
