#include "workspace/EntryCell.h"

#include <cassert>

#include "platform/Cp437.h"
#include "shell/Program.h"

bool PointerCell(int index, int& row, int& col) {
    struct Run { int first, last, row, col; };
    // Each run of entries sits in consecutive rows of one column, from the row given.
    static constexpr Run kRuns[] = {
        {1, 1, 11, 1},   {2, 9, 12, 2},    // the subject and brothers and sisters
        {10, 10, 6, 29}, {11, 18, 7, 30},  // the first parent
        {19, 19, 16, 29}, {20, 27, 17, 30},  // the second parent
        {28, 28, 2, 57}, {29, 32, 3, 58},  // the grandparents, top to bottom
        {33, 33, 8, 57}, {34, 37, 9, 58},
        {38, 38, 14, 57}, {39, 42, 15, 58},
        {43, 43, 20, 57}, {44, 47, 21, 58},
        {48, 56, 1, 2},  {57, 60, 1, 28},  // the two category columns
        {61, 69, 1, 2},                    // the topic list rows
    };
    if (index < 0) {
        row = 2, col = 1;
        return true;
    }
    for (const Run& r : kRuns) {
        if (index >= r.first && index <= r.last) {
            row = r.row + (index - r.first), col = r.col;
            return true;
        }
    }
    return false;
}

void EntryCell(Program& p, int index, CellAction action) {
    int row = 0, col = 0;
    const bool known = PointerCell(index, row, col);
    assert(known);
    if (!known) return;
    TextScreen& s = p.Screen;
    s.Locate(row, col);
    switch (action) {
        case CellAction::Pointer:
            s.Color(p.Colours.PointerFg, 0);
            s.Print("►"_cp);
            break;
        case CellAction::EditMarker:
            s.Color(p.Colours.PointerFg, 0);
            s.Print("▌"_cp);
            break;
        case CellAction::Blank:
            s.Print(' ');
            break;
        case CellAction::Step:
            s.Locate(row, col + 1);
            break;
    }
}
