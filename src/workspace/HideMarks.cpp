#include "workspace/HideMarks.h"

#include "shell/Program.h"
#include "workspace/Entries.h"
#include "workspace/EntryCell.h"

void HideMarks(Program& p) {
    const int index = p.View.MatchUpIndex;
    p.Screen.Color(p.Colours.TextFg, 0);
    if (IsCategory(index)) {
        for (int person = 1; person <= 47; ++person) {
            if (p.Family.MatchGrid(person, index) == 0) continue;
            EntryCell(p, person, CellAction::Blank);
            p.Screen.Print(TrimRight(Entry(p, person)));
        }
    } else if (IsPerson(index)) {
        for (int category = 48; category <= p.View.LastCategory; ++category) {
            if (p.Family.MatchGrid(index, category) == 0) continue;
            EntryCell(p, category, CellAction::Step);
            p.Screen.Print(TrimRight(Entry(p, category)));
        }
    }
}
