#pragma once

#include "app/meeting_state.h"
#include "scan/event_file_follower.h"
#include "settings/journal.h"
#include "settings/platform.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace sibratarvel {

// "Suivre ce fichier d'événements" in the window: the meeting's event file
// exported again by itself each time the meet manager has rewritten it,
// through the follower `watch` uses, into the meeting's start-list and backup
// folders with its camera style. The choice is kept across restarts in a file
// of its own beside the settings line, which stays as it always was. Every
// text is for the status line and the journal, in French.
class EventFileFollowing {
  public:
    EventFileFollowing(const Platform& platform, EventFileFollower::Timing timing);

    // The event file followed when the window last closed (Windows form), if any.
    std::optional<std::string> remembered() const;

    // Starts following the meeting's event file: why not, when it cannot.
    std::optional<std::string> start(const MeetingState& meeting);
    // Stops following: why the choice could not be kept, when it could not.
    std::optional<std::string> stop();
    bool on() const { return follower_.has_value(); }
    // The event file followed (Windows form): the journal's lines of its
    // exports name it, as those of the export button do, so that an export
    // that succeeds marks the failures before it mended.
    const std::string& followed() const { return followed_; }

    // One line for the journal, as the export button's would be marked.
    struct Line {
        JournalMark mark;
        std::string text;
    };
    // A look at the event file the meeting names now (another file, folder or
    // camera style is followed from now on): what to journal.
    std::vector<Line> look(const MeetingState& meeting);
    // How often to look; nothing when nothing is followed.
    std::optional<std::chrono::milliseconds> interval() const;

    // What the state line adds while the last export tried did not write
    // Startlist.csv; nothing while all is well.
    const std::optional<std::string>& trouble() const { return trouble_; }
    // The warning for a camera file (its name, UTF-8) whose race is not in
    // the start list followed; nothing when it is, or nothing is followed.
    std::optional<std::string> raceNotInStartlist(const std::string& cameraName) const;

  private:
    std::optional<ExportRequest> request(const MeetingState& meeting) const;
    std::optional<std::string> remember(const std::string& eventFile) const;

    const Platform& platform_;
    EventFileFollower::Timing timing_;
    std::optional<EventFileFollower> follower_;
    std::string followed_; // the event file followed (Windows form)
    std::optional<std::string> trouble_;
};

} // namespace sibratarvel
