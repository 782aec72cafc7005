/*
 * Registers an option whose callback converts its UTF-8 text and stores it in the caller's path,
 * which must outlive parsing.
 */
#include "path_option.h"

#include "paths/path_text.h"

namespace sibratarvel::cli {

CLI::Option* addPathOption(CLI::App& command, const std::string& name, std::filesystem::path& path,
                           const std::string& description) {
    return command.add_option_function<std::string>(
        name, [&path](const std::string& text) { path = pathFromUtf8(text); }, description);
}

} // namespace sibratarvel::cli
