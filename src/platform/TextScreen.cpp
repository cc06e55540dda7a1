/*
 * Text goes into an 80 by 25 array at a cursor which Locate, Print and NewLine keep inside the
 * grid, so Print needs no bounds check; each cell it writes takes the current colours.
 */
#include "platform/TextScreen.h"

#include <algorithm>

void TextScreen::Locate(int row, int col) {
    row_ = std::clamp(row, 1, Rows);
    col_ = std::clamp(col, 1, Cols);
}

void TextScreen::Color(int fg, int bg) {
    fg_ = fg & 31;
    bg_ = bg & 7;
}

void TextScreen::Color(int fg) { fg_ = fg & 31; }

std::uint8_t TextScreen::CurrentAttr() const {
    // Blink moves from foreground bit 4 to bit 7: foreground 20 on background 1 gives 4 | 0x10 |
    // 0x80 = 0x94.
    return static_cast<std::uint8_t>((fg_ & 15) | (bg_ << 4) | ((fg_ & 16) ? 0x80 : 0));
}

void TextScreen::Print(std::string_view text) {
    const std::uint8_t attr = CurrentAttr();
    for (char c : text) {
        cells_[Index(row_, col_)] = Cell{static_cast<std::uint8_t>(c), attr};
        if (++col_ > Cols) {
            col_ = 1;
            if (row_ < Rows) ++row_;
        }
    }
}

void TextScreen::NewLine() {
    col_ = 1;
    if (row_ < Rows) ++row_;
}

void TextScreen::Cls() {
    cells_.fill(Cell{' ', CurrentAttr()});
    row_ = col_ = 1;
    ++clears_;
}

std::string TextScreen::RowText(int row) const {
    std::string s(Cols, ' ');
    for (int c = 1; c <= Cols; ++c) s[c - 1] = static_cast<char>(At(row, c).ch);
    return s;
}
