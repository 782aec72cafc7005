#pragma once

#include "app/window_session.h"
#include "settings/platform.h"
#include "startlist/export_run.h"
#include "windows/main_controls.h"

#include <QMainWindow>
#include <QPointer>
#include <chrono>

namespace sibratarvel {

class OptionsDialog;
class PickerChain;

// frmOptions: the program's window, one tab page per direction: a view of the
// window session, which forwards the operator's acts and the timers' ticks to
// it and draws what each changed. The pickers write the meeting's folders.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // Builds the window and runs its start-up: centred, first page shown,
    // automatic mode off, settings loaded from the settings folder TmpSibra.
    // `slice`: the longest a pass holds the window before its events.
    explicit MainWindow(Platform platform,
                        std::chrono::milliseconds slice = std::chrono::milliseconds(40),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // The options dialog, created hidden when it does not exist: reading the
    // start-list backup folder needs it.
    OptionsDialog* form2();

    // Converts the meeting's camera file (NomFic2, NomFic3) into a LIF file in
    // its LIF folder (Flif) and says on the status line what it wrote or why it could not.
    void ConverClLif();

    // The session of the system ends (a logout, a shutdown, SIGTERM): the
    // window closes as its close box closes it, the stop journaled and the
    // folders saved, without a question.
    void endSession();

  signals:
    // The program is to end: the settings were saved, or could not be and the
    // operator insisted.
    void ended();

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void connectControls();

    void startUp();
    void centre();
    void placePages();
    void onTabSelected();
    void nextTab();
    void showVersion();
    // F1 and "Fichier > Aide": the operator's guide.
    void showGuide();
    void showOptions();

    void onEvtcsvClick();
    void onExportClosed();

    // The chain's choice goes into the meeting's state.
    void follow(PickerChain* picker, Chain chain);
    PickerChain* pickerOf(Chain chain);

    // Draws what one call on the session changed.
    void draw(Changes changes);
    // The automatic mode's button, clock, state line, title, timers and alert.
    void showMode();
    // List2 follows the names handed over, by their changes.
    void showHandedOver();
    void showLifNames();
    // The task bar's mark for a stop not asked for, while the window is not active.
    void askAttention();
    // Each picker's label on the folder the settings asked for, while it is not there.
    void showWantedFolders();

    // While the automatic mode runs, leaving is asked first; true when the
    // operator chose to leave (or the mode does not run).
    void showFollowing();
    bool leaveAllowed();
    void onQuit();

    WindowSession session_;
    QString startFolder_;
    QPointer<OptionsDialog> form2_;

    MainControls ui_;
};

} // namespace sibratarvel
