#pragma once

#include "files/open_writers.h"
#include "paths/message.h"
#include "scan/camera_folder.h"
#include "startlist/export_run.h"
#include "startlist/startlist_changes.h"

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace sibratarvel {

// One thing that happened to a followed event file, said once when it happens.
struct FollowNews {
    enum class Kind {
        updated,  // Startlist.csv written from the event file's latest content
        refused,  // the event file's content is no start list: the last good one stays
        retrying, // Startlist.csv or the event file could not be reached: tried again
        missing,  // no event file at its path: the last good start list stays
        warning,  // written, but something the operator should know
    };
    Kind kind = Kind::updated;
    Message text;               // French, the paths named by the front end
    StartlistChanges changes{}; // for an update
};

// Follows one event file for the window and `watch`: each time the meet
// manager has written it and left it unchanged for the settle time, and no
// writer holds it open any more, it is exported exactly as a click on the
// export button or `export` would export it, through the same run, so every
// refusal of the export keeps the last good Startlist.csv and backup files.
// The caller brings the clock and calls tick() as often as nextDue() asks;
// a tick reads the file's status, and exports at most once.
class EventFileFollower {
  public:
    using Clock = std::chrono::steady_clock;

    struct Timing {
        Clock::duration settle = std::chrono::seconds(1); // unchanged this long before exporting
        // Between two looks at the file's status: a close is noticed this late at most.
        Clock::duration look = std::chrono::milliseconds(25);
    };

    // `writer` says who holds a file open for writing: writerOf unless given.
    EventFileFollower(ExportRequest request, Timing timing,
                      std::function<Writer(const std::filesystem::path&)> writer = {});

    // Looks at the event file at `now` and exports it when it has settled.
    std::vector<FollowNews> tick(Clock::time_point now);
    // When the next tick has something to do.
    Clock::time_point nextDue() const;

    const ExportRequest& request() const { return request_; }

    // A warning for a camera file whose race is not in the start list the
    // follower last wrote or found (`cameraFileName` cp1252, the race being
    // its name up to the first "."); nothing when it is, or when no start
    // list is known.
    std::optional<Message> raceNotInStartlist(std::string_view cameraFileName) const;

  private:
    std::vector<FollowNews> exportNow(Clock::time_point now, bool stillOpen);
    void readStartlistRaces();

    ExportRequest request_;
    Timing timing_;
    std::function<Writer(const std::filesystem::path&)> writer_;
    std::optional<FileStamp> seen_; // the file's status at the last look
    Clock::time_point seenSince_{}; // unchanged since
    std::optional<FileStamp> done_; // the status last exported or refused
    bool missingSaid_ = false;
    std::optional<std::string> retrySaid_; // the failure being retried, said once
    Clock::time_point nextTry_{};
    Clock::time_point lastTick_{};
    std::optional<std::set<std::string>> races_; // of the start list in place
};

} // namespace sibratarvel
