#pragma once

#include "messages.h"
#include "settings/journal.h"

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

// Where a `watch` run as a service keeps its log: the day journal
// Journal-AAAA-MM-JJ.txt, as the window writes it, in the service's folder.
namespace sibratarvel::cli {

class ServiceJournal {
  public:
    ServiceJournal(std::filesystem::path folder, std::function<std::string()> timeOfDay,
                   std::function<std::string()> today);

    // A line of watch's standard output: a converted file is journaled with
    // the time it was printed with; a file not converted is left to its
    // message, which says why in full.
    void outputLine(std::string_view line);

    // A message of the run: its first line, a failure, a warning, its last line.
    void message(MessageKind kind, std::string_view text);

  private:
    Journal journal_;
    std::function<std::string()> timeOfDay_;
    std::function<std::string()> today_;
};

// A stream buffer that hands each complete line written to it to `line`, so
// that standard output can be pointed at the journal.
class LineSplitter : public std::streambuf {
  public:
    explicit LineSplitter(std::function<void(std::string_view)> line) : line_(std::move(line)) {}
    ~LineSplitter() override;
    LineSplitter(const LineSplitter&) = delete;
    LineSplitter& operator=(const LineSplitter&) = delete;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

  private:
    std::function<void(std::string_view)> line_;
    std::string pending_;
};

} // namespace sibratarvel::cli
