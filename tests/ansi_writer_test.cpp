#include "platform/AnsiWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Cp437.h"

namespace {

const std::string kClear = "\x1b[0m\x1b[2J";

std::string Spaces(int n) { return std::string(n, ' '); }

// Rows `from` to 25 of a blank screen in light grey on black, with the pen already set.
std::string BlankRows(int from) {
    std::string s;
    for (int r = from; r <= 25; ++r) s += "\x1b[" + std::to_string(r) + ";1H" + Spaces(80);
    return s;
}

// A writer that has already drawn a blank screen (pen light grey on black, cursor hidden).
AnsiWriter Drawn(TextScreen& screen, TerminalCaps caps = {}) {
    AnsiWriter writer(caps);
    writer.Frame(screen);
    return writer;
}

TEST(AnsiWriter, FullRepaintClearsAndDrawsEveryRowFromTheTopLeft) {
    TextScreen screen;
    screen.Color(14, 1);
    screen.Print("Hi");
    AnsiWriter writer;
    EXPECT_EQ(writer.Frame(screen),
              kClear + "\x1b[1;1H\x1b[93;44mHi\x1b[37;40m" + Spaces(78) + BlankRows(2) + "\x1b[?25l");
    // Nothing changed, nothing sent; after Forget() all of it again.
    EXPECT_EQ(writer.Frame(screen), "");
    writer.Forget();
    EXPECT_EQ(writer.Frame(screen).substr(0, kClear.size() + 6), kClear + "\x1b[1;1H");
}

TEST(AnsiWriter, EightColoursShowBrightAsBold) {
    TextScreen screen;
    screen.Color(12, 0);
    screen.Print("R");
    AnsiWriter writer(TerminalCaps{.utf8 = true, .colours = 8});
    EXPECT_EQ(writer.Frame(screen),
              kClear + "\x1b[1;1H\x1b[1;31;40mR\x1b[22;37m" + Spaces(79) + BlankRows(2) + "\x1b[?25l");
}

TEST(AnsiWriter, OneChangedCellIsOneMoveAndOneGlyph) {
    TextScreen screen;
    AnsiWriter writer = Drawn(screen);
    screen.Locate(5, 10);
    screen.Print("X");
    EXPECT_EQ(writer.Frame(screen), "\x1b[5;10HX");
    // A cell rewritten with what it had is no change, and the terminal's cursor already stands
    // after the X.
    screen.Locate(5, 10);
    screen.Print("XYZ");
    EXPECT_EQ(writer.Frame(screen), "YZ");
    // Seven cells on along the row: CUF is shorter than CUP.
    screen.Locate(5, 20);
    screen.Print("W");
    EXPECT_EQ(writer.Frame(screen), "\x1b[7CW");
}

// From a known cursor place the shortest of CUP and the relative moves is sent.
TEST(AnsiWriter, MovesTakeTheShortestForm) {
    struct Case {
        int row, col;
        const char* move;
    } const cases[] = {
        {5, 9, "\b"},             // one back: a backspace
        {5, 4, "\x1b[6D"},        // back along the row
        {5, 11, "\x1b[C"},        // one on
        {6, 10, "\x1b[B"},        // one down
        {4, 9, "\x1b[A\b"},       // up and back
        {20, 70, "\x1b[20;70H"},  // far: CUP is shorter
    };
    for (const Case& c : cases) {
        TextScreen screen;
        AnsiWriter writer = Drawn(screen);
        screen.Locate(5, 9);
        screen.Print("X");  // the terminal's cursor is left at 5,10, after the X
        writer.Frame(screen);
        screen.Locate(c.row, c.col);
        screen.Print("Y");
        EXPECT_EQ(writer.Frame(screen), std::string(c.move) + "Y") << c.row << "," << c.col;
    }
}

TEST(AnsiWriter, ColourChangesSendOnlyWhatDiffers) {
    TextScreen screen;
    AnsiWriter writer = Drawn(screen);
    screen.Locate(2, 3);
    screen.Color(4, 1);  // DOS red on blue: ANSI red 1, blue 4
    screen.Print("ab");
    EXPECT_EQ(writer.Frame(screen), "\x1b[2;3H\x1b[31;44mab");
    screen.Locate(2, 4);
    screen.Color(3, 1);  // cyan: only the foreground changes
    screen.Print("b");
    EXPECT_EQ(writer.Frame(screen), "\b\x1b[36mb");
    screen.Locate(2, 6);
    screen.Color(6, 1);  // brown is ANSI yellow
    screen.Print("c");
    EXPECT_EQ(writer.Frame(screen), "\x1b[C\x1b[33mc");
}

TEST(AnsiWriter, BlinkIsSgr5AndOffAgainWith25) {
    TextScreen screen;
    AnsiWriter writer = Drawn(screen);
    screen.Locate(10, 1);
    screen.Color(16 + 15, 4);
    screen.Print("!");
    screen.Color(7, 0);
    screen.Print("?");
    EXPECT_EQ(writer.Frame(screen), "\x1b[10;1H\x1b[97;41;5m!\x1b[37;40;25m?");
}

TEST(AnsiWriter, AfterColumn80TheCursorIsPlacedAgain) {
    TextScreen screen;
    AnsiWriter writer = Drawn(screen);
    screen.Locate(3, 79);
    screen.Print("ABC");
    EXPECT_EQ(writer.Frame(screen), "\x1b[3;79HAB\x1b[4;1HC");
}

TEST(AnsiWriter, CursorShapeAndVisibilityOnlyWhenTheyChange) {
    const struct {
        bool console;
        const char* underline;
        const char* block;
    } cases[] = {{false, "\x1b[3 q", "\x1b[1 q"}, {true, "\x1b[?2c", "\x1b[?6c"}};
    for (const auto& c : cases) {
        TextScreen screen;
        AnsiWriter writer = Drawn(screen, TerminalCaps{.linuxConsole = c.console});
        screen.Locate(3, 5);
        screen.ShowCursor(true);
        screen.CursorShape(6, 7);
        EXPECT_EQ(writer.Frame(screen), std::string("\x1b[3;5H") + c.underline + "\x1b[?25h");
        screen.CursorShape(0, 7);
        EXPECT_EQ(writer.Frame(screen), c.block);
        screen.ShowCursor(false);
        EXPECT_EQ(writer.Frame(screen), "\x1b[?25l");
        screen.ShowCursor(true);
        EXPECT_EQ(writer.Frame(screen), "\x1b[?25h");
        // Text written elsewhere takes the cursor along: it is put back.
        screen.Locate(1, 1);
        screen.Print("Q");
        screen.Locate(3, 5);
        EXPECT_EQ(writer.Frame(screen), "\x1b[1;1HQ\x1b[3;5H");
    }
}

TEST(AnsiWriter, GlyphsAsUtf8OrAsciiLookAlikes) {
    const std::string text = "╔═╗│░é■☺"_cp.str() + '\0';
    const struct {
        bool utf8;
        std::string shown;
    } cases[] = {
        {true, "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97\xe2\x94\x82\xe2\x96\x91\xc3\xa9\xe2\x96\xa0\xe2\x98\xba "},
        {false, "+-+|#e#? "},
    };
    for (const auto& c : cases) {
        TextScreen screen;
        AnsiWriter writer = Drawn(screen, TerminalCaps{.utf8 = c.utf8});
        screen.Locate(7, 1);
        screen.Print(text);
        EXPECT_EQ(writer.Frame(screen), "\x1b[7;1H" + c.shown) << "utf8 " << c.utf8;
    }
}

TEST(AnsiWriter, InlineRowWritesTheCursorRowOnTheCurrentLine) {
    TextScreen screen;
    screen.Locate(1, 1);
    screen.Print("  ▒ Ok? <Y/N>"_cp);
    screen.ShowCursor(true);
    screen.CursorShape(6, 7);
    AnsiWriter writer;
    EXPECT_EQ(writer.InlineRow(screen), "\r\x1b[0m  \xe2\x96\x92 Ok? <Y/N>\x1b[0m\x1b[K\x1b[3 q\x1b[?25h");
    EXPECT_EQ(writer.InlineRow(screen), "");
    // The cursor further on: carried there with spaces, not addressed.
    screen.Locate(1, 16);
    EXPECT_EQ(writer.InlineRow(screen), "\r\x1b[0m  \xe2\x96\x92 Ok? <Y/N>\x1b[0m\x1b[K  ");
    // Other colours than the ordinary grey on black are set, and left again.
    screen.Locate(1, 14);
    screen.Color(3, 0);
    screen.Print("!");
    screen.Locate(1, 15);
    EXPECT_EQ(writer.InlineRow(screen), "\r\x1b[0m  \xe2\x96\x92 Ok? <Y/N>\x1b[36;40m!\x1b[0m\x1b[K");
    // Taking the terminal over later is a full repaint.
    screen.Cls();
    EXPECT_EQ(writer.Frame(screen).substr(0, kClear.size()), kClear);
}

}  // namespace
