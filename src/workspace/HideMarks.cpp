#include "workspace/HideMarks.h"

#include "workspace/EntryCell.h"
#include "workspace/MarkedEntries.h"

void HideMarks(Program& p) {
    p.Screen.Color(p.Colours.TextFg, 0);
    // A person's cell is blanked too: it may hold the pointer glyph, which the caller redraws.
    ForEachMarkedEntry(p, [&p](int entry) {
        EntryCell(p, entry, IsPerson(entry) ? CellAction::Blank : CellAction::Step);
        p.Screen.Print(TrimRight(Entry(p, entry)));
    });
}
