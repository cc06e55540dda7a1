#include "workspace/DeleteEntry.h"

#include "shell/Program.h"
#include "workspace/DrawTopicList.h"
#include "workspace/DrawTreeFrame.h"
#include "workspace/RedrawWorkspace.h"
#include "workspace/ShiftEntries.h"
#include "workspace/TopicAtRow.h"
#include "workspace/WorkspaceNotice.h"

namespace {

// Adding asks with ExitDeleteUnasked for its empty entry to go without a question.
bool Confirmed(Program& p) {
    if (p.EditExitKey == Program::ExitDeleteUnasked) {
        p.EditExitKey = 0;
        return true;
    }
    WorkspaceNotice(p, 101);
    return p.KeyText == "Y";
}

void DeletePerson(Program& p, int slot) {
    ViewState& v = p.View;
    if (slot == v.MemoIndex) {
        WorkspaceNotice(p, 104);
        return;
    }
    if (!Confirmed(p)) return;
    const int last = GroupLastSlots[GroupOf(slot)];
    ClosePlace(p, EntryRun::Persons, slot, last);
    // An index on a later person of the group follows that person.
    if (slot < v.MatchUpIndex && v.MatchUpIndex <= last) --v.MatchUpIndex;
    if (slot < v.MemoIndex && v.MemoIndex <= last) --v.MemoIndex;
    // So does the person of the current memo, which the export's current memo is taken from
    // outside Memo Mode too; when that person goes there is no current memo.
    if (p.MemoPerson == slot) p.MemoPerson = 0;
    else if (slot < p.MemoPerson && p.MemoPerson <= last) --p.MemoPerson;
    p.Screen.Color(p.Colours.TextFg, 0);
    ClearPersonCells(p, slot, last);
    // Clearing a head's field took the tree's line beside it away too, so the frame is drawn
    // again whenever a head goes, not only when its group is left empty; the names follow.
    if (IsGroupHead(slot)) DrawTreeFrame(p);
    else if (!InUse(p, slot)) --v.Pointer;  // the last of the group went: up to the one before
    RedrawWorkspace(p);
}

void DeleteCategory(Program& p, int category) {
    ViewState& v = p.View;
    if (v.LastCategory == 48) {
        WorkspaceNotice(p, 102);
        return;
    }
    if (!Confirmed(p)) return;
    if (category < v.MatchUpIndex) --v.MatchUpIndex;
    ClosePlace(p, EntryRun::Categories, category, v.LastCategory);
    --v.LastCategory;
    if (v.Pointer > v.LastCategory) v.Pointer = v.LastCategory;
    RedrawWorkspace(p);  // which also blanks the row of the category gone out of use
}

void DeleteTopic(Program& p, int row) {
    ViewState& v = p.View;
    if (v.LastTopic == 61) {
        WorkspaceNotice(p, 102);
        return;
    }
    const int topic = TopicAtRow(p);
    if (topic == v.MemoIndex) {
        WorkspaceNotice(p, 104);
        return;
    }
    if (!Confirmed(p)) return;
    if (topic < v.MemoIndex) --v.MemoIndex;
    ClosePlace(p, EntryRun::Topics, topic, v.LastTopic);
    // The row showed a topic reached by wrapping past the last one: the list keeps its place.
    if (v.TopicScroll + row > v.LastTopic) --v.TopicScroll;
    // Fewer than nine topics and the pointer on the last of them: that row goes.
    if (row == v.LastTopic) --v.Pointer;
    --v.LastTopic;
    DrawTopicList(p);
}

}  // namespace

void DeleteEntry(Program& p) {
    const int pointer = p.View.Pointer;
    if (pointer < 0) return;
    if (pointer == p.View.MatchUpIndex) {
        WorkspaceNotice(p, 103);
        return;
    }
    if (IsPerson(pointer)) DeletePerson(p, pointer);
    else if (IsCategory(pointer)) DeleteCategory(p, pointer);
    else if (IsTopicRow(pointer)) DeleteTopic(p, pointer);
}
