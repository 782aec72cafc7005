/*
 * Turns an event file's bytes into cp1252 text. A byte-order mark decides the encoding; without
 * one, text that is valid UTF-8 and goes beyond ASCII is decoded as such, and anything else is
 * kept byte for byte. Both decoders pass one code point at a time to a Cp1252Writer, which writes
 * "?" for what cp1252 cannot hold and notes the line.
 */
#include "startlist/event_encoding.h"

#include "text/cp1252.h"

#include <optional>
#include <string_view>

namespace sibratarvel {

namespace {

// Above 0x10FFFF, so no decoded character can equal it.
constexpr char32_t kBroken = 0xFFFFFFFF;

// One UTF-8 sequence at `i`, moving `i` past it; kBroken for a byte that
// does not start a well-formed sequence (it is then passed alone).
char32_t nextUtf8(std::string_view bytes, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(bytes[i++]);
    if (lead < 0x80) {
        return lead;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    // 0xC0 and 0xC1 could only start overlong forms, and a lead above 0xF4 would go past 0x10FFFF.
    // `length` counts the bytes after the lead: C3 89 gives 3, then (3 << 6) | 9 = 0xC9, "É".
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 1, cp = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 2, cp = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 3, cp = lead & 0x07u, least = 0x10000;
    } else {
        return kBroken;
    }
    // `i` is already past the lead and moves no further on a failure, so the bytes that follow are
    // tried again one by one: a text ending in E2 82 gives two broken characters.
    if (i + length > bytes.size()) {
        return kBroken;
    }
    for (std::size_t k = 0; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + k]);
        if ((next & 0xC0) != 0x80) {
            return kBroken;
        }
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // `least` refuses overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return kBroken;
    }
    i += length;
    return cp;
}

// Valid UTF-8 from end to end, with at least one character beyond ASCII.
bool looksLikeUtf8(std::string_view bytes) {
    bool multiByte = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const char32_t cp = nextUtf8(bytes, i);
        if (cp == kBroken) {
            return false;
        }
        multiByte = multiByte || cp >= 0x80;
    }
    // Pure ASCII answers false and is kept as it is, its bytes being the same in cp1252.
    return multiByte;
}

// Collects the cp1252 text and the lines where a character was replaced.
class Cp1252Writer {
  public:
    explicit Cp1252Writer(EventText& text) : text_(text) {}

    void put(char32_t cp) {
        const auto byte = cp == kBroken ? std::nullopt : cp1252FromCodePoint(cp);
        if (!byte) {
            // Line numbers only grow, so comparing with the last one is enough to note each line
            // once.
            if (text_.replacedLines.empty() || text_.replacedLines.back() != line_) {
                text_.replacedLines.push_back(line_);
            }
        }
        const char c = byte.value_or('?');
        // CR LF, a lone CR and a lone LF each end one line.
        if (c == '\r' || (c == '\n' && previous_ != '\r')) {
            ++line_;
        }
        previous_ = c;
        text_.cp1252.push_back(c);
    }

  private:
    EventText& text_;
    std::size_t line_ = 1;
    char previous_ = '\0';
};

void decodeUtf8(std::string_view bytes, EventText& text) {
    Cp1252Writer out(text);
    for (std::size_t i = 0; i < bytes.size();) {
        out.put(nextUtf8(bytes, i));
    }
}

void decodeUtf16(std::string_view bytes, bool bigEndian, EventText& text) {
    Cp1252Writer out(text);
    // Needs two bytes from `at`; both callers check the size first.
    const auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Beyond the basic plane: never a cp1252 character.
                out.put(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                // With the loop's own step this passes all four bytes, so a pair leaves one "?"
                // and not two.
                i += 2;
                continue;
            }
        }
        // Half of a pair on its own is broken; the unit after it is still read by itself.
        out.put(u >= 0xD800 && u <= 0xDFFF ? kBroken : u);
    }
    if (i < bytes.size()) {
        out.put(kBroken); // an odd byte at the end
    }
}

} // namespace

EventText decodeEventText(std::string bytes) {
    EventText text;
    const std::string_view all = bytes;
    if (all.starts_with("\xFF\xFE") || all.starts_with("\xFE\xFF")) {
        const bool bigEndian = all[0] == '\xFE';
        text.encoding = bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
        decodeUtf16(all.substr(2), bigEndian, text);
    } else if (all.starts_with("\xEF\xBB\xBF")) {
        text.encoding = TextEncoding::Utf8;
        // After a mark, malformed bytes become "?" one by one. Without a mark, a single one makes
        // looksLikeUtf8 refuse the whole text.
        decodeUtf8(all.substr(3), text);
    } else if (looksLikeUtf8(all)) {
        text.encoding = TextEncoding::Utf8;
        decodeUtf8(all, text);
    } else {
        // `all` views these bytes, so it must not be used after the move.
        text.cp1252 = std::move(bytes);
    }
    return text;
}

const char* encodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf16Le:
        return "UTF-16 LE";
    case TextEncoding::Utf16Be:
        return "UTF-16 BE";
    case TextEncoding::Cp1252:
        break;
    }
    return "Windows-1252";
}

} // namespace sibratarvel
