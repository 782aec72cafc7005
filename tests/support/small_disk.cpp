/*
 * Mounts a size-limited tmpfs over a folder so that a test can run out of space there, until
 * destruction detaches it.
 */
#include "support/small_disk.h"

#include <cstdio>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace sibratarvel::test {

namespace {

bool privateMountNamespace() {
    // Runs once per process; later disks reuse the result, even a failure.
    static const bool done = [] {
        // Without the private remount after unshare, the tmpfs could propagate to the host's
        // mounts.
        return geteuid() == 0 && unshare(CLONE_NEWNS) == 0 &&
               mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return done;
}

} // namespace

SmallDisk::SmallDisk(const std::filesystem::path& folder, std::size_t bytes) : folder_(folder) {
    std::filesystem::create_directories(folder_);
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ = privateMountNamespace() &&
               mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
    if (mounted_) {
        umount2(folder_.c_str(), MNT_DETACH);
    }
}

// Needs available() to be true: otherwise the filler grows on the ordinary disk.
void SmallDisk::fill() const {
    std::FILE* filler = std::fopen((folder_ / ".filler").c_str(), "wb");
    if (filler == nullptr) {
        return;
    }
    const std::vector<char> block(4096, 'f');
    // Flushing each block brings the refusal out here, not later from the buffer.
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
           std::fflush(filler) == 0) {
    }
    std::fclose(filler);
}

} // namespace sibratarvel::test
