#pragma once

#include "app/meeting_state.h"
#include "settings/platform.h"
#include "settings/settings_line.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>

namespace sibratarvel {

class PickerChain;

// TempDir.ini, the settings line the window keeps from one run to the next:
// loaded through the picker chains at start-up, saved from them at the end.
class MainSettings {
  public:
    // Where each field of the line is read and restored. Form2 may have been
    // closed, so its chain is asked for (and the dialog made again) when needed.
    struct Fields {
        std::array<PickerChain*, 4> chains; // evt files, Startlist.csv, cl files, lif files
        std::function<PickerChain*()> backupChain;
        std::function<void(CameraStyle)> setCameraStyle;
    };

    // The line saved is the one `meeting` gives.
    MainSettings(const Platform& platform, const MeetingState& meeting, Fields fields);

    // Applies every line of the file in turn, field by field; the first
    // failure ends the loading. What the status line is to say, if anything.
    std::optional<QString> load();

    // The six values of the line as the meeting stands now.
    SettingsValues values() const { return settingsValues(meeting_); }

    // "&Sortir": nothing when the program may end, else why it stays. After
    // a failed write the next one ends it without saving.
    std::optional<QString> saveAtQuit();
    // The window closes in any other way: why the line was not written, if it was not.
    std::optional<QString> saveAtClose();

  private:
    std::optional<QString> applyLine(const std::string& line);
    std::optional<QString> save(bool atQuit);

    const Platform& platform_;
    const MeetingState& meeting_;
    Fields fields_;
    bool saveRefused_ = false; // a save at quit failed; the next "&Sortir" ends without saving
};

} // namespace sibratarvel
