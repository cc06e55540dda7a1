/*
 * Paints over the screen without clearing it: first the two corner areas are blanked, then the
 * names are printed, then the mode's own list and highlights, and last the status line. The tree's
 * lines and the pointer glyph are not drawn here, so a caller that wiped them draws them itself.
 */
#include "workspace/RedrawWorkspace.h"

#include <string>

#include "platform/Cp437.h"
#include "shell/Program.h"
#include "shell/ShowStatus.h"
#include "workspace/DrawTopicList.h"
#include "workspace/EntryCell.h"
#include "workspace/ShowMarks.h"

namespace {

const std::string kBlank25(25, ' ');

// The category list in two columns: "▒", a blank and the whole text, the "▒" in the column
// before each pointer cell. The row after the last category is blanked, so that a category
// just deleted leaves nothing behind.
void DrawCategoryList(Program& p) {
    TextScreen& s = p.Screen;
    const int last = p.View.LastCategory;
    for (int category = FirstCategory; category <= last; ++category) {
        EntryCell(p, category, CellAction::Blank);
        // EntryCell leaves the cursor one past the pointer cell: for 48 that is column 3, so two
        // back is column 1.
        s.Locate(s.CursorRow(), s.CursorCol() - 2);
        s.Print("▒ "_cp + Entry(p, category));
    }
    // After 60 there is no row to blank; 61 would give the cell of category 48 and wipe its row.
    if (last < 60) {
        EntryCell(p, last + 1, CellAction::Blank);
        s.Locate(s.CursorRow(), s.CursorCol() - 2);
        s.Print(kBlank25);
    }
}

}  // namespace

void RedrawWorkspace(Program& p) {
    TextScreen& s = p.Screen;
    ViewState& v = p.View;
    p.NoticePlacement = 3;

    s.Color(p.Colours.TextFg, 0);
    s.ShowCursor(false);
    for (int i = 0; i < 5; ++i) {
        s.Locate(20 + i, 1);
        s.Print(std::string(29, ' '));
        s.Locate(1 + i, 27);
        s.Print(kBlank25);
    }

    // Names are printed trimmed so that the hyphens after a head's name survive. A longer name
    // drawn before is therefore not erased here; ClearPersonCells does that beforehand.
    for (int person = FirstPerson; person <= LastPerson; ++person) {
        EntryCell(p, person, CellAction::Step);
        s.Print(TrimRight(Entry(p, person)));
    }

    RememberPointer(v);

    switch (v.Mode) {
        case 0:
            s.Locate(1, 1);
            for (int row = 1; row <= 9; ++row) {
                s.Print(kBlank25);
                s.NewLine();
            }
            break;
        case 1:
            DrawTopicList(p);
            break;
        case 2:
            s.Locate(1, 1);
            s.ShowCursor(false);
            s.Color(p.Colours.TextFg, 0);
            DrawCategoryList(p);
            // The list has just drawn the index in ordinary colours, so its highlight must come
            // after it.
            EntryCell(p, v.MatchUpIndex, CellAction::Blank);
            s.Color(p.Colours.IndexFg, p.Colours.IndexBg);
            s.Print(TrimRight(Entry(p, v.MatchUpIndex)));
            s.Color(p.Colours.TextFg, 0);
            s.Locate(21, 1);
            s.Print("[Match-Ups]");
            s.Locate(22, 1);
            s.Print("  " + Entry(p, v.MatchUpIndex));
            ShowMarks(p);
            break;
    }
    ShowStatus(p, v.Mode);
}
