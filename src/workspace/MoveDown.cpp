#include "workspace/MoveDown.h"

#include "shell/Program.h"
#include "workspace/DrawTopicList.h"
#include "workspace/EntryCell.h"

void MoveDown(Program& p) {
    p.Screen.ShowCursor(false);
    EntryCell(p, p.View.Pointer, CellAction::Blank);
    ViewState& v = p.View;
    const int ptr = v.Pointer;
    if (ptr == 47) {
        v.Pointer = 1;
    } else if (IsPerson(ptr)) {
        // The slot below a group's last slot is the next group's head, so one rule serves both.
        v.Pointer = InUse(p, ptr + 1) ? ptr + 1 : GroupHeads[(GroupOf(ptr) + 1) % 7];
    } else if (IsCategory(ptr)) {
        v.Pointer = ptr == v.LastCategory ? 48 : ptr + 1;
    } else if (IsTopicRow(ptr)) {
        if (ptr < LastTopicRow && ptr < v.LastTopic) {
            v.Pointer = ptr + 1;
        } else {
            ++v.TopicScroll;
            DrawTopicList(p);
        }
    }
}
