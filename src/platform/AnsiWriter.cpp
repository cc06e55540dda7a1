#include "platform/AnsiWriter.h"

#include "platform/Cp437.h"

namespace {

// DOS numbers its colours blue 1, green 2, red 4; ANSI red 1, green 2, blue 4.
int AnsiColour(int dos) { return ((dos & 1) << 2) | (dos & 2) | ((dos & 4) >> 2); }

void Number(std::string& out, int n) { out += std::to_string(n); }

void Cup(std::string& out, int row, int col) {
    out += "\x1b[";
    Number(out, row);
    out += ';';
    Number(out, col);
    out += 'H';
}

// A relative move by n (not 0) along one axis: CUU/CUD for rows, CUF/CUB for columns; one
// step back is a backspace.
void Step(std::string& out, int n, char forward, char back) {
    if (n == -1 && back == 'D') {
        out += '\b';
        return;
    }
    out += "\x1b[";
    if (n != 1 && n != -1) Number(out, n < 0 ? -n : n);
    out += n > 0 ? forward : back;
}

bool IsBlank(std::uint8_t ch) { return ch == ' ' || ch == 0; }

}  // namespace

char AsciiGlyph(std::uint8_t code) {
    if (code >= 32 && code < 127) return static_cast<char>(code);
    // 128-175: accented letters and the signs around them.
    static constexpr char kLatin[] = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--?" "?!<>";
    static_assert(sizeof(kLatin) - 1 == 48);
    if (code >= 128 && code <= 175) return kLatin[code - 128];
    if (code >= 176 && code <= 178) return '#';
    if (code == 179 || code == 186) return '|';
    if (code == 196 || code == 205) return '-';
    if (code >= 180 && code <= 218) return '+';
    if (code >= 219 && code <= 223) return '#';
    switch (code) {
        case 0: case 255: return ' ';
        case 7: case 9: return 'o';
        case 4: return '*';
        case 16: case 26: return '>';
        case 17: case 27: return '<';
        case 24: case 30: return '^';
        case 25: case 31: return 'v';
        case 18: return '|';
        case 29: return '-';
        case 241: return '+';
        case 246: return '/';
        case 247: return '~';
        case 248: return 'o';
        case 249: case 250: return '.';
        case 252: return 'n';
        case 253: return '2';
        case 254: return '#';
        default: return '?';
    }
}

std::string DefaultCursorShape(const TerminalCaps& caps) {
    return caps.linuxConsole ? "\x1b[?0c" : "\x1b[0 q";
}

std::string TakeOverBytes(const TerminalCaps& caps) { return caps.HasAltScreen() ? caps.altScreenOn : ""; }

std::string LeaveBytes(const TerminalCaps& caps, Leaving how) {
    const std::string cursor = DefaultCursorShape(caps) + "\x1b[?25h";
    switch (how) {
        case Leaving::Inline: return "\x1b[0m" + cursor + "\r\n";
        case Leaving::BlankScreen: return "\x1b[0m\x1b[H\x1b[2J" + cursor;
        case Leaving::DrawnScreen: break;
        // The switch back puts the cursor where it was when the program took over: at the end
        // of the program's first line (the monitor question) on the shell's screen.
        case Leaving::AlternateScreen: return "\x1b[0m" + cursor + caps.altScreenOff + "\r\n";
    }
    return "\x1b[0m" + cursor + "\x1b[25;1H\r\n";
}

std::string SignalResetBytes(const TerminalCaps& caps, bool tookOver, int terminalRows) {
    std::string out = "\x1b[0m" + DefaultCursorShape(caps) + "\x1b[?25h";
    if (tookOver && caps.HasAltScreen()) out += caps.altScreenOff;
    else if (tookOver) out += terminalRows > TextScreen::Rows ? "\x1b[26;1H" : "\x1b[25;1H\x1b[2K";
    return out;
}

void AnsiWriter::Forget() {
    known_ = false;
    inlineKnown_ = false;
    row_ = col_ = 0;
    visible_ = block_ = -1;
}

void AnsiWriter::MoveTo(std::string& out, int row, int col) {
    if (row == row_ && col == col_) return;
    std::string cup;
    Cup(cup, row, col);
    // From a known place (not waiting to wrap after column 80), a relative move is often
    // shorter: most moves are to a neighbouring cell or along a row.
    if (row_ > 0 && col_ > 0) {
        std::string near;
        if (row != row_) Step(near, row - row_, 'B', 'A');
        if (col != col_) Step(near, col - col_, 'C', 'D');
        if (near.size() < cup.size()) cup = std::move(near);
    }
    out += cup;
    row_ = row, col_ = col;
}

