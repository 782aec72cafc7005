#include "files/inotify_changes.h"

#include <algorithm>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace sibratarvel {

namespace {

// The longest wait without looking at the stop request. A signal cuts a wait
// short at once (poll returns); this only bounds the wait of a signal that
// lands just before one begins.
constexpr auto kStopCheck = std::chrono::seconds(1);

// File systems whose every change passes through this machine's kernel, so
// that every change raises an event. Network file systems (NFS, SMB) and FUSE
// are left out: a file another machine writes there raises none.
bool raisesEveryEvent(const std::filesystem::path& folder) {
    struct statfs info {};
    if (::statfs(folder.c_str(), &info) != 0) {
        return false;
    }
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53UL:     // ext2, ext3, ext4
    case 0x58465342UL: // xfs
    case 0x9123683EUL: // btrfs
    case 0x01021994UL: // tmpfs
    case 0x858458F6UL: // ramfs
    case 0xF2F52010UL: // f2fs
    case 0x4D44UL:     // vfat (a camera's memory card)
    case 0x2011BAB0UL: // exfat
    case 0x5346544EUL: // ntfs
    case 0x7366746EUL: // ntfs3
    case 0x794C7630UL: // overlayfs
    case 0x2FC12FC1UL: // zfs
        return true;
    default:
        return false;
    }
}

} // namespace

InotifyChanges::InotifyChanges(std::filesystem::path folder) : folder_(std::move(folder)) {}

InotifyChanges::~InotifyChanges() {
    if (queue_ >= 0) {
        ::close(queue_);
    }
}

void InotifyChanges::unwatch() {
    if (watch_ >= 0) {
        ::inotify_rm_watch(queue_, watch_);
    }
    watch_ = -1;
}

void InotifyChanges::rewatch() {
    struct stat status {};
    if (::stat(folder_.c_str(), &status) != 0 || !raisesEveryEvent(folder_)) {
        unwatch();
        return;
    }
    const auto device = static_cast<std::uint64_t>(status.st_dev);
    const auto inode = static_cast<std::uint64_t>(status.st_ino);
    if (active() && device == device_ && inode == inode_) {
        return; // the same folder still stands at the path
    }
    unwatch();
    if (queue_ < 0) {
        queue_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (queue_ < 0) {
            return;
        }
    }
    watch_ = ::inotify_add_watch(queue_, folder_.c_str(),
                                 IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE |
                                     IN_MOVED_FROM | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF |
                                     IN_ONLYDIR);
    device_ = device;
    inode_ = inode;
}

void InotifyChanges::readEvents(Batch& batch) {
    if (queue_ < 0) {
        return;
    }
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(queue_, buffer, sizeof buffer);
        if (got <= 0) {
            return; // EAGAIN: nothing more for now
        }
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if ((event->mask & IN_Q_OVERFLOW) != 0) {
                batch.complete = false;
                continue;
            }
            if (event->wd != watch_) {
                continue; // from a watch given up before
            }
            if ((event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) != 0) {
                // The folder went: events say nothing more until it is watched again.
                batch.complete = false;
                unwatch();
                continue;
            }
            if (event->len == 0) {
                continue;
            }
            using Kind = Change::Kind;
            // A folder made in the camera folder is never written to as a file is.
            const bool written =
                (event->mask & (IN_CREATE | IN_MODIFY)) != 0 && (event->mask & IN_ISDIR) == 0;
            const Kind kind = written                               ? Kind::writing
                              : (event->mask & IN_CLOSE_WRITE) != 0 ? Kind::closed
                                                                    : Kind::changed;
            batch.changes.push_back({event->name, kind});
        }
    }
}

InotifyChanges::Batch InotifyChanges::take() {
    Batch batch;
    readEvents(batch);
    return batch;
}

InotifyChanges::Batch InotifyChanges::wait(Clock::time_point until,
                                           const volatile std::sig_atomic_t& stop) {
    Batch batch;
    while (stop == 0) {
        const auto now = Clock::now();
        if (now >= until) {
            break;
        }
        const auto slice = std::min<Clock::duration>(until - now, kStopCheck);
        // Rounded up, so that a wait of a fraction of a millisecond is no busy loop.
        const auto ms =
            static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(slice).count());
        pollfd queue{queue_, POLLIN, 0};
        if (::poll(&queue, active() ? 1 : 0, ms) > 0) {
            readEvents(batch);
            if (!batch.changes.empty() || !batch.complete) {
                break;
            }
        }
    }
    return batch;
}

} // namespace sibratarvel
