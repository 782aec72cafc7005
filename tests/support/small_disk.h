#pragma once

#include <cstddef>
#include <filesystem>

namespace sibratarvel::test {

// A real, tiny file system (tmpfs of `bytes`) mounted over `folder` in a mount
// namespace private to this test process, so that writes there fail with
// ENOSPC once it is full. Needs root (as in CI); available() says whether the
// mount could be made, and the mount ends with the object.
class SmallDisk {
  public:
    SmallDisk(const std::filesystem::path& folder, std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return mounted_; }
    // Writes a filler file until the file system refuses more bytes.
    void fill() const;

  private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

} // namespace sibratarvel::test
