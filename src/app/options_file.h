#pragma once

#include "app/settings_session.h"
#include "settings/platform.h"
#include "settings/settings_line.h"

#include <functional>
#include <optional>
#include <string>

namespace sibratarvel {

// The options dialog's own settings file (settings/settings_folder.h): field 5
// read back each time the dialog becomes active, the whole line written by
// "&Validation". Every message is for the status line, in French.
class OptionsFile {
  public:
    explicit OptionsFile(const Platform& platform);

    // Gives field 5 of each line to `restore`. When the file cannot be read,
    // or a field cannot be set, the default line is written over it; the
    // first time, when there was no file yet, without a word. What the
    // status line is to say, if anything.
    std::optional<std::string>
    activate(const std::function<std::optional<RestoreFailure>(const std::string&)>& restore) const;

    struct Validation {
        bool written; // the dialog hides once its line is written
        std::string status;
    };
    // Writes the line of `values`, field 5 being the dialog's folder.
    Validation validate(const SettingsValues& values) const;

  private:
    std::optional<std::string>
    read(const std::function<std::optional<RestoreFailure>(const std::string&)>& restore) const;
    bool write(std::string_view line, std::string& reason) const;

    const Platform& platform_;
};

} // namespace sibratarvel
