#pragma once

class QCoreApplication;

namespace sibratarvel {

// Loads Qt's own French texts (standard buttons, command-line messages) from
// Debian's qt6-translations-l10n, so that "Annuler" sits beside the window's
// French captions. False when they are missing.
bool installQtFrench(QCoreApplication& app);

} // namespace sibratarvel
