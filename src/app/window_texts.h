#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sibratarvel {

// The words of the window's controls, written once for every view: each
// view draws its controls from this table by their names (the names the
// operator's manual and the tests know them by). `&` marks the accelerator.
struct ControlText {
    std::string_view name;
    std::string_view caption; // a title, a button's or a frame's caption; empty for none
    std::string_view tip;     // the tool tip; empty for none
};

// The control `name`'s words; an unknown name is a programming error and
// gives empty words.
const ControlText& controlText(std::string_view name);
std::string caption(std::string_view name);
std::string tip(std::string_view name);

// The tabs' captions and tool tips, in page order.
inline constexpr std::string_view kTabCaptions[2] = {"Fichier TARVEL -> SIBRA",
                                                     "Fichier SIBRA -> TARVEL"};
inline constexpr std::string_view kTabTips[2] = {
    "Définir les options du Fichier *.evt et Startlist.csv",
    "Définir les options du Fichier *.cl et *.lif"};

// The Version box: its title, its text, the program's version, and its two
// buttons (OK and Cancel).
struct VersionBox {
    std::string title;
    std::string text;
    std::string detail;
};
VersionBox versionBox();

// The window's colours, for every view alike.
struct Colour {
    std::uint8_t red, green, blue;
    bool operator==(const Colour&) const = default;
};

namespace colours {
inline constexpr Colour window{0, 0, 0};           // the window's and the lists' ground
inline constexpr Colour text{255, 255, 255};       // its text
inline constexpr Colour stateGreen{0, 110, 0};     // the state line while results reach TARVEL
inline constexpr Colour stateAmber{255, 176, 0};   // and while they do not
inline constexpr Colour failedGround{150, 0, 0};   // a failure still open, and its count
inline constexpr Colour warnedText{255, 190, 60};  // a warning to read
inline constexpr Colour redoneText{150, 150, 150}; // a failure got over since
inline constexpr Colour selected{0, 90, 180};      // the line in hand
inline constexpr Colour unmatchedGround{255, 176,
                                        0}; // a preview row whose bib was not in the backup file
inline constexpr Colour focusFrame{255, 215, 0}; // the frame of the control with the keyboard
} // namespace colours

} // namespace sibratarvel
