/*
 * Checks what of a meeting's state goes into the settings line and in which order, how the LIF
 * folder's text ends, and how a folder that the line cannot hold is reported.
 */
#include "app/meeting_state.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

TEST(MeetingState, IsWhatTheSettingsLineKeeps) {
    MeetingState state;
    state.eventFolder = "D:\\Meeting\\Evt";
    state.eventFile = "D:\\Meeting\\Evt\\meeting.evt";
    state.startlistFolder = "D:\\Camera";
    state.cameraFolder = "D:\\Camera\\Results";
    state.cameraFile = "D:\\Camera\\Results\\1S1CAM.cl";
    state.lifFolder = "C:\\";
    state.backupFolder = "C:\\TmpSibra\\Sauvegarde";
    state.cameraStyle = CameraStyle::Star;
    // The event file and the camera file are set above but have no place in the line; Star is
    // written as 1.
    EXPECT_EQ(buildSettingsLine(settingsValues(state)).line,
              ";D:\\Meeting\\Evt;D:\\Camera;D:\\Camera\\Results;C:\\;C:\\TmpSibra\\Sauvegarde;1;");
}

TEST(MeetingState, TheLifFolderTakesOneSeparator) {
    struct Case {
        const char* folder;
        const char* text;
    };
    // An empty folder gets no separator, and a drive root keeps the one it has.
    for (const Case& c :
         {Case{"", ""}, Case{"C:\\", "C:\\"}, Case{"D:\\Meeting\\Lif", "D:\\Meeting\\Lif\\"}}) {
        MeetingState state;
        state.lifFolder = c.folder;
        EXPECT_EQ(state.lifFolderText(), c.text) << c.folder;
    }
}

TEST(MeetingState, AFolderTheSettingsLineCannotHoldIsNamed) {
    MeetingState state;
    state.cameraFolder = "D:\\Résultats ☃";
    // Fields count from 1, so the camera folder, after the event and start list folders, is 3.
    EXPECT_EQ(buildSettingsLine(settingsValues(state)).unwritable, 3U);
}

} // namespace
} // namespace sibratarvel
