#pragma once

#include "app/automatic_mode.h"
#include "app/camera_conversion.h"
#include "app/day_journal.h"
#include "app/event_file_following.h"
#include "app/folder_picker.h"
#include "app/meeting_state.h"
#include "app/options_file.h"
#include "app/race_preview.h"
#include "app/settings_session.h"
#include "results/conversion_session.h"
#include "settings/platform.h"
#include "startlist/export_run.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sibratarvel {

// What one call on the window session changed: the view draws just that.
enum class Change : std::uint32_t {
    status = 1U << 0,       // Statut
    mode = 1U << 1,         // fonctionauto, Heure, EtatAuto, the title, the timers, the alert
    journal = 1U << 2,      // Journal and the count of failures open
    preview = 1U << 3,      // Apercu
    handedOver = 1U << 4,   // List2
    lifNames = 1U << 5,     // Listlif
    cameraStyle = 1U << 6,  // StarFormat and StyleCamera
    cameraFile = 1U << 7,   // NomFic2 and NomFic3: the camera file in hand
    lifFileAdded = 1U << 8, // a result file written takes its place in Filelif
    fileLists = 1U << 9,    // Fichier, Fichier2 and Filelif, each read again if its folder changed
    rereadLists =
        1U << 10,       // Fichier and Fichier2 read again whatever, the first camera file chosen
    options = 1U << 11, // the options dialog made again on the working folder
    cameraLines = 1U << 12,   // List3: the lines of the camera file read last
    ended = 1U << 13,         // the program ends: the window closes
    following = 1U << 14,     // SuiviEvt, its timer, and NomFic naming the file followed
    wantedFolders = 1U << 15, // a picker's label on a folder the settings asked for (amber while
                              // it is not there), or the picker to show it now it is back
};

class Changes {
  public:
    constexpr Changes() = default;
    constexpr Changes(Change change) : bits_(static_cast<std::uint32_t>(change)) {}
    friend constexpr Changes operator|(Changes a, Changes b) { return Changes(a.bits_ | b.bits_); }
    Changes& operator|=(Changes other) {
        bits_ |= other.bits_;
        return *this;
    }
    constexpr bool has(Change change) const {
        return (bits_ & static_cast<std::uint32_t>(change)) != 0;
    }
    constexpr bool none() const { return bits_ == 0; }

  private:
    constexpr explicit Changes(std::uint32_t bits) : bits_(bits) {}
    std::uint32_t bits_ = 0;
};

constexpr Changes operator|(Change a, Change b) {
    return Changes(a) | Changes(b);
}
constexpr Changes operator|(Change a, Changes b) {
    return Changes(a) | b;
}

// The window as a whole, without a toolkit: it owns the meeting's state and
// every part the operator's acts reach (the automatic mode, the day's
// journal, the preview, the settings line, the options file) and keeps the
// rules between them: the start-up order, the camera style, what follows a
// conversion, which lists follow a pass, quitting. Every act of the operator
// and every tick of a timer is one call; each returns what changed, and the
// view draws just that. The pickers of the views write the meeting's folders
// into meeting().
class WindowSession {
  public:
    // `slice`: the longest a pass holds the view before it handles its events;
    // `follow`: how the followed event file is looked at.
    explicit WindowSession(Platform platform,
                           std::chrono::milliseconds slice = std::chrono::milliseconds(40),
                           EventFileFollower::Timing follow = {});
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    const Platform& platform() const { return platform_; }
    MeetingState& meeting() { return meeting_; }
    const MeetingState& meeting() const { return meeting_; }

    // The start-up, in order: the settings line given back to the pickers
    // through `restore` (fields 1 to 5) and the camera style; the day's
    // journal read again, the preview on its last race; the camera files
    // waiting counted; what a killed run left in the folders written removed;
    // the event file followed at the last close followed again.
    Changes start(const RestoreFolder& restore);

    // ---- The operator's acts ----
    // A click on an event file (meeting().eventFile set by the picker): the mode stops.
    Changes eventFileChosen();
    // A click on the camera file `name` (meeting().cameraFile set by the picker).
    Changes cameraFileChosen(const std::string& name);
    // The camera check box as the operator left it: the camera style follows it.
    Changes cameraStyleChosen(bool star);
    // The picker of `chain` shows `folder`, its label `label` (the event and
    // camera files'): the meeting's folder. A new LIF folder gets every camera
    // file again; a folder the settings asked for is awaited no more.
    Changes folderShown(Chain chain, const std::string& folder, const std::string& label = {});
    // "Conv. cl -> lif".
    Changes convertByHand();
    // "Marche" / "Arrêt".
    Changes toggleMode();
    // "Suivre ce fichier d'événements", ticked or not: the event file chosen
    // is exported again each time it is rewritten; the mode runs on as it was.
    Changes followEventFile(bool on);
    // MSSibra's run: the export of the meeting's event file. Its lines, when it ran.
    Changes exportStartlist(std::optional<ExportOutcome>& outcome);
    // Something for the status line alone: MSSibra closed before its run,
    // a drive not ready, a folder that cannot be opened.
    Changes say(const std::string& message);
    Changes driveNotReady(const std::string& drive);
    Changes folderUnopened(const std::string& folder);
    // The options dialog's close box: the dialog is gone; the next reader of
    // the backup folder makes it again, on the working folder.
    void optionsClosed() { optionsOpen_ = false; }
    // The view made the options dialog (again): its folder is the backup folder.
    void optionsMade() { optionsOpen_ = true; }
    // The journal line `row` (newest first) opened: its race in the preview.
    Changes openJournalLine(std::size_t row);
    // F5: the preview back to the newest race written.
    Changes backToLatest();

