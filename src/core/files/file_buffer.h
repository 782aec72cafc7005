#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sibratarvel {

// A file read whole into memory that is kept from one read to the next: a run
// of conversions reads its files into the same pages instead of asking the
// system for fresh ones each time.
class FileBuffer {
  public:
    enum class Outcome { read, notOpened, notReadToItsEnd };

    // Replaces the content with the whole of the ordinary file `path`. On
    // failure the buffer is empty and `reason` says why.
    Outcome read(const std::filesystem::path& path, std::string& reason);

    std::string_view text() const { return {bytes_.data(), size_}; }
    void clear() { size_ = 0; }

  private:
    std::vector<char> bytes_; // only ever grows; size_ bytes of it are the file
    std::size_t size_ = 0;
};

} // namespace sibratarvel
