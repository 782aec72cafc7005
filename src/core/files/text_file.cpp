/*
 * Reads files through a fixed buffer and cuts them into lines. TextReader::next scans the bytes
 * between pos_ and end_ and calls fill when they run out; fill sets eof_ or failed_, and neither
 * is cleared afterwards. readAllLines gives up the lines already gathered when a read fails.
 * readWholeFile and holdsExactly take their bytes from a FileBuffer, without cutting lines.
 */
#include "files/text_file.h"

#include "files/file_buffer.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include "files/system_error_windows.h"

#include <cstdlib>
#endif

namespace sibratarvel {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
}

std::string lastSystemError() {
#ifdef _WIN32
    // The C runtime keeps the system's own code of a failed call beside errno,
    // whose texts are English only.
    if (_doserrno != 0) {
        return windowsErrorText(_doserrno);
    }
#endif
    return std::strerror(errno);
}

TextReader::TextReader(OpenFile file) : file_(std::move(file)), buffer_(kBufferSize) {}

FileResult<TextReader> TextReader::open(const std::filesystem::path& path) {
    auto file = openForReading(path);
    if (!file) {
        return FileFailure{file.reason()};
    }
    return TextReader(std::move(*file));
}

// Overwrites the buffer from its start, so call it only once pos_ has reached end_.
bool TextReader::fill() {
    if (eof_ || failed_) {
        return false;
    }
    errno = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_.get());
    pos_ = 0;
    // fread comes back short only at the end or on an error. A file of exactly 65536 bytes fills
    // the buffer, and the next call reads 0 bytes and sets eof_.
    if (end_ < buffer_.size()) {
        if (std::ferror(file_.get()) != 0) {
            failed_ = true;
            failure_ = lastSystemError();
            end_ = 0;
            return false;
        }
        eof_ = true;
    }
    return end_ > 0;
}

bool TextReader::next(std::string& line) {
    line.clear();
    bool gotAny = false;
    for (;;) {
        if (pos_ == end_ && !fill()) {
            // Bytes already gathered form a last line without terminator: "a\nb" gives "a", then
            // "b", while "a\n" gives "a" alone.
            return gotAny && !failed_;
        }
        gotAny = true;
        const char* begin = buffer_.data() + pos_;
        const char* stop = buffer_.data() + end_;
        const char* p = begin;
        while (p != stop && *p != '\r' && *p != '\n') {
            ++p;
        }
        line.append(begin, p);
        pos_ = static_cast<std::size_t>(p - buffer_.data());
        if (p == stop) {
            continue;
        }
        ++pos_;
        if (*p == '\r') {
            // CR LF is one line end, even when the LF starts the next buffer.
            if (pos_ == end_ && !fill()) {
                // The file ends on this CR, so the line is complete unless the read failed.
                return !failed_;
            }
            if (buffer_[pos_] == '\n') {
                ++pos_;
            }
        }
        return true;
    }
}

FileResult<std::vector<std::string>> readAllLines(const std::filesystem::path& path) {
    auto reader = TextReader::open(path);
    if (!reader) {
        return FileFailure{reader.reason()};
    }
    std::vector<std::string> lines;
    std::string line;
    while (reader->next(line)) {
        lines.push_back(line);
    }
    if (reader->failed()) {
        return FileFailure{reader->failure()};
    }
    return lines;
}

FileResult<std::string> readWholeFile(const std::filesystem::path& path) {
    FileBuffer buffer;
    const auto bytes = buffer.read(path);
    if (!bytes) {
        return FileFailure{bytes.reason()};
    }
    return std::string(*bytes);
}

bool holdsExactly(const std::filesystem::path& path, std::string_view content) {
    std::error_code ec;
    // A different size settles the answer without reading the content.
    if (std::filesystem::file_size(path, ec) != content.size() || ec) {
        return false;
    }
    const auto bytes = readWholeFile(path);
    return bytes && *bytes == content;
}

} // namespace sibratarvel