void AnsiWriter::Pen(std::string& out, std::uint8_t attr) {
    if (pen_ == attr) return;
    const int fg = attr & 15, bg = (attr >> 4) & 7;
    const bool blink = attr & 0x80;
    // After SGR 0 nothing of ours is in force: every part is sent.
    const bool fresh = pen_ < 0;
    const int oldFg = fresh ? -1 : pen_ & 15, oldBg = fresh ? -1 : (pen_ >> 4) & 7;
    const bool oldBlink = !fresh && (pen_ & 0x80);
    std::string codes;
    auto add = [&codes](int code) {
        if (!codes.empty()) codes += ';';
        Number(codes, code);
    };
    if (caps_.colours >= 16) {
        if (fg != oldFg) add(fg < 8 ? 30 + AnsiColour(fg) : 90 + AnsiColour(fg - 8));
    } else {
        const bool bright = fg >= 8, oldBright = !fresh && oldFg >= 8;
        if (bright != oldBright) add(bright ? 1 : 22);
        if (fresh || (fg & 7) != (oldFg & 7)) add(30 + AnsiColour(fg & 7));
    }
    if (bg != oldBg) add(40 + AnsiColour(bg));
    if (blink != oldBlink) add(blink ? 5 : 25);
    out += "\x1b[" + codes + 'm';
    pen_ = attr;
}

void AnsiWriter::Glyph(std::string& out, std::uint8_t ch) const {
    if (IsBlank(ch)) out += ' ';
    else if (caps_.utf8) out += cp437::GlyphUtf8(ch);
    else out += AsciiGlyph(ch);
}

void AnsiWriter::PutCell(std::string& out, int row, int col, const Cell& cell) {
    MoveTo(out, row, col);
    Pen(out, cell.attr);
    Glyph(out, cell.ch);
    // Past column 80 the terminal may wait to wrap: where the cursor is then is not certain.
    if (col < TextScreen::Cols) ++col_;
    else row_ = col_ = 0;
}

void AnsiWriter::Cursor(std::string& out, const TextScreen& screen, bool place) {
    if (!screen.CursorVisible()) {
        if (visible_ != 0) out += "\x1b[?25l";
        visible_ = 0;
        return;
    }
    if (place) MoveTo(out, screen.CursorRow(), screen.CursorCol());
    const int block = screen.CursorIsBlock() ? 1 : 0;
    if (block_ != block) {
        if (caps_.linuxConsole) out += block ? "\x1b[?6c" : "\x1b[?2c";
        else out += block ? "\x1b[1 q" : "\x1b[3 q";
        block_ = block;
    }
    if (visible_ != 1) out += "\x1b[?25h";
    visible_ = 1;
}

std::string AnsiWriter::Frame(const TextScreen& screen) {
    std::string out;
    const bool full = !known_;
    if (full) {
        out += "\x1b[0m\x1b[2J";
        pen_ = -1;
        row_ = col_ = 0;
    }
    for (int r = 1; r <= TextScreen::Rows; ++r) {
        for (int c = 1; c <= TextScreen::Cols; ++c) {
            const Cell& cell = screen.At(r, c);
            Cell& shown = shown_[(r - 1) * TextScreen::Cols + (c - 1)];
            if (!full && cell == shown) continue;
            PutCell(out, r, c, cell);
            shown = cell;
        }
    }
    known_ = true;
    Cursor(out, screen, true);
    return out;
}

std::string AnsiWriter::InlineRow(const TextScreen& screen) {
    const int row = screen.CursorRow();
    std::array<Cell, TextScreen::Cols> cells;
    int last = 0;
    for (int c = 1; c <= TextScreen::Cols; ++c) {
        cells[c - 1] = screen.At(row, c);
        if (!IsBlank(cells[c - 1].ch)) last = c;
    }
    // Blanks after the last character are not the program's to show: only their count matters.
    for (int c = last + 1; c <= TextScreen::Cols; ++c) cells[c - 1] = Cell{};
    std::string out;
    if (!inlineKnown_ || cells != inlineCells_ || screen.CursorCol() != inlineCol_) {
        out += '\r';
        // On the shell's line, the screen's ordinary grey on black is the terminal's own
        // colours; only other colours are set.
        bool ownColours = false;
        for (int c = 1; c <= last; ++c) {
            if (cells[c - 1].attr == 7) {
                if (!ownColours) out += "\x1b[0m";
                ownColours = true;
                pen_ = -1;
            } else {
                ownColours = false;
                Pen(out, cells[c - 1].attr);
            }
            Glyph(out, cells[c - 1].ch);
        }
        // The rest of the line in the terminal's own colours, the cursor carried on with
        // spaces to where the program has it.
        out += "\x1b[0m\x1b[K";
        pen_ = -1;
        if (screen.CursorCol() - 1 > last) out.append(screen.CursorCol() - 1 - last, ' ');
        inlineCells_ = cells;
        inlineCol_ = screen.CursorCol();
        inlineKnown_ = true;
    }
    Cursor(out, screen, false);
    return out;
}

std::string AnsiWriter::TooSmall(int cols, int rows) {
    Forget();
    pen_ = -1;
    return "\x1b[0m\x1b[H\x1b[2JPlease make the terminal at least 80 x 25 (it is " + std::to_string(cols) +
           " x " + std::to_string(rows) + ").";
}
