#pragma once

#include "files/file_result.h"
#include "files/open_file.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// 8-bit text files as the program reads and writes them. A line read ends at
// CR LF, at a lone CR or at a lone LF (files saved by other programs with LF
// line ends must not collapse into one line); the last line needs no
// terminator. Every line written ends with CR LF.
namespace sibratarvel {

class TextReader {
  public:
    // Opens `path` for reading.
    static FileResult<TextReader> open(const std::filesystem::path& path);

    // Reads the next line into `line` (terminator removed). Returns false at
    // the end of the file or when reading fails; failed() tells the two apart.
    bool next(std::string& line);
    bool failed() const { return failed_; }
    // Why reading failed, when failed() is true.
    const std::string& failure() const { return failure_; }

  private:
    explicit TextReader(OpenFile file);
    bool fill();

    OpenFile file_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    bool failed_ = false;
    std::string failure_;
};

// Reads every line of a file.
FileResult<std::vector<std::string>> readAllLines(const std::filesystem::path& path);

// A whole file as bytes, for readers that must see all of it before cutting
// lines.
FileResult<std::string> readWholeFile(const std::filesystem::path& path);

// True when `path` is a file holding exactly `content`.
bool holdsExactly(const std::filesystem::path& path, std::string_view content);

// The operating system's reason for the last failed call, for messages.
std::string lastSystemError();

} // namespace sibratarvel
