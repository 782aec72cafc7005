/*
 * Latches the first activation, so the export is told to run once and a close after it has nothing
 * to report.
 */
#include "app/export_window_run.h"

namespace sibratarvel {

bool ExportWindowRun::activated() {
    if (ran_) {
        return false;
    }
    ran_ = true;
    return true;
}

std::optional<std::string> ExportWindowRun::closed() const {
    if (ran_) {
        return std::nullopt;
    }
    return "Conversion evt -> csv non faite : la fenêtre MSSibra a été fermée avant l'export.";
}

} // namespace sibratarvel
