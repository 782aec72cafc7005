/*
 * Reads text as lines, from a file in blocks or from a string in memory, and builds CR LF text
 * from lines. TextReader::next scans its buffer and calls fill when that runs out, so a line may
 * span several blocks. CR, LF and CR LF each end a line and are left out of it. After next returns
 * false, failed() tells a read error from the end of the file.
 */
#include "platform/text_lines.h"

#include "platform/file_buffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include "platform/system_error_windows.h"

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

std::optional<TextReader> TextReader::open(const std::filesystem::path& path, std::string& reason) {
    OpenFile file = openForReading(path, reason);
    if (!file) {
        return std::nullopt;
    }
    return TextReader(std::move(file));
}

// Overwrites the buffer, so next calls it only once pos_ has reached end_.
bool TextReader::fill() {
    if (eof_ || failed_) {
        return false;
    }
    errno = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_.get());
    pos_ = 0;
    // fread comes back short only at the end of the file or on an error, and ferror tells which.
    if (end_ < buffer_.size()) {
        if (std::ferror(file_.get()) != 0) {
            failed_ = true;
            failure_ = lastSystemError();
            // Drops the bytes read before the error; pos_ and end_ are then both 0, so a later
            // next call stops at fill again.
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
            // A last line without a line end still counts, but one cut by a read error does not.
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
                // The CR was the last byte of the file, so the line is complete unless the read
                // failed.
                return !failed_;
            }
            if (buffer_[pos_] == '\n') {
                ++pos_;
            }
        }
        return true;
    }
}

std::optional<std::vector<std::string>> readAllLines(const std::filesystem::path& path,
                                                     std::string& reason) {
    auto reader = TextReader::open(path, reason);
    if (!reader) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string line;
    while (reader->next(line)) {
        lines.push_back(line);
    }
    if (reader->failed()) {
        reason = reader->failure();
        return std::nullopt;
    }
    return lines;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string& reason) {
    FileBuffer buffer;
    if (buffer.read(path, reason) != FileBuffer::Outcome::read) {
        return std::nullopt;
    }
    return std::string(buffer.text());
}

bool holdsExactly(const std::filesystem::path& path, std::string_view content) {
    std::error_code ec;
    // A different size settles the answer without reading the file, and a missing file ends here
    // too.
    if (std::filesystem::file_size(path, ec) != content.size() || ec) {
        return false;
    }
    std::string reason;
    const auto bytes = readWholeFile(path, reason);
    return bytes && *bytes == content;
}

// The views point into text, which must outlive them. A final line end adds no empty line: "a\n"
// gives one line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        // Without a further line end, min turns npos into the text's length. For "a\r\nb" the
        // first end is 1, and begin goes to 2, then to 3, past the LF.
        const std::size_t end = std::min(text.find_first_of("\r\n", begin), text.size());
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') {
            ++begin;
        }
    }
    return lines;
}

void appendLine(std::string& out, std::string_view line) {
    out.append(line);
    out.append("\r\n");
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) {
        size += line.size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (const auto& line : lines) {
        appendLine(out, line);
    }
    return out;
}

} // namespace sibratarvel
