/*
 * Keeps one follower running on the meeting's event file and turns its news into journal lines.
 * Starting builds an export request from the meeting and creates the follower; each later look
 * rebuilds the request and replaces the follower when it differs. The followed name is also saved
 * to a small file, which stopping removes, so that the choice can be read back after a restart. An
 * empty follower means that following is off.
 */
#include "app/event_file_following.h"

#include "app/screen_text.h"
#include "files/atomic_file.h"
#include "files/text_file.h"
#include "text/cp1252.h"

#include <algorithm>

namespace sibratarvel {

namespace {

// The event file followed, one line, kept beside the settings line.
std::filesystem::path rememberedFile(const Platform& platform) {
    return platform.settingsFolder / "Suivi.ini";
}

// The file part of a Windows-form path.
std::string fileName(const std::string& path) {
    // Without a backslash, find_last_of gives npos, and adding 1 wraps to 0, so the whole text is
    // returned. "C:\meet\a.evt" gives "a.evt".
    return path.substr(path.find_last_of('\\') + 1);
}

bool namesFile(const std::string& path) {
    return !path.empty() && !path.ends_with('\\');
}

// Decides whether look() restarts the follower: a change in a field not compared here would go
// unnoticed.
bool sameRequest(const ExportRequest& a, const ExportRequest& b) {
    return a.eventFile == b.eventFile && a.cameraStyle == b.cameraStyle &&
           a.backupFolder == b.backupFolder && a.startlistFolder == b.startlistFolder;
}

} // namespace

EventFileFollowing::EventFileFollowing(const Platform& platform, EventFileFollower::Timing timing)
    : platform_(platform), timing_(timing) {}

std::optional<std::string> EventFileFollowing::remembered() const {
    const auto lines = readAllLines(rememberedFile(platform_));
    // Only the first line counts. A file that is unreadable, empty or names a folder reads as
    // nothing followed.
    if (!lines || lines->empty() || !namesFile(lines->front())) {
        return std::nullopt;
    }
    return lines->front();
}

std::optional<ExportRequest> EventFileFollowing::request(const MeetingState& meeting) const {
    // The event file the operator chose last; a folder shown without a file
    // chosen in it leaves the one followed.
    const std::string& eventFile = namesFile(meeting.eventFile) ? meeting.eventFile : followed_;
    const auto event = platform_.drives.toHost(eventFile);
    const auto startlist = platform_.drives.toHost(meeting.startlistFolder);
    const auto backup = platform_.drives.toHost(meeting.backupFolder);
    // The name is tested again because followed_ may be empty too. One place without a host path
    // is enough to give no request, never a partial one.
    if (!namesFile(eventFile) || !event || !startlist || !backup) {
        return std::nullopt;
    }
    return ExportRequest{*event, meeting.cameraStyle, *backup, *startlist};
}

std::optional<std::string> EventFileFollowing::start(const MeetingState& meeting) {
    if (!namesFile(meeting.eventFile)) {
        return "Suivi impossible : aucun fichier *.evt n'est choisi.";
    }
    followed_ = meeting.eventFile;
    const auto wanted = request(meeting);
    if (!wanted) {
        followed_.clear();
        return "Suivi impossible : " + quotedText(meeting.eventFile) +
               " ou un dossier de la réunion n'est sur aucun lecteur disponible.";
    }
    // Replaces any follower already running, so its state starts afresh for this request.
    follower_.emplace(*wanted, timing_);
    trouble_.reset();
    // Following is already on here: a text returned now means only that the choice was not saved
    // for the next start.
    return remember(followed_);
}

std::optional<std::string> EventFileFollowing::stop() {
    follower_.reset();
    followed_.clear();
    trouble_.reset();
    std::error_code ec;
    // Removing a file that does not exist sets no error, so stopping twice reports nothing.
    std::filesystem::remove(rememberedFile(platform_), ec);
    if (ec) {
        return "Le choix de ne plus suivre le fichier d'événements n'est pas gardé : " +
               ec.message() + ".";
    }
    return std::nullopt;
}

std::optional<std::string> EventFileFollowing::remember(const std::string& eventFile) const {
    if (const auto written = replaceFile(rememberedFile(platform_), eventFile + "\r\n"); !written) {
        return "Le suivi de " + quotedText(fileName(eventFile)) +
               " ne sera pas repris au prochain démarrage : " + written.reason() + ".";
    }
    return std::nullopt;
}

std::vector<EventFileFollowing::Line> EventFileFollowing::look(const MeetingState& meeting) {
    std::vector<Line> lines;
    if (!follower_) {
        return lines;
    }
    // Another file chosen, or another place for its start list: followed from now on.
    if (const auto wanted = request(meeting);
        wanted && !sameRequest(*wanted, follower_->request())) {
        // The saved name is rewritten only for another event file. A new camera style or folder
        // restarts the follower without touching it, and a failed save is journaled as a warning
        // while following goes on.
        if (namesFile(meeting.eventFile) && meeting.eventFile != followed_) {
            followed_ = meeting.eventFile;
            if (const auto refused = remember(followed_)) {
                lines.push_back({JournalMark::warned, *refused});
            }
        }
        follower_.emplace(*wanted, timing_);
        // The trouble belonged to the earlier request; the new follower has not failed yet.
        trouble_.reset();
    }
    for (const auto& news : follower_->tick(EventFileFollower::Clock::now())) {
        const std::string text = screenMessage(news.text, platform_.drives);
        using Kind = FollowNews::Kind;
        // News is taken in order, so the last export outcome decides the trouble: missing then
        // updated in one tick gives two lines and no trouble. A warning leaves it as it was.
        switch (news.kind) {
        case Kind::updated:
            trouble_.reset();
            lines.push_back({JournalMark::written, text});
            break;
        case Kind::warning:
            lines.push_back({JournalMark::warned, text});
            break;
        case Kind::refused:
        case Kind::retrying:
        case Kind::missing:
            trouble_ = "Startlist.csv non mis à jour depuis " + quotedText(fileName(followed_));
            lines.push_back({JournalMark::failed, text});
            break;
        }
    }
    return lines;
}

std::optional<std::chrono::milliseconds> EventFileFollowing::interval() const {
    if (!follower_) {
        return std::nullopt;
    }
    // Rounded up, so the timer never fires before the look is due: 0.4 ms becomes 1 ms, where
    // truncation would give 0.
    return std::chrono::ceil<std::chrono::milliseconds>(timing_.look);
}

std::optional<std::string>
EventFileFollowing::raceNotInStartlist(const std::string& cameraName) const {
    // The follower takes the name in the Windows code page. A name that cannot be converted gives
    // no warning, and the message quotes the UTF-8 form.
    const auto name = utf8ToCp1252(cameraName);
    if (!follower_ || !name) {
        return std::nullopt;
    }
    if (const auto gone = follower_->raceNotInStartlist(*name)) {
        return quotedText(cameraName) + " : " + screenMessage(*gone, platform_.drives);
    }
    return std::nullopt;
}

} // namespace sibratarvel
