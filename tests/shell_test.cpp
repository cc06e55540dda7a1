/*
 * Runs the program or single shell routines on a headless screen with scripted keys, then compares
 * text, colours, cursor and beeps with what is expected. The tests of whole runs queue keys and
 * let the program go until it asks for one more; the exception thrown there leaves the screen as
 * it stood at that wait. The fixtures for the status line, the notices and the file errors set the
 * colour scheme first and call the routine under test directly. Rows and columns count from 1 on a
 * screen of 25 by 80. The last tests join the file layer to the disk error trap, so an injected
 * fault travels through prompt, key and retry.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "Harness.h"
#include "HostErrno.h"
#include "shell/DiskErrorTrap.h"
#include "shell/FamilyRecord.h"
#include "shell/PopUpFrame.h"
#include "shell/RunProgram.h"
#include "shell/SetColourScheme.h"
#include "shell/ShowNotice.h"
#include "shell/ShowStatus.h"
#include "shell/ViewStateCells.h"
#include "workspace/TopicAtRow.h"

namespace {

// Runs the program until it ends (its exit status) or the script runs out (-1).
int RunUntilEnd(Harness& h) {
    try {
        RunProgram(h.p);
    } catch (const ProgramExit& e) {
        return e.Status;
    } catch (const ScriptEnded&) {
        // The program asked for a key and none was left. The harness outlives the exception, so
        // the caller can look at the screen the program was waiting on.
        return -1;
    }
    // RunProgram came back without throwing; -2 keeps this apart from an exit status and from a
    // script that ran out.
    return -2;
}

// One screen column but three bytes in UTF-8, hence a string and not a char.
const std::string kStatusBar = "│";

// A UTF-8 text padded with spaces to `width` screen columns.
std::string Pad(const std::string& text, std::size_t width) {
    // Columns are counted in CP437, where a character is one byte: "║    H = HELP" is 13 columns
    // but 15 bytes, so a width of 37 adds 24 spaces. A text wider than `width` would wrap the
    // unsigned subtraction and make the string constructor throw.
    return text + std::string(width - cp437::FromUtf8(text).size(), ' ');
}

}  // namespace

TEST(MonitorQuestion, AskedOnTheCursorRowWithoutClearing) {
    Harness h;
    h.p.Screen.Locate(7, 33);
    h.p.Screen.Print("shell prompt");  // what the terminal showed before
    h.p.Screen.Locate(7, 45);
    // None of these is Y or N, so the script runs out while the same question is still waiting.
    h.Keys({"q", "1", KeyEnter, KeyF1});  // ignored
    EXPECT_EQ(RunUntilEnd(h), -1);
    // The row is cut after "<Y/N>", its column 43, because the old text reached column 44. Were
    // the marker missing, npos + 5 would wrap to 4, and the comparison would fail instead of
    // substr throwing.
    EXPECT_EQ(h.Row(7).substr(0, h.Row(7).find("<Y/N>") + 5), "   ▒▒ Are you using a COLOR monitor?  <Y/N>");
    EXPECT_EQ(h.p.Screen.ClearCount(), 0);
    EXPECT_TRUE(h.p.Screen.CursorVisible());
    EXPECT_FALSE(h.p.Screen.CursorIsBlock());
    // Either answer gives StatusBg a value other than 0 (3 for colour, 7 for monochrome), so 0
    // proves that no scheme was set.
    EXPECT_EQ(h.p.Colours.StatusBg, 0);  // no answer yet
}

TEST(MonitorQuestion, CtrlCEndsAtOnce) {
    Harness h;
    h.Keys({"x", KeyCtrlC, "y"});
    // The status comes through ProgramExit; had the key been ignored, "y" would have been taken
    // and the run would have ended with -1.
    EXPECT_EQ(RunUntilEnd(h), 130);
    EXPECT_EQ(h.p.Screen.ClearCount(), 0);
    EXPECT_FALSE(h.con.ScriptEmpty());  // nothing after Ctrl+C was read
}

TEST(MonitorQuestion, AnswerSetsTheColourScheme) {
    struct Case { const char* key; bool colour; };
    const Case cases[] = {{"y", true}, {"Y", true}, {"n", false}, {"N", false}};
    for (const Case& c : cases) {
        Harness h;
        // The "a" goes first to show that a wrong key neither answers the question nor spoils the
        // real answer after it.
        h.Keys({"a", c.key});
        RunUntilEnd(h);
        const ColourScheme& s = h.p.Colours;
        // The order here must match both expected columns below, since they are compared by index;
        // a new setting needs a place in all three arrays and a higher loop limit.
        const int got[] = {s.TreeLineFg, s.PointerFg, s.TextFg, s.MarkFg, s.MarkBg, s.IndexFg, s.IndexBg,
                           s.StatusBg, s.BoxFg, s.BoxBg, s.PreviewFg, s.MemoFg, s.MemoBg};
        const int colourColumn[] = {7, 5, 7, 4, 0, 3, 0, 3, 0, 7, 5, 7, 1};
        const int monoColumn[] = {7, 7, 7, 0, 7, 0, 7, 7, 0, 7, 7, 0, 7};
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(got[i], c.colour ? colourColumn[i] : monoColumn[i]) << "key " << c.key << " setting " << i;
        EXPECT_EQ(ColourMonitor(h.p), c.colour);
    }
}

class TitleTest : public ::testing::Test {
protected:
    // Cells that the animation may write: the name fields of the seven heads.
    static bool NameField(int row, int col) {
        // Each name field is 23 columns wide: 2 to 24 here, 30 to 52 and 58 to 80 in the rows
        // below. One, two and four rows make up the seven heads.
        if (row == 11) return col >= 2 && col <= 24;
        if (row == 6 || row == 16) return col >= 30 && col <= 52;
        if (row == 2 || row == 8 || row == 14 || row == 20) return col >= 58 && col <= 80;
        return false;
    }
    // The title screen after the monitor answer and `passes` animation passes without a key.
    static void RunTitle(Harness& h, const char* answer, int passes) {
        h.clockStep = 0.013;  // a new tick every few readings
        h.Keys({answer});
        // An idle entry makes one look for a key come back empty, which lets the animation go
        // round once more. When the entries are used up the script ends, and the screen stays as
        // the last pass left it.
        h.con.PushIdle(passes);
        RunUntilEnd(h);
    }
};

TEST_F(TitleTest, TitleFrameAndTree) {
    Harness h;
    RunTitle(h, "y", 0);
    EXPECT_EQ(h.Text(15, 3, 22), "╔════════════════════╗");
    EXPECT_EQ(h.Text(16, 3, 22), "║   MORVENTHALIAN    ║");
    EXPECT_EQ(h.Text(17, 3, 22), "║   Version 2.0a     ║");
    EXPECT_EQ(h.Text(19, 3, 22), "║  Press any key...  ║");
    EXPECT_EQ(h.Text(20, 3, 22), "╚════════════════════╝");
    EXPECT_EQ(h.Attr(16, 7), AttrOf(0, 7));
    // The tree's lines: brackets at columns 55 and 27, hyphen runs under the heads' names.
    EXPECT_EQ(h.Text(2, 55, 2), "┌─");
    EXPECT_EQ(h.Text(5, 55, 1), "│");
    // The hyphens stand in columns 31 to 53, then the line joins the bracket in columns 54 and 55.
    EXPECT_EQ(h.Text(6, 31, 25), std::string(23, '-') + "─┤");
    EXPECT_EQ(h.Text(8, 55, 2), "└─");
    EXPECT_EQ(h.Text(16, 31, 25), std::string(23, '-') + "─┤");
    EXPECT_EQ(h.Text(11, 3, 25), std::string(23, '-') + "─┤");
    EXPECT_EQ(h.Text(6, 27, 2), "┌─");
    EXPECT_EQ(h.Text(16, 27, 2), "└─");
    // Read as a CP437 code, so a box-drawing dash cannot pass for a hyphen.
    EXPECT_EQ(h.p.Screen.CharAt(6, 31), '-');  // plain hyphens, code 45
    EXPECT_EQ(h.Attr(11, 3), AttrOf(7, 0));
}

TEST_F(TitleTest, AnimationWritesOnlyInTheHeadsNameFields) {
    for (const char* answer : {"y", "n"}) {
        // Two runs with the same answer, one without animation: a cell that differs between them
        // was written by the animation.
        Harness still, moving;
        RunTitle(still, answer, 0);
        RunTitle(moving, answer, 3000);
        int written = 0;
        for (int row = 1; row <= 25; ++row)
            for (int col = 1; col <= 80; ++col) {
                const Cell& a = still.p.Screen.At(row, col);
                const Cell& b = moving.p.Screen.At(row, col);
                if (a == b) continue;
                ASSERT_TRUE(NameField(row, col)) << "wrote at " << row << "," << col;
                ++written;
                // The shift keeps the blink bit along with the background, so 0 also means that
                // the cell does not blink.
                const int fg = b.attr & 15, bg = b.attr >> 4;
                EXPECT_EQ(bg, 0);
                if (answer[0] == 'y') {
                    EXPECT_TRUE(fg >= 1 && fg <= 6) << fg;
                } else {
                    EXPECT_EQ(fg, 7);
                }
                EXPECT_GE(b.ch, 32);
                EXPECT_LE(b.ch, 168);
            }
        // Without this an animation that draws nothing would pass, as the checks in the loop would
        // never be reached.
        EXPECT_GT(written, 0) << answer;
        // The animation waits for keys between passes instead of spinning.
        EXPECT_EQ(moving.con.EmptyReads(), 3000);
    }
}

TEST_F(TitleTest, ConfirmationBoxNeedsASecondKey) {
    struct Case { const char* answer; const char* text; };
    for (const Case& c : {Case{"y", " COLOR Monitor "}, Case{"n", " MONOCHROME Monitor "}}) {
        Harness h;
        h.Keys({c.answer, "k"});  // one key ends the animation; the box then waits
        EXPECT_EQ(RunUntilEnd(h), -1);
        EXPECT_EQ(h.Text(18, 5, 32), "╔══════════════════════════════╗");
        EXPECT_EQ(h.Text(19, 8, 15), "Configured for:");
        EXPECT_EQ(h.Text(22, 8, 16), "Press any key...");
        // The text is plain ASCII, so its size in bytes is also its width in columns.
        EXPECT_EQ(h.Text(20, 10, static_cast<int>(std::string(c.text).size())), c.text);
        EXPECT_EQ(h.Attr(20, 10), AttrOf(7, 0));  // the box colours reversed
        EXPECT_EQ(h.Text(25, 1, 3), "   ");        // the main menu has not come yet
    }
}

class MainMenuTest : public ::testing::Test {
protected:
    // Three keys lead to the main menu: the monitor answer, one to end the title animation and one
    // to leave the confirmation box. Keys added after Start() go to the menu.
    void Start(const char* answer = "y") { h.Keys({answer, "k", "k"}); }
    Harness h;
};

TEST_F(MainMenuTest, FramesTextsAndStatusLine) {
    Start();
    EXPECT_EQ(RunUntilEnd(h), -1);
    EXPECT_EQ(h.Row(1), std::string(80, ' '));  // no file worked on yet
    EXPECT_EQ(h.Text(15, 3, 22), "╔════════════════════╗");
    EXPECT_EQ(h.Text(16, 3, 22), "║    Main Menu  ─┐   ║");
    EXPECT_EQ(h.Text(17, 3, 22), "║                ↓   ║");
    // The second frame overlaps the lower part of the first.
    EXPECT_EQ(h.Text(18, 3, 40), "║ ╔════════════════════════════════════╗");
    EXPECT_EQ(h.Text(19, 5, 38), Pad("║    H = HELP", 37) + "║");
    EXPECT_EQ(h.Text(20, 5, 38), Pad("║    N = Create NEW file", 37) + "║");
    EXPECT_EQ(h.Text(21, 5, 38), Pad("║    E = Retrieve EXISTING file", 37) + "║");
    EXPECT_EQ(h.Text(22, 5, 38), Pad("║    X = EXIT", 37) + "║");
    // Columns 3 and 4 still show the lower left corner of the first frame; the second frame, drawn
    // from column 5 on, hides the rest of that edge.
    EXPECT_EQ(h.Text(20, 3, 40), "╚═" + Pad("║    N = Create NEW file", 37) + "║");
    EXPECT_EQ(h.Text(23, 3, 40), "  ╚════════════════════════════════════╝");
    EXPECT_EQ(h.Row(25), Pad(" ■ MORVENTHALIAN  │ Select an option and press the key...", 80));
    EXPECT_EQ(h.Text(25, 19, 1), kStatusBar);
    // The columns sampled are the first, the bar, the last character of the text (57) and the end
    // of the padding, so the colour must run across the whole line.
    for (int col : {1, 19, 57, 80}) EXPECT_EQ(h.Attr(25, col), AttrOf(0, 3)) << col;
    EXPECT_FALSE(h.p.Screen.CursorVisible());
}

TEST_F(MainMenuTest, MonochromeStatusLine) {
    Start("n");
    RunUntilEnd(h);
    EXPECT_EQ(h.Attr(25, 5), AttrOf(0, 7));
    EXPECT_EQ(h.Attr(16, 7), AttrOf(0, 7));
}

TEST_F(MainMenuTest, OtherKeysChangeNothing) {
    Start();
    h.Keys({"q", "7", KeyEnter, KeyEsc, KeyF1, " "});
    RunUntilEnd(h);
    // A second run with just the three starting keys gives the menu to compare with, so the
    // expected screen need not be spelled out.
    Harness fresh;
    fresh.Keys({"y", "k", "k"});
    RunUntilEnd(fresh);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(h.Row(row), fresh.Row(row)) << row;
}

TEST_F(MainMenuTest, ExitShowsDoneWaitsAndClears) {
    for (const char* x : {"x", "X"}) {
        // Hides the fixture's harness on purpose: a run cannot be continued after its script has
        // ended, so each key gets a new program.
        Harness h;
        h.Keys({"y", "k", "k", x});
        EXPECT_EQ(RunUntilEnd(h), -1);  // waits for a key after "Done!"
        EXPECT_EQ(h.Row(25), Pad(" ■ MORVENTHALIAN  │ Done!  Press any key...", 80));
    }
    Harness h;
    h.Keys({"y", "k", "k", "x", "k"});
    // The key after "Done!" lets the program finish through ProgramExit with status 0; the same
    // script without it stops at -1.
    EXPECT_EQ(RunUntilEnd(h), 0);
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(h.Row(row), std::string(80, ' ')) << row;
        EXPECT_EQ(h.Attr(row, 40), AttrOf(7, 0));
    }
}

class StatusLineTest : public ::testing::Test {
protected:
    // The scheme must be set before a line is drawn, because the colours checked below come from
    // it.
    StatusLineTest() { SetColourScheme(h.p, true); }
    std::string Line(int code) {
        ShowStatus(h.p, code);
        return h.Row(25);
    }
    Harness h;
};

TEST_F(StatusLineTest, TextsByCode) {
    h.p.FamilyFileName = "C:\\RECORDS\\JONES.MRV";
    h.p.Export.ExportFileName = "KIN.TXT";
    // The text for code 0 depends on the pointer: at 1 it offers <F2-Add New>, at -4 it does not.
    h.p.View.Pointer = 1;
    const struct { int code; const char* text; } cases[] = {
        {-6, "Disk Access...  │ One moment please."},
        {-5, "Export...       │ Creating file: KIN.TXT"},
        {-4, "Export...       │ Sending data to printer.  Press ESC to cancel."},
        {-3, "Reading...      │ File: C:\\RECORDS\\JONES.MRV"},
        {-2, "Saving...       │ File: C:\\RECORDS\\JONES.MRV"},
        {0, "Tree Mode       │ <F1-Help> <F2-Add New> <F3-Revise> <F8-Next Mode>"},
        {1, "Memo Mode       │ <F1-Help> <F2-Add New> <F3-Revise> <F8-Next Mode>"},
        {2, "Match-Up Mode   │ <F1-Help> <F2-Add New> <F3-Revise> <F8-Next Mode>"},
        {3, "Double Match-Up │<ESC-Leave This Menu> <SPACE-Toggle> <↕-Move> <ENTER-Show>"},
        {12, "Double Match-Up │ Double match-ups for this combination.  Press any key..."},
        {13, "Double Match-Up │ NO double match-ups for this combination.  Press any key..."},
        {5, " MORVENTHALIAN  │ Select an option and press the key..."},
        {6, "File Menu       │ Select an option and press the key..."},
        {7, "Memo            │ <ESC-Leave This Menu> <F3-Edit Memo> <F4-Delete Memo>"},
        {8, "Memo  --  EDIT  │ <F1-Help> <Ctrl+END-Done> <Ctrl+C-Cancel>"},
        {11, "Export          │ <ESC-Leave This Menu> <↕-Move> <SPACE-Select> <ENTER-Send>"},
        {17, "Enter Text      │ <ESC-Cancel> <INSERT-Insert/Overwrite> <ENTER-Done>"},
        {18, "Revise Text     │ <ESC-Cancel> <INSERT-Insert/Overwrite> <ENTER-Done>"},
        {22, "Status          │ Press any key to continue..."},
        {600, "Help Menu       │ <ESC-Leave This Menu> <↕-Move> <ENTER-Get Info>"},
        {601, "Help Menu       │ <ESC/ENTER-Return to Previous Screen>"},
        {900, " MORVENTHALIAN  │ Done!  Press any key..."},
        {4, ""},
        {99, ""},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(" ■") + c.text;
        // The padding is worked out from the CP437 size, as "■", "│" and "↕" take several bytes in
        // UTF-8 but one column each.
        const std::string cp = cp437::FromUtf8(text);
        EXPECT_EQ(Line(c.code), text + std::string(80 - cp.size(), ' ')) << c.code;
        // A code without a text leaves just " ■", two columns, and has no bar. In the others 16
        // characters follow the mark in columns 3 to 18, which puts the bar in column 19.
        if (cp.size() > 2) {
            EXPECT_EQ(h.Text(25, 19, 1), kStatusBar) << c.code;
        }
        // Codes without a text are recorded too.
        EXPECT_EQ(h.p.LastStatusCode, c.code);
        EXPECT_EQ(h.Attr(25, 80), AttrOf(0, 3)) << c.code;
    }
}

TEST_F(StatusLineTest, TreeModeOnADescriptionOffersNoAdd) {
    h.p.View.Pointer = -4;
    EXPECT_EQ(Line(0), Pad(" ■Tree Mode       │ <F1-Help> <F3-Revise> <F8-Next Mode>", 80));
}

TEST_F(StatusLineTest, TextEndingInColumn80GetsNoPadding) {
    h.p.Screen.Locate(24, 1);
    h.p.Screen.Print("row 24 stays");
    // " ■" and the 33 characters before the name leave 45 columns for it.
    h.p.Export.ExportFileName = std::string(44, 'A') + "Z";
    // 2 + 33 + 45 columns make exactly 80; the closing Z shows that the last character is not cut
    // off.
    EXPECT_EQ(Line(-5), " ■Export...       │ Creating file: " + h.p.Export.ExportFileName);
    // Writing in the last column of the last row must not scroll the screen, which would move this
    // text up to row 23.
    EXPECT_EQ(h.Text(24, 1, 12), "row 24 stays");
}

TEST_F(StatusLineTest, CursorGoesBackWhereItWas) {
    h.p.Screen.Locate(12, 36);
    ShowStatus(h.p, 5);
    EXPECT_EQ(h.p.Screen.CursorRow(), 12);
    EXPECT_EQ(h.p.Screen.CursorCol(), 36);
}

TEST_F(StatusLineTest, DiskPromptBeepsWaitsAndRedrawsThePreviousLine) {
    h.p.FamilyFileName = "JONES.MRV";
    // This is the line that the disk prompt has to bring back.
    ShowStatus(h.p, -2);
    // With no key to read, the prompt stays on the line.
    EXPECT_THROW(ShowStatus(h.p, 71), ScriptEnded);
    EXPECT_EQ(h.Row(25), Pad(" ■CHECK DISK DRIVE│ Prepare the drive, press any key; or <Ctrl+C-Cancel>", 80));
    EXPECT_EQ(h.Attr(25, 3), AttrOf(16, 3));   // blinking black
    EXPECT_EQ(h.Attr(25, 19), AttrOf(0, 3));   // steady black
    ASSERT_EQ(h.con.Beeps().size(), 1u);
    EXPECT_EQ(h.con.Beeps()[0].hz, 880);
    EXPECT_NEAR(h.con.Beeps()[0].ms, 275, 10);

    // The first call was cut short by the exception, so the prompt is run again, this time with a
    // key to end it.
    h.Keys({"k"});
    ShowStatus(h.p, 71);
    EXPECT_EQ(h.p.KeyText, "k");
    EXPECT_EQ(h.Row(25), Pad(" ■Saving...       │ File: JONES.MRV", 80));
    // The prompt's own code 71 does not stay behind: a later prompt would otherwise have itself to
    // restore instead of the line before it.
    EXPECT_EQ(h.p.LastStatusCode, -2);
}

class NoticeTest : public ::testing::Test {
protected:
    NoticeTest() { SetColourScheme(h.p, true); }
    Harness h;
};

TEST_F(NoticeTest, PlacementsAndCorners) {
    // Row and column are those of the first text line inside the box, not of the frame's corner.
    const struct { int placement, row, col; } cases[] = {
        {0, 5, 51}, {3, 19, 5}, {4, 14, 39}, {5, 9, 47}, {6, 16, 19},
    };
    for (const auto& c : cases) {
        Harness h;
        SetColourScheme(h.p, true);
        h.p.NoticePlacement = static_cast<std::int16_t>(c.placement);
        h.p.Screen.Locate(3, 3);
        // Looked at while it waits for its key.
        EXPECT_THROW(ShowNotice(h.p, 105), ScriptEnded);
        // The frame follows from the text position: for placement 3, at row 19 and column 5, it
        // runs from row 18, column 2 to row 23, column 27.
        const int top = c.row - 1, left = c.col - 3, bottom = c.row + 4, right = c.col + 22;
        EXPECT_EQ(h.Text(top, left, 1), "╔") << c.placement;
        EXPECT_EQ(h.Text(top, right, 1), "╗") << c.placement;
        EXPECT_EQ(h.Text(bottom, left, 1), "╚") << c.placement;
        EXPECT_EQ(h.Text(bottom, right, 1), "╝") << c.placement;
        EXPECT_EQ(h.Text(c.row, c.col, 13), "  --> NOTICE!");
        EXPECT_EQ(h.Text(c.row + 1, c.col, 20), "This group is at its");
        EXPECT_EQ(h.Text(c.row + 2, c.col, 14), "maximum limit.");
        EXPECT_EQ(h.Text(c.row + 3, c.col + 1, 16), "Press any key...");
        EXPECT_EQ(h.Attr(c.row + 1, c.col), AttrOf(0, 7));
    }
    // Placement 0: the frame spans row 4, column 48 to row 9, column 73.
    Harness z;
    z.Keys({"k"});
    z.p.Screen.Locate(3, 3);
    ShowNotice(z.p, 1);
    // The cursor is back where it stood before the notice.
    EXPECT_EQ(z.p.Screen.CursorRow(), 3);
    EXPECT_EQ(z.p.Screen.CursorCol(), 3);
    EXPECT_EQ(z.Text(4, 48, 26), "╔════════════════════════╗");
    EXPECT_EQ(z.Text(9, 48, 26), "╚════════════════════════╝");
    EXPECT_EQ(z.Text(6, 48, 26), "║  Disk error or not     ║");
}

TEST_F(NoticeTest, QuestionsTakeOnlyYAsYes) {
    const struct { std::string key; bool yes; } cases[] = {
        {"y", true}, {"Y", true}, {KeyEnter, false}, {KeyEsc, false}, {"n", false}, {KeyF1, false},
    };
    for (int code : {101, 106, 203}) {
        for (const auto& c : cases) {
            h.Keys({c.key});
            ShowNotice(h.p, code);
            EXPECT_EQ(h.Text(8, 52, 19), "<Y=YES> <Others=NO>");
            // A small "y" also arrives as "Y", so callers need to compare with the capital alone;
            // whatever else is pressed counts as no.
            EXPECT_EQ(h.p.KeyText == "Y", c.yes) << code;
        }
    }
}

TEST_F(NoticeTest, DoneBoxAndCodesWithoutLines) {
    // One key for each of the three notices; they are drawn over one another on the same screen.
    h.Keys({"k", "k", "k"});
    ShowNotice(h.p, 302);
    EXPECT_EQ(h.Text(6, 51, 16), "This file is not");
    EXPECT_EQ(h.Text(7, 51, 18), "useable by program");
    ShowNotice(h.p, 500);
    // Code 500 leaves out the heading, so its row is blank.
    EXPECT_EQ(h.Text(5, 51, 22), std::string(22, ' '));
    EXPECT_EQ(h.Text(6, 51, 22), Pad("      [done]", 22));
    EXPECT_EQ(h.Text(7, 51, 22), std::string(22, ' '));
    EXPECT_EQ(h.Text(8, 52, 16), "Press any key...");
    ShowNotice(h.p, 7777);
    EXPECT_EQ(h.Text(5, 51, 13), "  --> NOTICE!");
    // With no text lines the key prompt moves up to the row right under the heading.
    EXPECT_EQ(h.Text(6, 52, 16), "Press any key...");
    // The notice before had its prompt in this row, so the blanks show that the whole box is
    // cleared before it is drawn.
    EXPECT_EQ(h.Text(8, 52, 16), std::string(16, ' '));
}

TEST(PopUpFrameTest, CoversItsRectangleWithABlankInside) {
    Harness h;
    SetColourScheme(h.p, false);
    // Five full rows of x make visible any cell the frame misses or touches beyond its rectangle.
    h.p.Screen.Print(std::string(80 * 5, 'x'));
    // The arguments are top row, left column, bottom row and right column, edges included: columns
    // 3 to 7 leave three blank columns inside.
    PopUpFrame(h.p, 2, 3, 4, 7);
    EXPECT_EQ(h.Text(1, 1, 9), "xxxxxxxxx");
    EXPECT_EQ(h.Text(2, 1, 9), "xx╔═══╗xx");
    EXPECT_EQ(h.Text(3, 1, 9), "xx║   ║xx");
    EXPECT_EQ(h.Text(4, 1, 9), "xx╚═══╝xx");
    EXPECT_EQ(h.Attr(3, 4), AttrOf(0, 7));
    EXPECT_EQ(h.p.Screen.Foreground(), 0);  // the frame colours stay set for the caller
    EXPECT_EQ(h.p.Screen.Background(), 7);
}

TEST(DiskErrorTrapTest, EachErrorNumber) {
    // An empty `key` means that the trap must not wait at all; `prompt` expects the beep of the
    // disk prompt and `notice` the box for a full disk.
    struct Case { int error; std::string key; TrapAnswer answer; int lastError; bool prompt, notice; };
    const Case cases[] = {
        {71, "k", TrapAnswer::Retry, 0, true, false},
        {71, KeyCtrlC, TrapAnswer::Resume, 71, true, false},
        {61, "k", TrapAnswer::Resume, 61, false, true},
        {53, "", TrapAnswer::Resume, 53, false, false},
        {76, "", TrapAnswer::Resume, 76, false, false},
    };
    for (const Case& c : cases) {
        Harness h;
        SetColourScheme(h.p, true);
        ShowStatus(h.p, 5);
        // Where no key is queued, a trap that waited would throw ScriptEnded and fail the test.
        if (!c.key.empty()) h.Keys({c.key});
        EXPECT_EQ(DiskErrorTrap(h.p, c.error), c.answer) << c.error;
        // A retry clears the error; when the program is to go on without the operation, the number
        // stays for the caller to look at.
        EXPECT_EQ(h.p.LastError, c.lastError) << c.error;
        EXPECT_EQ(h.con.Beeps().size(), c.prompt ? 1u : 0u) << c.error;
        EXPECT_EQ(h.Text(6, 51, 18) == "Disk full!  Cannot", c.notice) << c.error;
        EXPECT_EQ(h.Text(25, 3, 16), " MORVENTHALIAN  ") << c.error;  // the line is back
        // The queued key was really read by the prompt or the notice.
        EXPECT_TRUE(h.con.ScriptEmpty());
    }
}

TEST(FamilyRecordTest, EntriesArePaddedOrCutTo23) {
    Harness h;
    // 30 characters go in and the first 23, up to "w", are kept.
    StoreEntry(h.p, 5, "Abcdefghijklmnopqrstuvwxyz1234");
    EXPECT_EQ(Entry(h.p, 5), "Abcdefghijklmnopqrstuvw");
    // Entry numbers may be negative; a short text is filled up to 23 with blanks, which TrimRight
    // takes off again.
    StoreEntry(h.p, -5, "Aunty");
    EXPECT_EQ(Entry(h.p, -5), "Aunty" + std::string(18, ' '));
    EXPECT_EQ(TrimRight(Entry(h.p, -5)), "Aunty");
    // An entry that was never stored reads as blanks, not as an empty string.
    EXPECT_EQ(Entry(h.p, 311), std::string(23, ' '));
}

TEST(FamilyRecordTest, ViewStateTravelsInColumn47) {
    Harness h;
    // The values go in by the order of the fields: the third is MemoIndex, the ninth Mode and the
    // tenth TopicScroll, which land in rows 3, 12 and 14.
    h.p.View = ViewState{12, 50, 70, 12, 50, 63, 52, 75, 2, 4};
    StoreViewState(h.p);
    const struct { int row, value; } cells[] = {{1, 12}, {2, 50}, {3, 70}, {4, 12}, {5, 50}, {6, 63}, {7, 52}, {8, 75}, {12, 2}, {14, 4}};
    for (const auto& c : cells) EXPECT_EQ(h.p.Family.MatchGrid(c.row, 47), c.value) << c.row;
    for (int row : {0, 9, 10, 11, 13, 15, 46, 47}) EXPECT_EQ(h.p.Family.MatchGrid(row, 47), 0) << row;
    // Emptied first, so that the values checked below can come from the grid alone.
    h.p.View = ViewState{};
    LoadViewState(h.p);
    EXPECT_EQ(h.p.View.MemoIndex, 70);
    EXPECT_EQ(h.p.View.Mode, 2);
    EXPECT_EQ(h.p.View.TopicScroll, 4);
}

TEST(FamilyRecordTest, TopicListIsARing) {
    Harness h;
    h.p.View.LastTopic = 65;
    h.p.View.TopicScroll = 3;
    // Topics 61 to 65 make a ring of five. Row 63 is two below the top, and 2 + 3 scrolled = 5
    // wraps to 0, giving topic 61; row 61 gives 0 + 3, topic 64.
    EXPECT_EQ(TopicAtRow(h.p, 63), 61);
    EXPECT_EQ(TopicAtRow(h.p, 61), 64);
    h.p.View.TopicScroll = 0;
    EXPECT_EQ(TopicAtRow(h.p, 61), 61);
    h.p.View.TopicScroll = 4;  // n - 1 with n = 5 topics
    EXPECT_EQ(TopicAtRow(h.p, 61), 65);
}

class TrapThroughFilesTest : public ::testing::Test {
protected:
    TrapThroughFilesTest() {
        // The trap's answer goes back to the file layer, which tries the operation again on Retry
        // and gives up on Resume.
        h.files.SetTrap([this](int e) { return DiskErrorTrap(h.p, e); });
        SetColourScheme(h.p, true);
        ShowStatus(h.p, -3);
    }
    // The drive is not ready for the first `failures` opens.
    void DriveNotReady(int failures) {
        // The hook returns an errno value to make an operation fail, or 0 to let it through. Other
        // operations are not counted, but a retried open is, so `failures` is also the number of
        // prompts before the drive works. ENOMEDIUM reaches the trap as error 71.
        h.files.SetFaultHook([this, failures](FileOp op, const std::string&) {
            return op == FileOp::Open && opens++ < failures ? ENOMEDIUM : 0;
        });
    }
    Harness h;
    int opens = 0;
};

TEST_F(TrapThroughFilesTest, DriveNotReadyIsRetriedAfterAKey) {
    DriveNotReady(2);
    // One key for each failed open; the third open succeeds.
    h.Keys({"k", " "});
    const int handle = h.files.CreateEmpty("JONES.MRV");
    EXPECT_NE(handle, 0);
    EXPECT_EQ(h.p.LastError, 0);
    EXPECT_EQ(h.con.Beeps().size(), 2u);
    EXPECT_EQ(h.Text(25, 3, 16), "Reading...      ");
}

TEST_F(TrapThroughFilesTest, CtrlCAtTheDiskPromptGivesUp) {
    // More failures than the script has keys, so Ctrl+C is the way out: the first key retries, the
    // second gives up, which makes two beeps.
    DriveNotReady(1000);
    h.Keys({"k", KeyCtrlC});
    // A handle of 0 means that the file was not opened.
    EXPECT_EQ(h.files.CreateEmpty("JONES.MRV"), 0);
    EXPECT_EQ(h.p.LastError, 71);
    EXPECT_EQ(h.con.Beeps().size(), 2u);
}

TEST_F(TrapThroughFilesTest, FullDiskShowsItsNotice) {
    // Created before the hook is set, so that the fault strikes the write and not the making of
    // the file.
    const int handle = h.files.CreateEmpty("JONES.MRV");
    h.files.SetFaultHook([](FileOp op, const std::string&) { return op == FileOp::Write ? ENOSPC : 0; });
    // There is one key for one notice; a second notice, for instance on closing, would find no key
    // and fail the test.
    h.Keys({"k"});
    h.files.WriteBlock(handle, 1, "some bytes");
    h.files.Close(handle);
    // ENOSPC arrives as error 61, and the number is still there after the file has been closed.
    EXPECT_EQ(h.p.LastError, 61);
    EXPECT_EQ(h.Text(6, 51, 18), "Disk full!  Cannot");
    EXPECT_EQ(h.Text(7, 51, 18), "copy to disk file.");
}
