#include "files/file_buffer.h"

#include "files/open_file.h"
#include "files/text_file.h"

namespace sibratarvel {

namespace {
constexpr std::size_t kFirstSize = std::size_t{1} << 16;
} // namespace

FileResult<std::string_view> FileBuffer::read(const std::filesystem::path& path) {
    size_ = 0;
    const auto file = openForReading(path);
    if (!file) {
        return FileFailure{file.reason()};
    }
    return read(file->get());
}

FileResult<std::string_view> FileBuffer::read(std::FILE* file) {
    size_ = 0;
    // Reads go straight into the buffer, without the C library's own copy.
    std::setvbuf(file, nullptr, _IONBF, 0);
    // A buffer kept from earlier files usually holds this one at once; a
    // read that fills it grows it, until a read comes back short at the end.
    if (bytes_.size() < kFirstSize) {
        bytes_.resize(kFirstSize);
    }
    for (;;) {
        const std::size_t room = bytes_.size() - size_;
        const std::size_t got = std::fread(bytes_.data() + size_, 1, room, file);
        size_ += got;
        if (got < room) {
            break;
        }
        bytes_.resize(bytes_.size() * 2);
    }
    if (std::ferror(file) != 0) {
        size_ = 0;
        return FileFailure{lastSystemError()};
    }
    return text();
}

} // namespace sibratarvel
