#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace sibratarvel::fuzz {

// A scratch folder tree for one fuzz input, emptied before each use. It lives
// in memory-backed /dev/shm when available, so that runs stay fast.
class Scratch {
  public:
    explicit Scratch(std::string_view name);
    // Empties the tree and recreates the named sub-folders.
    void reset(std::initializer_list<std::string_view> folders) const;
    std::filesystem::path write(std::string_view name, const std::uint8_t* data,
                                std::size_t size) const;
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
};

// Aborts (a finding for the fuzzer) when anything but the expected entries
// stands in `folder`: no write may land outside the folders it was given.
void expectOnly(const std::filesystem::path& folder, std::initializer_list<std::string_view> names);

} // namespace sibratarvel::fuzz
