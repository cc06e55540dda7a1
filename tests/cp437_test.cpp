/*
 * Checks the code page tables by round trips: byte to glyph and back, one code at a time and then
 * as a whole string. Text with characters that have no code is sent through both FromUtf8 and the
 * keyboard decoder, which must agree. The _cp literals are compared with bytes written out by
 * hand.
 */
#include "platform/Cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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
    } cases[] = {
        {"a\xe2\x82\xac" "b", "ab"},                  // euro sign
        {"\xc5\x91" "c", "c"},                        // o with double acute
        {"d\xf0\x9f\x98\x80", "d"},                   // emoji
        {"\xe4\xb8\xad\xc3\xa9", "\x82"},             // a CJK character, then e acute
        {"\xe2\x95\x94\xe2\x82\xac\xe2\x95\x97", "\xc9\xbb"},
    };
    // One decoder serves all cases, so bytes left over from a dropped character would spoil the
    // next one.
    KeyDecoder decoder;
    for (const auto& c : cases) {
        EXPECT_EQ(cp437::FromUtf8(c.utf8), c.cp437) << c.utf8;
        // Typed at the keyboard, the same characters give the same keys.
        std::string typed;
        for (const auto& key : decoder.DecodeAll(c.utf8)) typed += key;
        EXPECT_EQ(typed, c.cp437) << c.utf8;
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