    // ---- Timers ----
    Changes tick();         // Timer1, every mode().interval()
    Changes continuePass(); // the next slice, once the view's events are handled
    Changes countPending(); // while stopped, every mode().pendingInterval()
    Changes follow();       // while following, every followInterval()

    // ---- Leaving ----
    // Leaving now would stop the conversions: the view asks first (kQuitWhileRunning).
    bool asksBeforeQuit() const { return mode_.asksBeforeQuit(); }
    // "Sortir" or Esc, once allowed: the program ends (Change::ended) unless
    // the settings line could not be written, which the status line says;
    // the next "Sortir" then ends without it.
    Changes quit();
    // The close box, or the session of the system ending: the program ends
    // whatever; a settings line not written is journaled.
    Changes close();
    bool ended() const { return ended_; }

    // ---- What the view draws ----
    const std::string& status() const { return status_; }
    const AutomaticMode& mode() const { return mode_; }
    // EtatAuto: the mode's state, and a followed event file not exported.
    StateLine stateLine() const;
    bool followsEventFile() const { return following_.on(); }
    std::optional<std::chrono::milliseconds> followInterval() const {
        return following_.interval();
    }
    // A stop the operator did not ask for stands: whenever the window is not
    // the active one (at the stop, and each time the operator leaves it), its
    // task-bar entry asks for the operator's eye, until "Marche".
    bool wantsAttention() const { return mode_.stoppedUnasked(); }
    const JournalEntries& journal() const { return dayJournal_.entries(); }
    // The count of the failures open, as the window shows it beside "Marche".
    std::string failuresText() const;
    const RacePreview& preview() const { return preview_; }
    // List2: the rows the call's end of a pass changed, applied in turn (a
    // meeting of thousands of races handed over costs a row per race).
    const std::vector<FolderPicker::FileEdit>& handedOverEdits() const { return handedOverEdits_; }
    const std::vector<std::string>& lifNames() const { return lifNames_; }       // Listlif
    const std::vector<std::string>& cameraLines() const { return cameraLines_; } // List3
    // The result files the call just wrote in the LIF folder shown, for Filelif.
    const std::vector<std::string>& lifFilesAdded() const { return lifFilesAdded_; }
    CameraStyle cameraStyle() const { return meeting_.cameraStyle; }
    std::string styleCaption() const;
    const OptionsFile& optionsFile() const { return options_; }
    // A folder the settings line asked for that its picker could not show:
    // the meeting keeps it (the mode waits for it, the settings line keeps
    // it) and its label shows it in amber; once `there`, the view's picker is
    // to show it.
    struct WantedFolder {
        std::string folder;
        std::string label; // the picker's label, as it reads on the folder
        bool there = false;
    };
    std::optional<WantedFolder> wantedFolder(Chain chain) const;

  private:
    ConversionReport convert();
    void showConversion(const ConversionReport& report, bool tell);
    void record(const std::string& fileRead, std::optional<JournalMark> mark,
                const std::string& outcome, const std::optional<WrittenResult>& result = {});
    void note(const std::string& line, bool notable);
    void flushJournal();
    void setStatus(const std::string& message);
    void followRemembered();
    void setFolder(Chain chain, const std::string& folder, const std::string& label);
    void lookForWantedFolders();
    Changes afterPass();
    void ensureOptions();
    // Each call starts with nothing changed, and gives what changed.
    void begin();
    Changes take();

    Platform platform_;
    MeetingState meeting_;
    ConversionSession conversions_; // every conversion of this run of the program
    DayJournal dayJournal_;
    SettingsSession settings_;
    OptionsFile options_;
    RacePreview preview_;
    AutomaticMode mode_;
    EventFileFollowing following_;

    std::array<std::optional<std::string>, 5> wanted_; // by chain, from field 1
    int depth_ = 0;   // calls under way: one made from within another adds to its changes
    Changes changes_; // what the call in hand changed so far
    std::string status_;
    std::vector<std::string> lifNames_;
    std::vector<std::string> cameraLines_;
    std::vector<std::string> lifFilesAdded_;
    std::vector<std::string> handedOverShown_; // List2 as the views show it
    std::vector<FolderPicker::FileEdit> handedOverEdits_;
    std::string lifFolderShown_; // the LIF folder the mode converts into
    bool optionsOpen_ = true;
    std::optional<std::filesystem::file_time_type> lastClosed_; // the settings line's last save
    bool ended_ = false;
};

} // namespace sibratarvel
