#pragma once

namespace sibratarvel {

// The camera model, as the check box "StartList pour Caméra Star" holds it and
// field 6 of the settings line stores it.
enum class CameraStyle {
    Trelmora = 0,
    Star = 1,
    // The check box's grey state, which only a settings file can give; the
    // window turns it into Trelmora at once.
    Undecided = 2,
};

// Start-list layout and result-line columns: the Star layout only for Star.
constexpr bool usesStarLayout(CameraStyle style) {
    return style == CameraStyle::Star;
}

// Header lines of a camera file: every style but Trelmora reads them as the Star camera's.
constexpr bool usesStarHeader(CameraStyle style) {
    return style != CameraStyle::Trelmora;
}

} // namespace sibratarvel
