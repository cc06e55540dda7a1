// The screen's cells as the Windows console's cells: the glyph of every code page 437 byte and
// the attribute word of every attribute byte.
#include "platform/ConsoleCell.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/Cp437.h"

namespace {

namespace ca = console_attr;

TEST(ConsoleCell, EveryByteIsItsGlyphNeverAControlCode) {
    const struct {
        std::uint8_t code;
        char16_t glyph;
    } known[] = {
        {0, u' '},        {1, u'\u263a'},   {7, u'\u2022'},  {10, u'\u25d9'}, {13, u'\u266a'},
        {16, u'\u25ba'},  {27, u'\u2190'},  {31, u'\u25bc'}, {32, u' '},      {'A', u'A'},
        {'~', u'~'},      {127, u'\u2302'}, {128, u'\u00c7'}, {130, u'\u00e9'}, {176, u'\u2591'},
        {179, u'\u2502'}, {201, u'\u2554'}, {219, u'\u2588'}, {225, u'\u00df'}, {254, u'\u25a0'},
        {255, u'\u00a0'},
    };
    for (const auto& k : known)
        EXPECT_EQ(ConsoleCellFor(Cell{k.code, 7}, true).ch, k.glyph) << "code " << int(k.code);
    // Every written byte has a glyph of its own, none a control code the console would act on or
    // show as a box, and each is the code page's.
    std::set<char16_t> glyphs;
    for (int code = 1; code < 256; ++code) {
        const char16_t ch = ConsoleCellFor(Cell{static_cast<std::uint8_t>(code), 7}, true).ch;
        glyphs.insert(ch);
        EXPECT_FALSE(ch < 0x20 || ch == 0x7f || (ch >= 0x80 && ch < 0xa0)) << "code " << code;
        EXPECT_EQ(cp437::FromUnicode(ch), code) << "code " << code;
    }
    EXPECT_EQ(glyphs.size(), 255u);
}

TEST(ConsoleCell, AttributeBitsMapOntoTheConsolesColours) {
    const struct {
        std::uint8_t attr;
        std::uint16_t word;
    } cases[] = {
        {0x01, ca::ForegroundBlue},
        {0x02, ca::ForegroundGreen},
        {0x04, ca::ForegroundRed},
        {0x08, ca::ForegroundIntensity},
        {0x10, ca::BackgroundBlue},
        {0x20, ca::BackgroundGreen},
        {0x40, ca::BackgroundRed},
        {0x07, ca::ForegroundRed | ca::ForegroundGreen | ca::ForegroundBlue},
        {0x1f, ca::ForegroundRed | ca::ForegroundGreen | ca::ForegroundBlue | ca::ForegroundIntensity | ca::BackgroundBlue},
        {0x4e, ca::ForegroundRed | ca::ForegroundGreen | ca::ForegroundIntensity | ca::BackgroundRed},
        {0x70, ca::BackgroundRed | ca::BackgroundGreen | ca::BackgroundBlue},
        // Blink (bit 7) never brightens the background: in its visible phase the cell is as
        // without it.
        {0x80, 0},
        {0x9e, ca::ForegroundRed | ca::ForegroundGreen | ca::ForegroundIntensity | ca::BackgroundBlue},
    };
    for (const auto& c : cases) {
        for (bool blinkOn : {true, false}) {
            if (!blinkOn && (c.attr & 0x80)) continue;
            EXPECT_EQ(ConsoleCellFor(Cell{'x', c.attr}, blinkOn).attr, c.word)
                << "attribute " << int(c.attr) << (blinkOn ? "" : " in the blink's hidden phase");
        }
    }
    for (int attr = 0; attr < 256; ++attr)
        for (bool blinkOn : {true, false})
            EXPECT_EQ(ConsoleCellFor(Cell{'x', static_cast<std::uint8_t>(attr)}, blinkOn).attr & ~0x7f, 0)
                << "attribute " << attr << ": only colour bits, never the background's intensity";
}

TEST(ConsoleCell, ABlinkingCellShowsOnlyItsBackgroundInTheHiddenPhase) {
    // Bright yellow on blue, blinking: the character in blue on blue, then yellow again.
    const Cell blinking{'A', 0x9e};
    EXPECT_EQ(ConsoleCellFor(blinking, false), (ConsoleCell{u'A', ca::BackgroundBlue | ca::ForegroundBlue}));
    EXPECT_EQ(ConsoleCellFor(blinking, true).attr, 0x1e);
    EXPECT_TRUE(Blinks(blinking));
    // Black on cyan (the disk prompt's kind): black on black would be wrong, cyan on cyan is right.
    EXPECT_EQ(ConsoleCellFor(Cell{'C', 0xb0}, false).attr, ca::BackgroundBlue | ca::BackgroundGreen | ca::ForegroundBlue | ca::ForegroundGreen);
    // A steady cell looks the same in both phases.
    EXPECT_FALSE(Blinks(Cell{'A', 0x1e}));
    EXPECT_EQ(ConsoleCellFor(Cell{'A', 0x1e}, false), ConsoleCellFor(Cell{'A', 0x1e}, true));
}

}  // namespace
