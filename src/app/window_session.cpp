#include "app/window_session.h"

#include "app/folder_picker.h"
#include "app/screen_text.h"
#include "app/startlist_export.h"
#include "files/atomic_file.h"
#include "settings/settings_file.h"
#include "text/french_count.h"

#include <algorithm>

namespace sibratarvel {

WindowSession::WindowSession(Platform platform, std::chrono::milliseconds slice,
                             EventFileFollower::Timing follow)
    : platform_(std::move(platform)), dayJournal_(platform_), settings_(platform_, meeting_),
      options_(platform_), preview_(platform_.drives),
      mode_(
          platform_, meeting_, [this] { return convert(); },
          AutomaticMode::Listener{
              [this](const std::string& message) { setStatus(message); },
              [this](const std::string& line, bool notable) { note(line, notable); },
              [this](const ConversionReport& report, bool tell) {
                  // The labels show the file in hand, which the manual button would convert again.
                  changes_ |= Change::cameraFile;
                  showConversion(report, tell);
              },
              [this](const std::string& folder, const std::string& line, bool gone) {
                  record(folder, gone ? JournalMark::failed : JournalMark::written, line);
              }},
          slice),
      following_(platform_, follow) {}

Changes WindowSession::start(const RestoreFolder& restore) {
    begin();
    // The settings line is written when the window closes.
    std::error_code ec;
    const auto closed =
        std::filesystem::last_write_time(mainSettingsFile(platform_.settingsFolder), ec);
    if (!ec) {
        lastClosed_ = closed;
    }
    std::optional<CameraStyle> saved;
    if (const auto loaded = settings_.load(
            restore, [&saved](CameraStyle style) { saved = style; }, wanted_)) {
        setStatus(*loaded);
    }
    // A folder not there stays the meeting's, never the folder the picker
    // happened to show: the mode waits for it and the settings line keeps it.
    for (const Chain chain : kChains) {
        if (const auto wanted = wantedFolder(chain)) {
            setFolder(chain, wanted->folder, wanted->label);
            changes_ |= Change::wantedFolders;
        }
    }
    // The camera style step: a style the line leaves undecided is Trelmora's,
    // read as such by the exports and saved as such.
    const CameraStyle style =
        saved == CameraStyle::Star ? CameraStyle::Star : CameraStyle::Trelmora;
    if (style != meeting_.cameraStyle) {
        meeting_.cameraStyle = style;
        mode_.cameraStyleChanged();
    }
    changes_ |= Change::cameraStyle | Change::mode;
    // The day so far: a restart loses neither the lines, the open failures nor the last race.
    if (const auto unread = dayJournal_.reload()) {
        setStatus(*unread);
    }
    changes_ |= Change::journal;
    const auto& entries = dayJournal_.entries().entries();
    const auto last = std::find_if(entries.begin(), entries.end(),
                                   [](const auto& entry) { return entry.result.has_value(); });
    if (last != entries.end()) {
        preview_.offer(*last->result);
    }
    changes_ |= Change::preview;
    // The camera files written since the window last closed wait to be converted.
    mode_.countWaitingSince(lastClosed_);
    // What a killed run left in the folders the window writes.
    for (const std::string& folder :
         {meeting_.startlistFolder, meeting_.lifFolder, meeting_.backupFolder}) {
        if (const auto host = platform_.drives.toHost(folder)) {
            removeStaleTemporaries(*host, kStaleTemporaryAge);
        }
    }
    followRemembered();
    return take();
}

void WindowSession::followRemembered() {
    const auto followed = following_.remembered();
    if (!followed) {
        return;
    }
    meeting_.eventFile = *followed;
    if (const auto refused = following_.start(meeting_)) {
        setStatus(*refused);
    }
    changes_ |= Change::following | Change::mode;
}

Changes WindowSession::eventFileChosen() {
    begin();
    mode_.stopForEventFile(meeting_.eventFile);
    changes_ |= Change::mode;
    return take();
}

Changes WindowSession::cameraFileChosen(const std::string& name) {
    begin();
    meeting_.cameraName = name;
    changes_ |= Change::cameraFile;
    return take();
}

Changes WindowSession::cameraStyleChosen(bool star) {
    begin();
    const CameraStyle style = star ? CameraStyle::Star : CameraStyle::Trelmora;
    changes_ |= Change::cameraStyle;
    if (style != meeting_.cameraStyle) {
        meeting_.cameraStyle = style;
        // A file refused as the other camera's may be this camera's.
        mode_.cameraStyleChanged();
        changes_ |= Change::mode;
    }
    return take();
}

Changes WindowSession::folderShown(Chain chain, const std::string& folder,
                                   const std::string& label) {
    begin();
    setFolder(chain, folder, label);
    auto& wanted = wanted_[static_cast<std::size_t>(chain) - 1];
    if (wanted) {
        wanted.reset();
        changes_ |= Change::wantedFolders;
    }
    return take();
}

void WindowSession::setFolder(Chain chain, const std::string& folder, const std::string& label) {
    switch (chain) {
    case Chain::events:
        meeting_.eventFolder = folder;
        meeting_.eventFile = label;
        return;
    case Chain::startlist:
        meeting_.startlistFolder = folder;
        return;
    case Chain::camera:
        meeting_.cameraFolder = folder;
        meeting_.cameraFile = label;
        return;
    case Chain::lif:
        meeting_.lifFolder = folder;
        if (folder != lifFolderShown_) {
            lifFolderShown_ = folder;
            // A new result folder: every camera file is to be converted again, into it.
            lifNames_.clear();
            mode_.lifFolderChanged();
            changes_ |= Change::lifNames | Change::handedOver | Change::mode;
        }
        return;
    case Chain::backup:
        meeting_.backupFolder = folder;
        return;
    }
}

std::optional<WindowSession::WantedFolder> WindowSession::wantedFolder(Chain chain) const {
    const auto& wanted = wanted_[static_cast<std::size_t>(chain) - 1];
    if (!wanted) {
        return std::nullopt;
    }
    std::error_code ec;
    const auto host = platform_.drives.toHost(*wanted);
    return WantedFolder{*wanted, labelText(chainPicker(chain).shows, *wanted),
                        host && std::filesystem::is_directory(*host, ec)};
}

void WindowSession::lookForWantedFolders() {
    for (const Chain chain : kChains) {
        if (const auto wanted = wantedFolder(chain); wanted && wanted->there) {
            changes_ |= Change::wantedFolders;
        }
    }
}

Changes WindowSession::convertByHand() {
    begin();
    showConversion(mode_.convertByHand(), true);
    changes_ |= Change::mode;
    return take();
}

Changes WindowSession::toggleMode() {
    begin();
    if (!mode_.running()) {
        // The lists as the folders stand, then the start's pass.
        changes_ |= Change::rereadLists;
    }
    mode_.toggle();
    changes_ |= Change::mode | afterPass();
    return take();
}

Changes WindowSession::exportStartlist(std::optional<ExportOutcome>& outcome) {
    begin();
    ensureOptions();
    auto report = sibratarvel::exportStartlist(platform_.drives,
                                               {meeting_.eventFile, meeting_.startlistFolder,
                                                meeting_.backupFolder, meeting_.cameraStyle});
    record(meeting_.eventFile, report.mark, report.status);
    outcome = std::move(report.outcome);
    return take();
}

Changes WindowSession::say(const std::string& message) {
    begin();
    setStatus(message);
    return take();
}

Changes WindowSession::driveNotReady(const std::string& drive) {
    return say("Le lecteur " + drive + " n'est pas prêt : la liste garde son lecteur.");
}

Changes WindowSession::folderUnopened(const std::string& folder) {
    return say("Le dossier " + quotedText(folder) + " ne peut pas être ouvert.");
}

Changes WindowSession::openJournalLine(std::size_t row) {
    begin();
    const auto& entries = dayJournal_.entries().entries();
    if (row >= entries.size()) {
        return take();
    }
    const auto chosen = entries.begin() + static_cast<std::ptrdiff_t>(row);
    if (!chosen->result) {
        preview_.showNothing("Aucun fichier LIF écrit par cette ligne :\n" + chosen->line);
    } else {
        // The newest line with a result file: the preview follows new ones again.
        const bool latest = std::none_of(
            entries.begin(), chosen, [](const auto& entry) { return entry.result.has_value(); });
        preview_.open(*chosen->result, latest);
    }
    changes_ |= Change::preview;
    return take();
}

Changes WindowSession::backToLatest() {
    begin();
    if (preview_.backToLatest()) {
        changes_ |= Change::preview;
    }
    return take();
}

Changes WindowSession::tick() {
    begin();
    flushJournal();
    lookForWantedFolders();
    mode_.tick();
    changes_ |= Change::mode | afterPass();
    return take();
}

Changes WindowSession::continuePass() {
    begin();
    mode_.continuePass();
    changes_ |= Change::mode | afterPass();
    return take();
}

Changes WindowSession::followEventFile(bool on) {
    begin();
    changes_ |= Change::following | Change::mode;
    if (!on) {
        if (!following_.on()) {
            return take();
        }
        const std::string followed = following_.followed();
        const auto refused = following_.stop();
        note("Suivi de " + quotedText(followed) + " arrêté.", false);
        setStatus(refused ? *refused : "Suivi de " + quotedText(followed) + " arrêté.");
        return take();
    }
    const auto refused = following_.start(meeting_);
    if (!following_.on()) {
        setStatus(*refused);
        return take();
    }
    const std::string started = "Suivi de " + quotedText(following_.followed()) +
                                " : Startlist.csv est mis à jour à chaque enregistrement du "
                                "fichier, le mode automatique continue tel quel.";
    note(started, false);
    setStatus(refused ? *refused : started);
    return take();
}

Changes WindowSession::follow() {
    begin();
    const auto trouble = following_.trouble();
    for (const auto& line : following_.look(meeting_)) {
        record(following_.followed(), line.mark, line.text);
    }
    if (following_.trouble() != trouble) {
        changes_ |= Change::mode;
    }
    return take();
}

Changes WindowSession::countPending() {
    begin();
    flushJournal();
    lookForWantedFolders();
    if (mode_.countPending()) {
        changes_ |= Change::mode;
    }
    return take();
}

Changes WindowSession::quit() {
    begin();
    mode_.stopAtEnd();
    changes_ |= Change::mode;
    ensureOptions();
    if (const auto refused = settings_.saveAtQuit()) {
        setStatus(*refused);
        return take();
    }
    ended_ = true;
    changes_ |= Change::ended;
    return take();
}

Changes WindowSession::close() {
    begin();
    if (ended_) {
        return take();
    }
    mode_.stopAtEnd();
    ensureOptions();
    // The window closes whatever: the day's journal keeps why the folders were not saved.
    if (const auto refused = settings_.saveAtClose()) {
        setStatus(*refused);
        note(*refused, true);
    }
    ended_ = true;
    changes_ |= Change::mode | Change::ended;
    return take();
}

StateLine WindowSession::stateLine() const {
    StateLine line = mode_.stateLine();
    // Lines the day's journal could not take stay in view until it takes them.
    if (const std::size_t waiting = dayJournal_.waiting(); waiting > 0) {
        line.text += " — " +
                     frenchCount(waiting, "ligne pas encore écrite", "lignes pas encore écrites") +
                     " : " + dayJournal_.refusal();
        line.colour = StateColour::amber;
    }
    if (const auto& trouble = following_.trouble()) {
        line.text += " — " + *trouble;
        line.colour = StateColour::amber;
    }
    return line;
}

std::string WindowSession::failuresText() const {
    const int open = dayJournal_.entries().openFailures();
    if (open == 0) {
        return "Aucun échec en attente";
    }
    return "\u2716 " +
           frenchCount(static_cast<std::size_t>(open), "échec en attente", "échecs en attente");
}

std::string WindowSession::styleCaption() const {
    return meeting_.cameraStyle == CameraStyle::Star ? " StartList pour Caméra KVT STAR"
                                                     : "StartList pour Caméra Trelmora";
}

ConversionReport WindowSession::convert() {
    ensureOptions();
    return convertCameraFile(platform_.drives, conversions_, cameraConversion(meeting_));
}

void WindowSession::showConversion(const ConversionReport& report, bool tell) {
    // A file found up to date after a failure has got over it: said, so that its failure closes.
    tell = tell || (report.unchanged && report.mark &&
                    dayJournal_.entries().openFiles().contains(meeting_.cameraFile));
    // The camera lines of this conversion only: kept over a meeting day they would grow without
    // end.
    cameraLines_ = report.linesRead;
    changes_ |= Change::cameraLines;
    if (const auto listed = listedLifName(report, tell)) {
        lifNames_.push_back(*listed);
        changes_ |= Change::lifNames;
        // The new file takes its place in the list; the folder is not read again for it.
        if (report.written && report.lifFolder == meeting_.lifFolderText()) {
            lifFilesAdded_.push_back(*listed);
            changes_ |= Change::lifFileAdded;
        }
    }
    if (tell) {
        record(meeting_.cameraFile, report.mark, report.status, report.result);
    }
    // A race the followed start list no longer holds: its results still count.
    if (report.written) {
        if (const auto gone = following_.raceNotInStartlist(meeting_.cameraName)) {
            note(*gone, true);
        }
    }
}

void WindowSession::record(const std::string& fileRead, std::optional<JournalMark> mark,
                           const std::string& outcome, const std::optional<WrittenResult>& result) {
    // A click with no file chosen read nothing: the status line alone says so.
    if (!mark) {
        setStatus(outcome);
        return;
    }
    const std::size_t waiting = dayJournal_.waiting();
    const auto refused = dayJournal_.record(fileRead, *mark, outcome, result);
    changes_ |= Change::journal;
    if (dayJournal_.waiting() != waiting) {
        changes_ |= Change::mode; // the state line counts the lines kept
    }
    setStatus(refused ? outcome + ' ' + *refused : outcome);
    if (result) {
        preview_.offer(*result);
        changes_ |= Change::preview;
    }
}

void WindowSession::flushJournal() {
    if (dayJournal_.flush()) {
        changes_ |= Change::mode;
    }
}

void WindowSession::note(const std::string& line, bool notable) {
    const std::size_t waiting = dayJournal_.waiting();
    const auto refused = dayJournal_.note(line, notable);
    changes_ |= Change::journal;
    if (dayJournal_.waiting() != waiting) {
        changes_ |= Change::mode; // the state line counts the lines kept
    }
    if (refused) {
        setStatus(*refused);
    }
}

void WindowSession::setStatus(const std::string& message) {
    status_ = message;
    changes_ |= Change::status;
}

Changes WindowSession::afterPass() {
    // A pass under way goes on in its next slice; the lists follow it once it is over.
    if (mode_.passUnderWay()) {
        return {};
    }
    return Change::handedOver | Change::fileLists;
}

void WindowSession::ensureOptions() {
    // The options dialog closed by its close box is made again on the working folder.
    if (!optionsOpen_) {
        optionsOpen_ = true;
        meeting_.backupFolder = startFolder(platform_);
        changes_ |= Change::options;
        if (auto& wanted = wanted_[static_cast<std::size_t>(Chain::backup) - 1]) {
            wanted.reset();
            changes_ |= Change::wantedFolders;
        }
    }
}

void WindowSession::begin() {
    if (depth_++ == 0) {
        changes_ = {};
        lifFilesAdded_.clear();
        handedOverEdits_.clear();
    }
}

Changes WindowSession::take() {
    if (--depth_ > 0) {
        return {}; // the call under way gives them
    }
    const Changes changes = changes_;
    changes_ = {};
    if (changes.has(Change::handedOver)) {
        handedOverEdits_ = listEdits(handedOverShown_, mode_.handedOver());
        handedOverShown_ = mode_.handedOver();
    }
    return changes;
}

} // namespace sibratarvel
