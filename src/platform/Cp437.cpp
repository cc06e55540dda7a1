/*
 * Converts text between single-byte codes and UTF-8 at run time, using the header's table and
 * decoder.
 */
#include "platform/Cp437.h"

namespace cp437 {

std::string GlyphUtf8(std::uint8_t code) {
    const char32_t u = kToUnicode[code];
    std::string s;
    if (u < 0x80) {
        s += static_cast<char>(u);
    } else if (u < 0x800) {
        s += static_cast<char>(0xC0 | (u >> 6));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        // Three bytes suffice because no table entry exceeds 0xFFFF: code 219, 0x2588, becomes E2
        // 96 88.
        s += static_cast<char>(0xE0 | (u >> 12));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    }
    return s;
}

std::string ToUtf8(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // Control codes, line breaks included, and 127 come out as visible glyphs.
        if (b >= 32 && b < 127) s += c;
        else s += GlyphUtf8(b);
    }
    return s;
}

std::string FromUtf8(std::string_view utf8) {
    std::string s;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t u = DecodeUtf8(utf8.data(), utf8.size(), i);
        // The decoder has already advanced i, so skipping malformed input still ends the loop.
        if (u == 0xFFFFFFFF) continue;
        const int code = FromUnicode(u);
        if (code >= 0) s += static_cast<char>(code);
    }
    return s;
}

}  // namespace cp437
