/*
 * Erases the pointer glyph and moves Pointer one column left; drawing the glyph at its new place
 * is left to the caller.
 */
#include "workspace/MoveLeft.h"

#include "shell/Program.h"
#include "workspace/EntryCell.h"

void MoveLeft(Program& p) {
    p.Screen.ShowCursor(false);
    EntryCell(p, p.View.Pointer, CellAction::Blank);
    std::int16_t& ptr = p.View.Pointer;
    if (ptr >= 10 && ptr <= 27) ptr = 1;
    else if (ptr >= 28 && ptr <= 37) ptr = 10;
    else if (ptr >= 38 && ptr <= 47) ptr = 19;
    else if (ptr >= 57 && ptr <= 60) ptr = static_cast<std::int16_t>(ptr - 9);
}
