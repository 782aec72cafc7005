/*
 * Converts between Windows-1252 bytes and UTF-8 by way of Unicode code points, and upper-cases
 * cp1252 text directly on its bytes. Bytes outside 0x80-0x9F equal their code point; that range
 * goes through one table, indexed on the way to Unicode and searched on the way back. Decoding has
 * a code point for every byte, whereas encoding gives nothing as soon as one character does not
 * fit.
 */
#include "text/cp1252.h"

#include <array>
#include <cstdint>

namespace sibratarvel {

namespace {

// Code points of bytes 0x80-0x9F; the five bytes cp1252 leaves undefined map
// to the C1 control of the same value, as Windows itself does.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t toCodePoint(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHigh[byte - 0x80u] : char32_t{byte};
}

std::optional<unsigned char> fromCodePoint(char32_t cp) {
    // Code points 0x80-0x9F must go through the table: 0x81 stands in it and fits, 0x80 does not
    // and is refused.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<unsigned char>(cp);
    }
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == cp) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        // Three bytes are enough here, as the largest code point toCodePoint can supply is 0x2122.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

std::string cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        appendUtf8(out, toCodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

std::optional<std::string> utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte or a four-byte lead gives 0 and is refused.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 0;
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        char32_t cp = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : (lead & 0x0Fu);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // Each continuation byte adds six bits: 0xC3 0xA9 starts as 0x03 and becomes 0x03 << 6
            // | 0x29 = 0xE9.
            cp = (cp << 6) | (next & 0x3Fu);
        }
        const auto byte = fromCodePoint(cp);
        if (!byte) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(*byte));
        i += length;
    }
    return out;
}

std::optional<char> cp1252FromCodePoint(char32_t codePoint) {
    const auto byte = fromCodePoint(codePoint);
    if (!byte) {
        return std::nullopt;
    }
    return static_cast<char>(*byte);
}

std::string cp1252ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        unsigned char upper = b;
        // 0xF7 is the division sign in the midst of the accented letters and must stay as it is.
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) {
            upper = static_cast<unsigned char>(b - 0x20);
        } else if (b == 0x9A || b == 0x9C || b == 0x9E) { // š œ ž
            upper = static_cast<unsigned char>(b - 0x10);
        } else if (b == 0xFF) { // ÿ
            upper = 0x9F;
        }
        c = static_cast<char>(upper);
    }
    return out;
}

} // namespace sibratarvel
