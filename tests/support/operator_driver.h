#pragma once

#include "app/meeting_state.h"
#include "app/mode_state.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sibratarvel::test {

// The meeting both views' window tests open their window on: C: and D: on
// temporary folders, the sample event file in D:\Meeting\Evt, the start list
// to D:\Meeting\Csv, camera files read from D:\Meeting\Camera, LIF files to
// D:\Meeting\Lif, race backup files in D:\Meeting\Tmp, the Star camera; all
// restored from the saved settings line, the start list not yet exported.
struct MeetingFolders {
    std::filesystem::path evt, startlist, camera, lif, backup;
    std::filesystem::path settings; // the settings folder TmpSibra
    std::filesystem::path guide;    // the operator's guide, installed on C:
};

// Lays the meeting out below `root` (its c/ is drive C:, its d/ drive D:).
MeetingFolders layMeeting(const std::filesystem::path& root);

// How the operator asks for the guide.
enum class Help { f1, menu };

// The way out the operator takes.
enum class Leave { escape, closeBox, sortir };

// The question asked before leaving, as the operator saw it.
struct Question {
    std::string text;
    bool noByDefault = false; // Enter answers No
};

// The Version box as the operator saw it.
struct VersionSeen {
    std::string title;
    std::string text; // its text and detail, one per line
    bool okAndCancel = false;
};

// A picker's label (NomFic, Fcsv, NomFic2, Flif, TempName) as drawn.
struct LabelSeen {
    std::string text;
    bool amber = false; // on amber: a folder the settings asked for that is not there
    bool operator==(const LabelSeen&) const = default;
};

// One window as its operator uses it, whichever view draws it: each act is
// the operator's click or key on that view, each reading what is on its
// screen (texts in UTF-8). A view's test program gives its own driver.
class OperatorDriver {
  public:
    virtual ~OperatorDriver() = default;

    virtual const MeetingFolders& folders() const = 0;

    // The tab page shown (0 TARVEL -> SIBRA, 1 SIBRA -> TARVEL), as a click on its tab.
    virtual void selectPage(int page) = 0;
    // A click on the event file meeting.evt in the list Fichier.
    virtual void clickEventFile() = 0;
    // A click on "Conv. evt -> csv"; nothing more happens until the window handles its events.
    virtual void clickExport() = 0;
    // A click on MSSibra's close box.
    virtual void closeExportWindow() = 0;
    // The window handles what is waiting (MSSibra's activation, its run, its closing).
    virtual void handleEvents() = 0;
    // A click on the camera file `name` in the list Fichier2.
    virtual void clickCameraFile(const std::string& name) = 0;
    // "Conv. cl -> lif".
    virtual void clickConvert() = 0;
    // "Marche" / "Arrêt".
    virtual void clickMarche() = 0;
    // The check box "StartList pour Caméra Star", ticked or not.
    virtual void setStarCamera(bool star) = 0;
    // The check box "Suivre ce fichier d'événements", ticked or not.
    virtual void setFollowing(bool on) = 0;
    virtual bool following() const = 0;
    // The window runs as it does by itself until the journal has a new line,
    // the followed event file's next export or refusal (10 s at most).
    virtual void waitForFollower() = 0;
    // One tick of Timer1 and the whole pass it starts. The window's passes
    // hand over to its events after each file.
    virtual void pass() = 0;
    // F1 or "Fichier > Aide".
    virtual void askHelp(Help way) = 0;
    // The documents the window gave the system's viewer, in order.
    virtual std::vector<std::filesystem::path> documentsOpened() const = 0;
    // One tick of Timer1 and only the first slice of its pass: one file.
    virtual void tickOnce() = 0;
    // The window closed by its close box, the mode stopped (nothing asked).
    virtual void closeWindow() = 0;
    // The window opened again on the same machine.
    virtual void openWindow() = 0;
    // The system's session ends: SIGTERM on Linux, WM_QUERYENDSESSION then
    // WM_ENDSESSION on Windows.
    virtual void endSession() = 0;
    // Form2's close box.
    virtual void closeOptions() = 0;
    // "Fichier > Version", its box read, then closed by OK.
    virtual VersionSeen showVersion() = 0;
    // Leaves the way given; the question, if one is asked, answered Yes or No.
    virtual std::optional<Question> leave(Leave way, bool yes) = 0;

    virtual bool windowOpen() const = 0;
    virtual std::string title() const = 0;
    virtual std::string status() const = 0;
    virtual std::string buttonCaption() const = 0;              // fonctionauto
    virtual std::string stateLine() const = 0;                  // EtatAuto
    virtual std::optional<StateColour> stateColour() const = 0; // nothing: neither colour
    virtual std::vector<std::string> journal() const = 0;       // newest first, with its signs
    virtual std::vector<std::string> handedOver() const = 0;    // List2
    virtual std::vector<std::string> lifNames() const = 0;      // Listlif
    virtual std::string failuresLine() const = 0;               // JournalEchecs
    virtual std::string
    selectedCameraFile() const = 0; // the row chosen in Fichier2; empty for none
    virtual std::string previewHeading() const = 0;
    virtual LabelSeen folderLabel(Chain chain) const = 0;
    virtual bool starCamera() const = 0; // StarFormat ticked
    // The preview's rows: place, bib, lane, surname, first name, club, time, remark.
    virtual std::vector<std::vector<std::string>> previewRows() const = 0;
};

} // namespace sibratarvel::test
