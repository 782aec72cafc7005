#pragma once

#include <cstddef>
#include <string>
#include <vector>

// TARVEL writes its event files in cp1252, but an operator may hand over one
// saved by another program or an editor in UTF-8 or UTF-16. Such a file is
// read as its text converted to cp1252, so the start list and the backup
// files stay 8-bit like everything else.
namespace sibratarvel {

enum class TextEncoding {
    Cp1252,  // read byte for byte, as TARVEL writes it
    Utf8,    // with a byte-order mark, or valid UTF-8 holding a multi-byte character
    Utf16Le, // with its byte-order mark
    Utf16Be, // with its byte-order mark
};

struct EventText {
    std::string cp1252;
    TextEncoding encoding = TextEncoding::Cp1252;
    // Lines (from 1) where a character cp1252 cannot hold, or a broken
    // sequence, became "?".
    std::vector<std::size_t> replacedLines;
};

// The event file's text in cp1252, whatever it was saved in.
EventText decodeEventText(std::string bytes);

// "UTF-8", "UTF-16" and so on, for messages.
const char* encodingName(TextEncoding encoding);

} // namespace sibratarvel
