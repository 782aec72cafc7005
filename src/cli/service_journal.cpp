/*
 * Turns the output of a run into lines of the day journal. Raw characters gather in a stream
 * buffer until a newline completes a line for its callback; printed lines and messages get a time
 * and a mark, then go to the same journal. The day is asked for anew at each entry, so a run past
 * midnight moves to the next day.
 */
#include "service_journal.h"

namespace sibratarvel::cli {

namespace {

constexpr std::string_view kNotWritten = " : aucun fichier lif écrit : ";
constexpr std::string_view kWarningWord = "attention : ";

bool isTimeOfDay(std::string_view text) {
    return text.size() == 8 && text[2] == ':' && text[5] == ':';
}

} // namespace

ServiceJournal::ServiceJournal(std::filesystem::path folder, std::function<std::string()> timeOfDay,
                               std::function<std::string()> today)
    : journal_(std::move(folder)), timeOfDay_(std::move(timeOfDay)), today_(std::move(today)) {}

void ServiceJournal::outputLine(std::string_view line) {
    if (line.find(kNotWritten) != std::string_view::npos) {
        return;
    }
    std::string time = timeOfDay_();
    // "14:05:09 A.cl" is journaled as "A.cl" at 14:05:09; a line without such a start keeps the
    // clock's time.
    if (line.size() > 9 && isTimeOfDay(line.substr(0, 8)) && line[8] == ' ') {
        time = line.substr(0, 8);
        line.remove_prefix(9);
    }
    // Nowhere else to say that the journal cannot be written: the next line tries again.
    journal_.append(today_(), journalLine(time, JournalMark::written, line));
}

void ServiceJournal::message(MessageKind kind, std::string_view text) {
    // The journal's own word marks a warning.
    if (kind == MessageKind::warning && text.starts_with(kWarningWord)) {
        text.remove_prefix(kWarningWord.size());
    }
    const JournalMark mark = kind == MessageKind::failure   ? JournalMark::failed
                             : kind == MessageKind::warning ? JournalMark::warned
                                                            : JournalMark::written;
    journal_.append(today_(), journalLine(timeOfDay_(), mark, text));
}

// A last line without a newline is handed over here, so whatever the callback uses must still
// exist.
LineSplitter::~LineSplitter() {
    if (!pending_.empty()) {
        line_(pending_);
    }
}

// No put area is set, so single characters arrive here one by one and join the same pending line.
LineSplitter::int_type LineSplitter::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    const char character = traits_type::to_char_type(c);
    xsputn(&character, 1);
    return c;
}

std::streamsize LineSplitter::xsputn(const char* text, std::streamsize count) {
    for (std::streamsize i = 0; i < count; ++i) {
        if (text[i] == '\n') {
            // A \r\n may come split over two writes: the \r waits in pending_ until the \n drops
            // it.
            if (!pending_.empty() && pending_.back() == '\r') {
                pending_.pop_back();
            }
            line_(pending_);
            pending_.clear();
        } else {
            pending_ += text[i];
        }
    }
    return count;
}

} // namespace sibratarvel::cli
