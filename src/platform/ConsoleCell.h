// A cell of the screen as the Windows console takes it: a UTF-16 character and an attribute
// word (FOREGROUND_* and BACKGROUND_* bits). Pure code, the same on every host, so that the
// translation is tested everywhere; the Windows console copies these into its CHAR_INFO cells.
#pragma once

#include <cstdint>

#include "platform/TextScreen.h"

struct ConsoleCell {
    char16_t ch = u' ';
    std::uint16_t attr = 7;
    bool operator==(const ConsoleCell&) const = default;
};

// The console's attribute bits. Their values are the console's own (the Windows side checks
// them against its headers).
namespace console_attr {
inline constexpr std::uint16_t ForegroundBlue = 0x0001, ForegroundGreen = 0x0002, ForegroundRed = 0x0004,
                               ForegroundIntensity = 0x0008, BackgroundBlue = 0x0010, BackgroundGreen = 0x0020,
                               BackgroundRed = 0x0040, BackgroundIntensity = 0x0080;
}

// The console cell that shows `cell`. The code page 437 byte becomes its glyph (1 to 31 and 127
// are the display glyphs ☺, ►, ⌂, ...; 0, a cell never written, is a blank). The foreground
// (bits 0-3) and background (bits 4-6) keep their bits, since the console numbers its colours
// as DOS does; the blink bit never brightens the background, as it does not on the terminal.
// The console cannot blink by itself: a blinking cell shows its character while `blinkOn`, and
// its background alone (the character in the background's colour) otherwise.
ConsoleCell ConsoleCellFor(const Cell& cell, bool blinkOn);

// Whether the cell blinks: its look depends on the blink phase.
inline bool Blinks(const Cell& cell) { return (cell.attr & 0x80) != 0; }
