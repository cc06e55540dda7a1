/*
 * Moves only the pointer index and blanks the glyph's old cell; the glyph is drawn at the new
 * place when the main loop next asks for a key.
 */
#include "workspace/MoveUp.h"

#include "shell/Program.h"
#include "workspace/DrawTopicList.h"
#include "workspace/EntryCell.h"

void MoveUp(Program& p) {
    p.Screen.ShowCursor(false);
    EntryCell(p, p.View.Pointer, CellAction::Blank);
    ViewState& v = p.View;
    const int ptr = v.Pointer;
    if (v.Mode != 2 && ptr >= 48) {
        if (ptr > 61) {
            v.Pointer = ptr - 1;
        } else {
            // From row 61 this may reach -1, which DrawTopicList wraps to the last topic.
            --v.TopicScroll;
            DrawTopicList(p);
        }
    } else if (IsPerson(ptr) && IsGroupHead(ptr)) {
        // Adding 6 steps back one group without going negative: group 0 gives 6.
        const int g = (GroupOf(ptr) + 6) % 7;
        int slot = GroupHeads[g];
        while (slot < GroupLastSlots[g] && InUse(p, slot + 1)) ++slot;
        v.Pointer = slot;
    } else if (ptr == 48) {
        v.Pointer = v.LastCategory;
    } else {
        v.Pointer = ptr - 1;
    }
}
