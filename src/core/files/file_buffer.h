#pragma once

#include "files/file_result.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

namespace sibratarvel {

// A file read whole into memory that is kept from one read to the next: a run
// of conversions reads its files into the same pages instead of asking the
// system for fresh ones each time.
class FileBuffer {
  public:
    // Replaces the content with the whole of the ordinary file `path` and
    // gives it. On failure the buffer is empty.
    FileResult<std::string_view> read(const std::filesystem::path& path);
    // The same with a file already open, read from where it stands: a caller
    // that tells a file not opened from one not read to its end opens it first.
    FileResult<std::string_view> read(std::FILE* file);

    std::string_view text() const { return {bytes_.data(), size_}; }
    void clear() { size_ = 0; }

  private:
    std::vector<char> bytes_; // only ever grows; size_ bytes of it are the file
    std::size_t size_ = 0;
};

} // namespace sibratarvel
