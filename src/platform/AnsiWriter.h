// The bytes that make an ANSI terminal show a TextScreen. It keeps what it sent last and sends
// only the cells that changed, with the cursor moves (CUP) and colour changes (SGR) they need.
// Pure code: it writes nothing itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/TextScreen.h"

struct TerminalCaps {
    // The terminal takes UTF-8; otherwise glyphs go out as ASCII look-alikes.
    bool utf8 = true;
    // 16 or more: bright foregrounds as SGR 90-97; fewer: as bold with 30-37.
    int colours = 16;
    // The Linux console, which has its own cursor-shape and bell sequences.
    bool linuxConsole = false;
    // What switches the terminal to its alternate screen and back (terminfo smcup and rmcup);
    // both empty where it has none.
    std::string altScreenOn{}, altScreenOff{};
    bool HasAltScreen() const { return !altScreenOn.empty() && !altScreenOff.empty(); }
};

class AnsiWriter {
public:
    explicit AnsiWriter(TerminalCaps caps = {}) : caps_(caps) {}

    // What turns the terminal's picture into `screen`. The first frame, and the first after
    // Forget(), clears the terminal and draws all 25 rows from the top left; the others send
    // only what changed. Ends with the cursor where the screen has it, and with its visibility
    // and shape where those changed.
    std::string Frame(const TextScreen& screen);

    // Before the program takes the terminal over: the cursor's row of `screen` on the
    // terminal's current line ("\r", the row up to its last non-blank cell in its colours),
    // with no cursor addressing and nothing else cleared. Empty when the line already shows it.
    std::string InlineRow(const TextScreen& screen);

    // A short note at the top left, in the terminal's own colours, that the terminal
    // (cols x rows) must grow to 80 x 25. What the terminal showed is forgotten.
    std::string TooSmall(int cols, int rows);

    // The terminal's picture is unknown (resized, resumed, drawn over): the next frame repaints
    // everything.
    void Forget();

    const TerminalCaps& Caps() const { return caps_; }

private:
    void MoveTo(std::string& out, int row, int col);
    void Pen(std::string& out, std::uint8_t attr);
    void Glyph(std::string& out, std::uint8_t ch) const;
    void PutCell(std::string& out, int row, int col, const Cell& cell);
    void Cursor(std::string& out, const TextScreen& screen, bool place);

    TerminalCaps caps_;
    // What the terminal shows, when `known_`.
    bool known_ = false;
    std::array<Cell, TextScreen::Rows * TextScreen::Cols> shown_{};
    // The attribute the terminal writes in; -1 after SGR 0 (the terminal's own colours).
    int pen_ = -1;
    // Where the terminal's cursor is; 0 when unknown (after column 80 it waits to wrap).
    int row_ = 0, col_ = 0;
    // The cursor visibility and shape last sent; -1 unknown.
    int visible_ = -1, block_ = -1;
    // The line last written by InlineRow.
    bool inlineKnown_ = false;
    std::array<Cell, TextScreen::Cols> inlineCells_{};
    int inlineCol_ = 0;
};

// The ASCII look-alike of a code page 437 glyph: box drawing as + - |, shades and blocks as #,
// accented letters as their plain letter, arrows and pointers as ^ v < >, anything else '?'.
char AsciiGlyph(std::uint8_t code);

// The terminal's own cursor shape: DECSCUSR 0, or the Linux console's "\e[?0c".
std::string DefaultCursorShape(const TerminalCaps& caps);

// The terminal's modes that the program sets and puts back are composed here, in the three
// functions below: what takes the terminal over, how it is left at the end, and what a signal
// handler writes.

// What goes before the first full frame when the program takes the terminal over (and again
// when it takes it back after a stop): the switch to the alternate screen, where the terminal
// has one, so that what the shell showed comes back at the end; nothing otherwise.
std::string TakeOverBytes(const TerminalCaps& caps);

// How the program leaves the terminal at its end.
enum class Leaving {
    Inline,           // never took the terminal over: the prompt goes on a fresh line
    BlankScreen,      // the last frame was blank: an empty terminal in its own colours
    DrawnScreen,      // the last frame stays; the prompt goes on the line below it
    AlternateScreen,  // took it over on the alternate screen: back to what the shell showed,
                      // the prompt on a fresh line below the program's first line
};
std::string LeaveBytes(const TerminalCaps& caps, Leaving how);

// What a signal handler writes before it gives the terminal back: plain colours, the cursor
// shown in its default shape and, once the program has taken the terminal over, the switch back
// from the alternate screen or, without one, the cursor put below the program's screen (the
// line below it, or row 25 blanked when the terminal has only 25 rows). No newline, so nothing
// scrolls.
std::string SignalResetBytes(const TerminalCaps& caps, bool tookOver, int terminalRows);
