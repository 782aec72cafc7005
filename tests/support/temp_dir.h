#pragma once

#include "paths/path_text.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace sibratarvel::test {

// A fresh folder under the system temporary folder, removed with its content
// when the test ends.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // `name` is UTF-8 on every system, as the program's own names are.
    std::filesystem::path operator/(std::string_view name) const {
        return path_ / pathFromUtf8(name);
    }
    // Creates (or replaces) a file below this folder with exactly these bytes.
    std::filesystem::path write(std::string_view name, std::string_view bytes) const;

  private:
    std::filesystem::path path_;
};

std::string readBytes(const std::filesystem::path& file);

// Names of the entries of a folder, UTF-8, sorted.
std::string listFolder(const std::filesystem::path& folder);

} // namespace sibratarvel::test
