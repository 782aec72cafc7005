#include "files/open_writers.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sibratarvel {

Writer writerOf(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Writer::unknown;
    }
    // Given back at once: a writer that opens the file meanwhile waits only
    // for these two calls.
    Writer writer = Writer::unknown;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        writer = Writer::none;
    } else if (errno == EAGAIN) {
        writer = Writer::holds;
    }
    ::close(fd);
    return writer;
}

// A lease on a file of another owner needs CAP_LEASE in the effective set
// (the service's units grant it; root has it). The raw call, since libcap is
// no dependency of the core.
WriterCheck writerCheck() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) {
        return WriterCheck::ownFiles;
    }
    const bool lease = (data[CAP_TO_INDEX(CAP_LEASE)].effective & CAP_TO_MASK(CAP_LEASE)) != 0;
    return lease ? WriterCheck::anyOwner : WriterCheck::ownFiles;
}

} // namespace sibratarvel
