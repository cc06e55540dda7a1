/*
 * Flips one person-category cell of the match-up grid in place, then redraws the pointer's entry
 * to suit.
 */
#include "workspace/ToggleMark.h"

#include "shell/Program.h"
#include "workspace/EntryCell.h"

void ToggleMark(Program& p) {
    const int ptr = p.View.Pointer, index = p.View.MatchUpIndex;
    p.Screen.Color(p.Colours.TextFg, 0);
    std::int16_t* mark = nullptr;
    // The grid takes the person first and the category second, whichever of them the pointer is
    // on.
    if (IsCategory(ptr) && IsPerson(index)) mark = &p.Family.MatchGrid(index, ptr);
    else if (IsPerson(ptr) && IsCategory(index)) mark = &p.Family.MatchGrid(ptr, index);
    if (mark == nullptr) return;
    *mark = static_cast<std::int16_t>(~*mark);  // 0 and -1 swap
    if (*mark != 0) p.Screen.Color(p.Colours.MarkFg, p.Colours.MarkBg);
    EntryCell(p, ptr, CellAction::Step);
    p.Screen.Print(TrimRight(Entry(p, ptr)));
}
