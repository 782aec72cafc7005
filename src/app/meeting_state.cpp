/*
 * Derives from the meeting's folders the texts the conversion and the settings line take.
 */
#include "app/meeting_state.h"

#include "paths/folder_text.h"

namespace sibratarvel {

std::string MeetingState::lifFolderText() const {
    return lifFolder.empty() ? std::string() : withSeparator(lifFolder);
}

SettingsValues settingsValues(const MeetingState& state) {
    SettingsValues values;
    // Field n is folders[n - 1], so this order must stay that of Chain: backup, field 5, is
    // folders[4].
    values.folders = {state.eventFolder, state.startlistFolder, state.cameraFolder, state.lifFolder,
                      state.backupFolder};
    values.cameraStyle = state.cameraStyle;
    return values;
}

} // namespace sibratarvel
