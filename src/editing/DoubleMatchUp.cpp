/*
 * Searches the match-up grid for entries that meet two conditions at once. DoubleMatchUp prepares
 * the screen, lets Choose set YES or NO for each of the two entries, then walks the entries of the
 * other kind and prints those that fit. The choices and the cursor's line live in p.Double, so
 * they outlast the call; ESC ends without a search but keeps changes made up to then.
 */
#include "editing/DoubleMatchUp.h"

#include <string>

#include "shell/Keys.h"
#include "shell/Program.h"
#include "shell/ShowStatus.h"
#include "workspace/EntryCell.h"
#include "workspace/HideMarks.h"

namespace {

// "*YES* text" or "*NO* text ": the same length either way, so a flip leaves nothing behind.
std::string ChoiceLine(const Program& p, int entry, bool no) {
    const std::string text(TrimRight(Entry(p, entry)));
    return no ? "*NO* " + text + " " : "*YES* " + text;
}

// The flags hold 0 or -1; another nonzero value counts as set and goes to 0.
void Invert(std::int16_t& flag) { flag = flag != 0 ? 0 : -1; }

// Shows the two choices and reads keys until ENTER (true) or ESC (false).
bool Choose(Program& p, int first, int second) {
    TextScreen& s = p.Screen;
    // Each pass redraws both lines from p.Double, so the key handling only has to change flags. A
    // key not handled below just causes a redraw.
    for (;;) {
        s.ShowCursor(false);
        s.Locate(21, 1);
        s.Color(p.Colours.IndexFg, p.Colours.IndexBg);
        s.Print(ChoiceLine(p, first, p.Double.DoubleFirstNo != 0));
        s.NewLine();
        s.Color(p.Colours.TextFg, 0);
        s.Print("  and" + std::string(23, ' '));
        s.NewLine();
        s.Color(p.Colours.IndexFg, p.Colours.IndexBg);
        s.Print(ChoiceLine(p, second, p.Double.DoubleSecondNo != 0));
        s.NewLine();
        // The choices stand on rows 21 and 23 with "and" between them. With only two places for
        // the cursor, up and down both simply switch to the other.
        s.Locate(p.Double.DoubleOnSecond != 0 ? 23 : 21, 2);
        s.CursorShape(6, 7);
        s.ShowCursor(true);
        const std::string key = WaitKey(p);
        if (key == KeyUp || key == KeyDown) Invert(p.Double.DoubleOnSecond);
        else if (key == KeySpace) Invert(p.Double.DoubleOnSecond != 0 ? p.Double.DoubleSecondNo : p.Double.DoubleFirstNo);
        else if (key == KeyEsc) return false;
        else if (key == KeyEnter) return true;
    }
}

// A mark meets a choice when it is set for YES and clear for NO.
bool Meets(std::int16_t mark, std::int16_t no) { return (mark != 0) == (no == 0); }

}  // namespace

void DoubleMatchUp(Program& p) {
    TextScreen& s = p.Screen;
    const int first = p.View.MatchUpIndex, second = p.View.Pointer;
    HideMarks(p);
    ShowStatus(p, 3);
    EntryCell(p, first, CellAction::Pointer);
    s.Color(p.Colours.TextFg, 0);
    s.Print(TrimRight(Entry(p, first)));
    s.ShowCursor(false);
    s.Locate(21, 1);
    s.Print(std::string(23, ' '));
    s.NewLine();
    if (!Choose(p, first, second)) return;

    const FamilyRecord& f = p.Family;
    s.Color(p.Colours.MarkFg, p.Colours.MarkBg);
    bool found = false;
    // With YES for the first and NO for the second (flags 0 and -1), marks of -1 and 0 pass, while
    // -1 and -1 fail on the second.
    const auto show = [&](int candidate, std::int16_t a, std::int16_t b) {
        if (!Meets(a, p.Double.DoubleFirstNo) || !Meets(b, p.Double.DoubleSecondNo)) return;
        EntryCell(p, candidate, CellAction::Step);
        s.Print(TrimRight(Entry(p, candidate)));
        found = true;
    };
    // The grid takes the person first and the category second. Only `first` is tested, so `second`
    // must be of the same kind, or it would index the wrong side of the grid.
    if (IsPerson(first)) {
        for (int category = FirstCategory; category <= p.View.LastCategory; ++category)
            show(category, f.MatchGrid(first, category), f.MatchGrid(second, category));
    } else {
        // Empty slots are no persons and never count.
        for (int person = FirstPerson; person <= LastPerson; ++person)
            if (InUse(p, person)) show(person, f.MatchGrid(person, first), f.MatchGrid(person, second));
    }
    // The status tells a search with matches from one without; waiting for a key leaves the result
    // readable before the caller goes on.
    ShowStatus(p, found ? 12 : 13);
    WaitKey(p);
}
