// The 80 x 25 text screen as memory: cells of (CP437 byte, attribute), a cursor and the current
// colours, written to in the manner of a text-mode BASIC (locate, colour, print). What the
// terminal shows and what the tests read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Cell {
    std::uint8_t ch = ' ';
    // Foreground in bits 0-3, background in bits 4-6, blink in bit 7.
    std::uint8_t attr = 7;
    bool operator==(const Cell&) const = default;
};

class TextScreen {
public:
    static constexpr int Rows = 25;
    static constexpr int Cols = 80;

    // Rows and columns count from 1.
    void Locate(int row, int col);
    // Foreground 0 to 15, 16 added for blinking; background 0 to 7.
    void Color(int fg, int bg);
    void Color(int fg);
    // Writes the bytes from the cursor on; after column 80 the text goes on at column 1 of the
    // next row; on row 25 it goes on at column 1 of row 25 (the screen never scrolls).
    void Print(std::string_view text);
    void Print(char c) { Print(std::string_view(&c, 1)); }
    // Locate, then Print.
    void PrintAt(int row, int col, std::string_view text) {
        Locate(row, col);
        Print(text);
    }
    // Ends the line: the cursor goes to column 1 of the next row (it stays on row 25).
    void NewLine();
    // Blanks every cell in the current colours and homes the cursor.
    void Cls();

    void ShowCursor(bool visible) { cursorVisible_ = visible; }
    // Scan lines: 6 to 7 is an underline, 0 to 7 a block.
    void CursorShape(int start, int end) { shapeStart_ = start, shapeEnd_ = end; }

    int CursorRow() const { return row_; }
    int CursorCol() const { return col_; }
    bool CursorVisible() const { return cursorVisible_; }
    bool CursorIsBlock() const { return shapeStart_ < 6; }
    int Foreground() const { return fg_; }
    int Background() const { return bg_; }
    // The attribute byte that the current colours give.
    std::uint8_t CurrentAttr() const;

    const Cell& At(int row, int col) const { return cells_[Index(row, col)]; }
    std::uint8_t AttrAt(int row, int col) const { return At(row, col).attr; }
    std::uint8_t CharAt(int row, int col) const { return At(row, col).ch; }
    // A row's 80 bytes.
    std::string RowText(int row) const;
    // How often the screen has been cleared: a screen never cleared has drawn over what the
    // terminal showed before the program started.
    int ClearCount() const { return clears_; }

private:
    static int Index(int row, int col) { return (row - 1) * Cols + (col - 1); }
    std::array<Cell, Rows * Cols> cells_{};
    int row_ = 1, col_ = 1;
    int fg_ = 7, bg_ = 0;
    bool cursorVisible_ = false;
    int shapeStart_ = 6, shapeEnd_ = 7;
    int clears_ = 0;
};
