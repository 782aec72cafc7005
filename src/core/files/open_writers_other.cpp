#include "files/open_writers.h"

namespace sibratarvel {

// No system call here tells who holds a file open.
Writer writerOf(const std::filesystem::path&) {
    return Writer::unknown;
}

WriterCheck writerCheck() {
    return WriterCheck::none;
}

} // namespace sibratarvel
