/*
 * Sets the mark colours once, then prints each entry's trimmed text where EntryCell puts the
 * cursor.
 */
#include "workspace/ShowMarks.h"

#include "workspace/EntryCell.h"
#include "workspace/MarkedEntries.h"

void ShowMarks(Program& p) {
    p.Screen.Color(p.Colours.MarkFg, p.Colours.MarkBg);
    ForEachMarkedEntry(p, [&p](int entry) {
        EntryCell(p, entry, CellAction::Step);
        p.Screen.Print(TrimRight(Entry(p, entry)));
    });
}
