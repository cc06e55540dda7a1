/*
 * Erases the pointer glyph and moves Pointer one column right, leaving the new glyph to the
 * caller.
 */
#include "workspace/MoveRight.h"

#include "shell/Program.h"
#include "workspace/EntryCell.h"

void MoveRight(Program& p) {
    p.Screen.ShowCursor(false);
    EntryCell(p, p.View.Pointer, CellAction::Blank);
    std::int16_t& ptr = p.View.Pointer;
    const int last = p.View.LastCategory;
    if (ptr == 1) ptr = 10;
    else if (ptr >= 2 && ptr <= 9) ptr = 19;
    else if (ptr == 10) ptr = 28;
    else if (ptr >= 11 && ptr <= 18) ptr = 33;
    else if (ptr == 19) ptr = 38;
    else if (ptr >= 20 && ptr <= 27) ptr = 43;
    else if (ptr >= 48 && ptr <= 56) {
        // With LastCategory 58, 49 goes to 58 and 50 also stops at 58; with 56 the pointer stays.
        if (ptr + 9 <= last) ptr = static_cast<std::int16_t>(ptr + 9);
        else if (last > 56) ptr = static_cast<std::int16_t>(last);
    }
}
