#include "scan/event_file_follower.h"

#include "files/text_file.h"
#include "paths/path_text.h"
#include "scan/camera_watch.h"
#include "scan/open_camera_folder.h"
#include "startlist/export_report.h"
#include "text/cp1252.h"

#include <algorithm>

namespace sibratarvel {

namespace {

// The event file's status; nothing when no ordinary file stands at its path.
std::optional<FileStamp> stampOf(const std::filesystem::path& file) {
    const OpenCameraFolder folder(file.parent_path());
    FileStamp stamp;
    if (!folder.isOpen() ||
        folder.stampOf(utf8Text(file.filename()), stamp) != EntryKind::ordinary) {
        return std::nullopt;
    }
    return stamp;
}

// The lines of the start list in place; none when there is none.
std::vector<std::string> startlistLines(const std::filesystem::path& file) {
    auto lines = readAllLines(file);
    return lines ? std::move(*lines) : std::vector<std::string>();
}

// An export that could not read or write is tried again this often.
constexpr std::chrono::seconds kRetry{1};

Message quoted(const std::filesystem::path& eventFile) {
    return Message("« " + utf8Text(eventFile.filename()) + " »");
}

} // namespace

EventFileFollower::EventFileFollower(ExportRequest request, Timing timing,
                                     std::function<Writer(const std::filesystem::path&)> writer)
    : request_(std::move(request)), timing_(timing), writer_(std::move(writer)) {
    readStartlistRaces();
}

void EventFileFollower::readStartlistRaces() {
    const auto lines = readAllLines(request_.startlistFolder / "Startlist.csv");
    if (lines) {
        const auto races = startlistRaces(*lines);
        races_.emplace(races.begin(), races.end());
    }
}

std::vector<FollowNews> EventFileFollower::tick(Clock::time_point now) {
    lastTick_ = now;
    const auto stamp = stampOf(request_.eventFile);
    if (!stamp) {
        seen_.reset();
        if (missingSaid_) {
            return {};
        }
        missingSaid_ = true;
        return {{FollowNews::Kind::missing,
                 Message("fichier d'événements ")
                     .append(request_.eventFile)
                     .append(" introuvable : Startlist.csv reste tel quel ; il est exporté dès "
                             "qu'il revient")}};
    }
    missingSaid_ = false;
    if (!seen_ || !(*seen_ == *stamp)) {
        // Written again: it settles anew, and what failed on the old content is forgotten.
        seen_ = stamp;
        seenSince_ = now;
        retrySaid_.reset();
        return {};
    }
    if ((done_ && *done_ == *stamp) || now - seenSince_ < timing_.settle ||
        (retrySaid_ && now < nextTry_)) {
        return {};
    }
    // A writer that pauses longer than the settle time still holds it:
    // half a start list never reaches the camera, up to the limit.
    const auto held = writer_ ? writer_(request_.eventFile) : writerOf(request_.eventFile);
    if (held == Writer::holds && now - seenSince_ < CameraWatch::kOpenWriterLimit) {
        return {};
    }
    return exportNow(now, held == Writer::holds);
}

std::vector<FollowNews> EventFileFollower::exportNow(Clock::time_point now, bool stillOpen) {
    const auto before = startlistLines(request_.startlistFolder / "Startlist.csv");
    const ExportOutcome outcome = runExport(request_);
    std::vector<FollowNews> news;
    if (outcome.notAnEventFile || outcome.startlistKept) {
        done_ = seen_;
        news.push_back({FollowNews::Kind::refused, exportReport(request_, outcome)});
        return news;
    }
    if (outcome.eventFileError || !outcome.startlistWritten) {
        // The meet manager or the camera program holds a file, a folder is
        // away: tried again, said once until it changes.
        const Message report = exportReport(request_, outcome);
        const std::string text = report.render(hostPathName);
        nextTry_ = now + kRetry;
        if (retrySaid_ == text) {
            return news;
        }
        retrySaid_ = text;
        news.push_back({FollowNews::Kind::retrying,
                        Message(report).append(" Nouvel essai à chaque seconde.")});
        return news;
    }
    done_ = seen_;
    retrySaid_.reset();
    const auto& after = outcome.startListLines;
    const auto races = startlistRaces(after);
    races_.emplace(races.begin(), races.end());
    FollowNews updated{
        FollowNews::Kind::updated,
        Message("Startlist.csv mis à jour depuis ").append(quoted(request_.eventFile)),
        compareStartlists(before, after)};
    updated.text.append(describeChanges(updated.changes));
    if (stillOpen) {
        updated.text.append(" ; le fichier était encore ouvert en écriture, sans changement "
                            "depuis 60 s");
    }
    news.push_back(std::move(updated));
    if (!outcome.succeeded() || !outcome.warnings.empty()) {
        news.push_back({FollowNews::Kind::warning, exportReport(request_, outcome)});
    }
    return news;
}

// A change during the settle time starts it again, so the file is looked
// at all along, not only when it is due; and at the very end of the settle
// time, so that the export is not a look late.
EventFileFollower::Clock::time_point EventFileFollower::nextDue() const {
    const auto look = lastTick_ + timing_.look;
    const auto settled = seenSince_ + timing_.settle;
    if (seen_ && !(done_ && *done_ == *seen_) && !retrySaid_ && settled > lastTick_) {
        return std::min(look, settled);
    }
    return look;
}

std::optional<Message>
EventFileFollower::raceNotInStartlist(std::string_view cameraFileName) const {
    const std::string race(cameraFileName.substr(0, cameraFileName.find('.')));
    if (!races_ || races_->count(race) != 0) {
        return std::nullopt;
    }
    return Message("la course « " + cp1252ToUtf8(race) +
                   " » n'est pas dans Startlist.csv tel qu'exporté depuis ")
        .append(quoted(request_.eventFile))
        .append(" (retirée du fichier d'événements ?) : ses résultats sont convertis quand même");
}

} // namespace sibratarvel
