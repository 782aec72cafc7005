#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The settings file of one `watch` service, NOM.conf: lines NAME=value that
// an operator edits with any text editor, "#" starting a comment. CAMERA_DIR,
// LIF_DIR and BACKUP_DIR are needed; CAMERA and INTERVAL_MS may be left out.
// A value may stand between double quotes; a file saved in the ANSI code
// page (Windows-1252) rather than UTF-8 is read as such.
namespace sibratarvel::cli {

// The instance a service is named after when none is given.
inline constexpr std::string_view kDefaultInstance = "watch";

// Why `name` cannot name an instance (it names a file and a service: letters,
// digits, "-" and "_" only, at most 32, not a Windows device name), or nothing.
std::optional<std::string> instanceNameRefusal(std::string_view name);

// The service of an instance: "sibratarvel-watch", "sibratarvel-ligne2".
std::string serviceName(std::string_view instance);

// The command line of `watch` the settings give, each value one argument that
// is never read as an option; or why the settings are wrong, in French.
std::variant<std::vector<std::string>, std::string> watchArguments(std::string_view fileText);

// The settings file a new instance starts with: every setting explained,
// the folders still to be given.
std::string newSettingsText(std::string_view instance);

} // namespace sibratarvel::cli
