#pragma once

#include "app/meeting_state.h"
#include "settings/camera_style.h"
#include "settings/platform.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace sibratarvel {

// What a picker could not set when a saved folder was given back to it;
// `place` is the folder, or the drive ("D:"), it refused.
struct RestoreFailure {
    enum class Step { folder, drive };
    Step step;
    std::string place;
};

// Gives field `field` (1 to 5) of a settings line back to its picker, folder
// first, then drive; nothing when the picker took it.
using RestoreFolder =
    std::function<std::optional<RestoreFailure>(std::size_t field, const std::string& folder)>;

// TempDir.ini for one run of the window: loaded into the pickers at start-up,
// written from the meeting's state at the end. Every message is for the
// status line, in French.
class SettingsSession {
  public:
    // The line saved is the one `meeting` gives.
    SettingsSession(const Platform& platform, const MeetingState& meeting);

    // Applies every line of the file in turn, field by field, each folder
    // through `restore`. A folder or drive that is not there is said and the
    // loading goes on: `awaitedFolders` keeps it, by field (1 to 5), when
    // it is a folder path Windows could hold. A line too short or a camera
    // style that is not one ends the loading. What the status line is to
    // say, if anything.
    std::optional<std::string>
    load(const RestoreFolder& restore, const std::function<void(CameraStyle)>& setCameraStyle,
         std::array<std::optional<std::string>, 5>& awaitedFolders) const;

    // "&Sortir": nothing when the program may end, else why it stays. After
    // a failed write the next one ends it without saving.
    std::optional<std::string> saveAtQuit();
    // The window closes in any other way: why the line was not written, if it was not.
    std::optional<std::string> saveAtClose();

  private:
    // What the loading could not apply.
    struct Unread {
        std::array<std::optional<std::string>, 5> folders; // by field: a folder not taken
        std::optional<std::string> end;                    // why the loading ended early
    };
    // True when the loading ends there.
    bool applyLine(const std::string& line, const RestoreFolder& restore,
                   const std::function<void(CameraStyle)>& setStyle, Unread& unread) const;
    std::optional<std::string> save(bool atQuit);

    const Platform& platform_;
    const MeetingState& meeting_;
    bool saveRefused_ = false; // a save at quit failed; the next "&Sortir" ends without saving
};

} // namespace sibratarvel
