#pragma once

#include "watch_options.h"

#include <CLI/CLI.hpp>

namespace sibratarvel::cli {

// The `watch` command and its arguments, read into `options`, which must
// outlive the parse; the caller gives the command its callback.
CLI::App* addWatchArguments(CLI::App& app, WatchOptions& options);

} // namespace sibratarvel::cli
