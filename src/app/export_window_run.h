#pragma once

#include <optional>
#include <string>

namespace sibratarvel {

// MSSibra's one export: it runs when the window first becomes active, and the
// window then closes itself. A window closed before that (a tab chosen, its
// close box) wrote nothing, and the status line says so rather than leave the
// operator to believe the camera has its start list.
class ExportWindowRun {
  public:
    // The window became active: whether its export is to run now, the first time only.
    bool activated();
    // The window closed: what the status line is to say when its export never ran.
    std::optional<std::string> closed() const;

  private:
    bool ran_ = false;
};

} // namespace sibratarvel
