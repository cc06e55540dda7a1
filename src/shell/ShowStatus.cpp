/*
 * Draws the status line in row 25 and puts the cursor back where it was. StatusText turns a code
 * into text, reading the file names and the pointer from the program state at that moment, so
 * these must be set before the call. The code drawn is remembered in LastStatusCode, which lets
 * the disk prompt bring the earlier line back. The status colours stay set and the cursor stays
 * hidden afterwards.
 */
#include "shell/ShowStatus.h"

#include "platform/Cp437.h"
#include "shell/Keys.h"
#include "shell/Program.h"

namespace {

// The part before the bar is 16 characters wide in each mode text, so the bar keeps its column:
// "Enter Text " has 11, and the 5 spaces here make up the rest.
constexpr auto kKeysEdit = "     │ <ESC-Cancel> <INSERT-Insert/Overwrite> <ENTER-Done>"_cp;
constexpr auto kModeKeys = "│ <F1-Help> <F2-Add New> <F3-Revise> <F8-Next Mode>"_cp;

// The disk prompt: "CHECK DISK DRIVE" blinks, the rest is steady black.
void DrawDiskPrompt(Program& p) {
    // The duration is five clock ticks turned into milliseconds.
    p.Con.Beep(880, static_cast<int>(5 * 1000 / Clock::TicksPerSecond));
    p.Screen.Color(16, p.Colours.StatusBg);
    p.Screen.Print("CHECK DISK DRIVE"_cp);
    p.Screen.Color(0, p.Colours.StatusBg);
    p.Screen.Print("│ Prepare the drive, press any key; or <Ctrl+C-Cancel>"_cp);
}

}  // namespace

// Code 71 has no text here, since ShowStatus draws that prompt itself.
std::string StatusText(const Program& p, int code) {
    switch (code) {
        case -6: return "Disk Access...  │ One moment please."_cp;
        case -5: return "Export...       │ Creating file: "_cp + p.Export.ExportFileName;
        case -4: return "Export...       │ Sending data to printer.  Press ESC to cancel."_cp;
        case -3: return "Reading...      │ File: "_cp + p.FamilyFileName;
        case -2: return "Saving...       │ File: "_cp + p.FamilyFileName;
        case 0:
            // With Pointer at 0 or below, the F2 key is left out of the line.
            return p.View.Pointer > 0 ? "Tree Mode       "_cp + kModeKeys
                                      : "Tree Mode       │ <F1-Help> <F3-Revise> <F8-Next Mode>"_cp;
        case 1: return "Memo Mode       "_cp + kModeKeys;
        case 2: return "Match-Up Mode   "_cp + kModeKeys;
        case 3: return "Double Match-Up │<ESC-Leave This Menu> <SPACE-Toggle> <↕-Move> <ENTER-Show>"_cp;
        case 12: return "Double Match-Up │ Double match-ups for this combination.  Press any key..."_cp;
        case 13: return "Double Match-Up │ NO double match-ups for this combination.  Press any key..."_cp;
        case 5: return " MORVENTHALIAN  │ Select an option and press the key..."_cp;
        case 6: return "File Menu       │ Select an option and press the key..."_cp;
        case 7: return "Memo            │ <ESC-Leave This Menu> <F3-Edit Memo> <F4-Delete Memo>"_cp;
        case 8: return "Memo  --  EDIT  │ <F1-Help> <Ctrl+END-Done> <Ctrl+C-Cancel>"_cp;
        case 11: return "Export          │ <ESC-Leave This Menu> <↕-Move> <SPACE-Select> <ENTER-Send>"_cp;
        case 17: return "Enter Text "_cp + kKeysEdit;
        case 18: return "Revise Text"_cp + kKeysEdit;
        case 22: return "Status          │ Press any key to continue..."_cp;
        case 600: return "Help Menu       │ <ESC-Leave This Menu> <↕-Move> <ENTER-Get Info>"_cp;
        case 601: return "Help Menu       │ <ESC/ENTER-Return to Previous Screen>"_cp;
        case 900: return " MORVENTHALIAN  │ Done!  Press any key..."_cp;
        default: return "";
    }
}

void ShowStatus(Program& p, int code) {
    TextScreen& s = p.Screen;
    const int row = s.CursorRow(), col = s.CursorCol();
    // Code 71 takes two passes: with 5 as the last code, the first draws the prompt and waits, the
    // second draws 5 again.
    for (;;) {
        s.Color(0, p.Colours.StatusBg);
        s.Locate(25, 1);
        s.ShowCursor(false);
        s.Print(" ■"_cp);
        if (code == 71) DrawDiskPrompt(p);
        else s.Print(StatusText(p, code));
        // Pads to column 80: a cursor at column 61 gets 20 spaces. Column 1 counts as a row
        // already full, where padding would add 80 more.
        if (s.CursorCol() != 1) s.Print(std::string(static_cast<std::size_t>(81 - s.CursorCol()), ' '));
        if (code != 71) break;
        // The key is kept as typed, not in capitals as the notices do.
        p.KeyText = WaitKey(p);
        code = p.LastStatusCode;
    }
    // Never 71 here, so a later disk prompt has a real line to return to.
    p.LastStatusCode = static_cast<std::int16_t>(code);
    s.Locate(row, col);
}
