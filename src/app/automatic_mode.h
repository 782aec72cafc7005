#pragma once

#include "app/camera_conversion.h"
#include "app/meeting_state.h"
#include "app/mode_state.h"
#include "app/pending_camera_files.h"
#include "scan/camera_watch.h"
#include "settings/platform.h"

#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sibratarvel {

// The window's automatic mode, without a toolkit: while it runs, each pass
// converts the camera files that are new or rewritten, in name order, into
// the meeting's LIF folder. The view gives it the ticks of its timer (at
// interval()), shows its state (button, clock, state line, title) and tells
// the operator what it reports. A pass runs in slices: one slice ends after
// the file in hand once it has taken its share of time, so that the window
// keeps answering during a first pass over a whole meeting; the view runs
// the next slice as soon as its events are handled.
class AutomaticMode {
  public:
    struct Listener {
        // What the status line is to say: a pass's account, a folder gone.
        std::function<void(const std::string& message)> status;
        // A start, a stop, a new LIF folder...: for the journal, `notable`
        // when results stop reaching TARVEL without the operator's own stop.
        std::function<void(const std::string& line, bool notable)> note;
        // One conversion of `cameraFile` (the meeting's camera file now); `tell`
        // when its outcome is news for the journal and the status line, not
        // a failure already told or one of many files already up to date.
        std::function<void(const ConversionReport& report, bool tell)> converted;
        // The LIF folder gone (`gone`), or back: one journal line for all the
        // camera files it holds up, under the folder's own name (Windows
        // form), so that the line of its return marks the other mended.
        std::function<void(const std::string& folder, const std::string& line, bool gone)>
            lifFolder;
    };

    // Converts the meeting's camera file as it stands.
    using Convert = std::function<ConversionReport()>;

    AutomaticMode(const Platform& platform, MeetingState& meeting, Convert convert,
                  Listener listener,
                  std::chrono::milliseconds slice = std::chrono::milliseconds(40));

    bool running() const { return running_; }
    // Between two ticks: 4000 ms until the first tick of the program, then 1000 ms.
    std::chrono::milliseconds interval() const { return interval_; }
    // fonctionauto's caption.
    const std::string& buttonCaption() const { return button_; }
    // Heure: the time of the last pass, or the waiting text.
    const std::string& clock() const { return clock_; }
    // EtatAuto.
    StateLine stateLine() const;
    // The window's title: it says when the mode stopped without "Arrêt".
    std::string windowTitle() const;
    // The mode stopped without "Arrêt" and no "Marche" came since: the view
    // draws the operator's eye (a flashing task-bar entry).
    bool stoppedUnasked() const { return stoppedUnasked_; }
    // Leaving now would stop the conversions: the view asks first.
    bool asksBeforeQuit() const { return running_; }
    // The names handed over, in name order (List2).
    const std::vector<std::string>& handedOver() const { return watch_.handedOver(); }

    // "Marche" / "Arrêt".
    void toggle();
    // Stops from outside: a click on the event file `eventFile`.
    void stopForEventFile(const std::string& eventFile);
    // Stops from outside: the manual conversion button about to convert `cameraFile`.
    void stopForManualConversion(const std::string& cameraFile);
    // Stops from outside: leaving the program; the captions stay.
    void stopAtEnd();

    // A tick of the view's timer: a new pass, its first slice.
    void tick();
    // While a pass is under way (after a tick or the start), its next slice
    // is due as soon as the view has handled its events.
    bool passUnderWay() const { return passOpen_; }
    void continuePass();

    // The meeting's LIF folder changed: every camera file is to be converted again.
    void lifFolderChanged();
    // The camera style changed: the files refused as another camera's are tried again.
    void cameraStyleChanged();
    // "Conv. cl -> lif": stops the mode, then converts the meeting's camera
    // file, which once written no longer counts as waiting.
    ConversionReport convertByHand();

    // While stopped, the camera files waiting are counted at pendingInterval().
    bool countsPending() const { return pending_.counting(); }
    std::chrono::milliseconds pendingInterval() const { return pending_.interval(); }
    // True when the count changed.
    bool countPending() { return pending_.count(meeting_.cameraFolder); }
    // At the window's start, before the mode ever ran: the camera files
    // written since `closed` (the window's last close) are waiting.
    void countWaitingSince(const std::optional<std::filesystem::file_time_type>& closed);

  private:
    void start();
    void beginPass();
    void slice(const std::function<void()>& step);
    Converted convertOne(const std::string& name);
    void sayFolder(FolderState state);
    void endPass();
    void halt(StopReason reason, const std::string& why);
    void checkLifFolder();
    bool lifFolderThere() const;
    void sayLifFolderBack();

    // What one pass converted, for its account.
    struct PassCounts {
        int written = 0;
        int upToDate = 0; // result files that already held the same bytes
        int failed = 0;   // failures told in this pass
        int waiting = 0;  // files left for the LIF folder's return
        std::string lastFailure;
        std::string lastName;
        ConversionReport last;
        std::optional<ConversionReport> firstUpToDate; // told alone when it stays alone
    };

    const Platform& platform_;
    MeetingState& meeting_;
    Convert convert_;
    Listener listener_;
    std::chrono::milliseconds slice_;
    CameraWatch watch_;
    std::string watchedFolder_; // the camera folder the engine looks at
    PendingCameraFiles pending_;

    bool running_ = false;
    std::chrono::milliseconds interval_{4000};
    std::string button_ = "&Marche";
    std::string clock_;
    StopReason reason_ = StopReason::notStarted;
    bool stoppedUnasked_ = false;
    std::optional<std::string> cameraTrouble_; // the camera folder is missing or unreadable
    std::optional<std::string> lifTrouble_;    // no LIF file can be written now
    bool lifMissing_ = false;                  // the LIF folder is not there
    std::optional<std::string> lifOutageTold_; // the LIF folder whose absence the journal holds

    long passes_ = 0;
    CameraWatch::Clock::time_point passTime_{};
    bool passOpen_ = false; // a pass is under way, in slices
    volatile std::sig_atomic_t sliceOver_ = 0;
    std::chrono::steady_clock::time_point sliceStart_{};
    PassCounts counts_;
    // Why each failing camera file last failed: a failure told once, not at every pass.
    std::map<std::string, std::string> failures_;
    // The files refused as another camera's listing, by name.
    std::vector<std::string> refused_;
};

} // namespace sibratarvel
