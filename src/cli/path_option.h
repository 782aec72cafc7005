#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>

namespace sibratarvel::cli {

// A file or folder option, its text read as UTF-8 on every system: CLI11
// would turn the text into a path by the narrow encoding, which on Windows is
// not the UTF-8 the arguments arrive in.
CLI::Option* addPathOption(CLI::App& command, const std::string& name, std::filesystem::path& path,
                           const std::string& description);

} // namespace sibratarvel::cli
