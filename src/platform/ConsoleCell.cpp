/*
 * Translates a screen cell for the console, with a compile-time check that narrowing a glyph to
 * char16_t loses nothing.
 */
#include "platform/ConsoleCell.h"

#include "platform/Cp437.h"

namespace {

constexpr bool AllInBasicPlane() {
    for (const char32_t u : cp437::kToUnicode)
        if (u > 0xFFFF) return false;
    return true;
}
// Each glyph fits one UTF-16 unit, the console's character.
static_assert(AllInBasicPlane());

}  // namespace

ConsoleCell ConsoleCellFor(const Cell& cell, bool blinkOn) {
    ConsoleCell out;
    out.ch = cell.ch == 0 ? u' ' : static_cast<char16_t>(cp437::kToUnicode[cell.ch]);
    std::uint16_t fg = cell.attr & 0x0F;
    const std::uint16_t bg = (cell.attr >> 4) & 0x07;
    // Attribute 0x9E is 14 on 1; in the off phase it goes out as 0x11.
    if (Blinks(cell) && !blinkOn) fg = bg;
    out.attr = static_cast<std::uint16_t>(fg | (bg << 4));
    return out;
}
