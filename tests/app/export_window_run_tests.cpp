#include "app/export_window_run.h"

#include <gtest/gtest.h>

namespace sibratarvel {
namespace {

TEST(ExportWindowRun, RunsAtItsFirstActivationOnly) {
    ExportWindowRun run;
    EXPECT_TRUE(run.activated());
    // Activated again (the operator came back to it before it closed): no second export.
    EXPECT_FALSE(run.activated());
    EXPECT_EQ(run.closed(), std::nullopt);
}

TEST(ExportWindowRun, ClosedBeforeItsExportSaysNothingWasWritten) {
    const ExportWindowRun run;
    EXPECT_EQ(run.closed(), "Conversion evt -> csv non faite : la fenêtre MSSibra a été fermée "
                            "avant l'export.");
}

} // namespace
} // namespace sibratarvel
