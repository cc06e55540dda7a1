#include "platform/Cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Cp437Nearest.h"
#include "platform/KeyDecoder.h"

namespace {

TEST(Cp437, EveryCodeHasItsOwnGlyphAndComesBack) {
    std::set<std::string> glyphs;
    for (int code = 0; code < 256; ++code) {
        const std::string glyph = cp437::GlyphUtf8(static_cast<std::uint8_t>(code));
        glyphs.insert(glyph);
        EXPECT_EQ(cp437::FromUtf8(glyph), std::string(1, static_cast<char>(code))) << "code " << code;
        EXPECT_EQ(cp437::FromUnicode(cp437::kToUnicode[code]), code) << "code " << code;
    }
    // A set drops duplicates, so 256 entries mean that no two codes share a glyph.
    EXPECT_EQ(glyphs.size(), 256u);
    // The whole range as one text, there and back.
    std::string all;
    for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
    EXPECT_EQ(cp437::FromUtf8(cp437::ToUtf8(all)), all);
}

TEST(Cp437, CharactersOutsideTheCodePageAreDroppedNotMangled) {
    const struct {
        const char* utf8;
        std::string cp437;
        std::string typed;  // the same characters typed at the keyboard
    } cases[] = {
        {"a\xe2\x82\xac" "b", "ab", "a?b"},                  // euro sign
        {"\xc5\x91" "c", "c", "\x94" "c"},                     // o with double acute
        {"d\xf0\x9f\x98\x80", "d", "d?"},                     // emoji
        {"\xe4\xb8\xad\xc3\xa9", "\x82", "?\x82"},            // a CJK character, then e acute
        {"\xe2\x95\x94\xe2\x82\xac\xe2\x95\x97", "\xc9\xbb", "\xc9?\xbb"},
    };
    KeyDecoder decoder;
    for (const auto& c : cases) {
        EXPECT_EQ(cp437::FromUtf8(c.utf8), c.cp437) << c.utf8;
        // Typed, a character outside the code page leaves its closest form or a '?'.
        std::string typed;
        for (const auto& key : decoder.DecodeAll(c.utf8)) typed += key;
        EXPECT_EQ(typed, c.typed) << c.utf8;
    }
}

TEST(Cp437, ATypedCharacterTakesItsCodeItsClosestFormOrAQuestionMark) {
    const struct {
        char32_t u;
        int code;
    } cases[] = {
        // In the code page: the code itself, from 32 up.
        {U'a', 'a'}, {U'~', '~'}, {U'é', 0x82}, {U'ß', 0xE1}, {U'╔', 0xC9}, {0x00A0, 0xFF}, {U'µ', 0xE6},
        // A letter with a mark the code page lacks: the same mark if it has that, else the plain letter.
        {U'Ł', 'L'}, {U'ł', 'l'}, {U'ő', 0x94}, {U'Ű', 0x9A}, {U'ş', 's'}, {U'Š', 'S'}, {U'À', 'A'},
        {U'ã', 'a'}, {U'Ø', 'O'}, {U'ı', 'i'}, {U'Đ', 'D'}, {U'ấ', 0x83}, {U'ǻ', 0x86}, {U'ǘ', 0x81},
        {U'ά', 0xE0}, {U'β', 0xE1}, {U'μ', 0xE6}, {U'ẞ', 0xE1},
        // Dashes, quotes and spaces as their plain forms; full-width ASCII as ASCII.
        {U'–', '-'}, {U'—', '-'}, {U'−', '-'}, {U'‘', '\''}, {U'’', '\''}, {U'“', '"'}, {U'„', '"'},
        {0x2009, ' '}, {0x3000, ' '}, {U'×', 'x'}, {U'Ａ', 'A'}, {U'～', '~'},
        // No close form, or only a control code's glyph: a question mark in its place.
        {U'€', '?'}, {U'Ж', '?'}, {U'中', '?'}, {0x1F600, '?'}, {U'œ', '?'}, {U'…', '?'},
        {U'♥', '?'}, {U'►', '?'}, {U'⌂', '?'}, {U'•', '?'}, {U'§', '?'}, {0xFFFD, '?'},
        // No character of its own: nothing.
        {0x0301, -1}, {0x200D, -1}, {0xFE0F, -1}, {0xFEFF, -1}, {0x00AD, -1}, {0x0085, -1}, {0x1B, -1}, {0x7F, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(cp437::Nearest(c.u), c.code) << "U+" << std::hex << static_cast<unsigned>(c.u);
    // Nothing but a printable code or nothing, whatever the character.
    for (char32_t u = 0; u < 0x30000; ++u) {
        const int code = cp437::Nearest(u);
        if (code != -1 && (code < 32 || code == 127 || code > 255)) ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(u) << " gave " << code;
    }
}

TEST(Cp437, LiteralsBecomeTheirCodes) {
    constexpr auto frame = "╔═╗ ►▌■│"_cp;
    const std::string bytes = frame;
    const std::string expected{'\xc9', '\xcd', '\xbb', ' ', '\x10', '\xdd', '\xfe', '\xb3'};
    EXPECT_EQ(bytes, expected);
    // Eight glyphs give eight bytes, though the frame characters take three each in UTF-8.
    EXPECT_EQ(frame.view().size(), 8u);
    EXPECT_EQ(std::string("  ▒▒ A"_cp), std::string("  \xb1\xb1 A"));
}

}  // namespace
