#include "workspace/AddEntry.h"

#include "shell/Program.h"
#include "shell/ShowStatus.h"
#include "workspace/DeleteEntry.h"
#include "workspace/DrawTopicList.h"
#include "workspace/EditEntry.h"
#include "workspace/EntryCell.h"
#include "workspace/RedrawWorkspace.h"
#include "workspace/ShiftEntries.h"
#include "workspace/TopicAtRow.h"
#include "workspace/WorkspaceNotice.h"

namespace {

bool OpenPerson(Program& p, int slot) {
    ViewState& v = p.View;
    const int last = GroupLastSlots[GroupOf(slot)];
    if (slot == last) {
        WorkspaceNotice(p, 105);
        ShowStatus(p, v.Mode);
        return false;
    }
    if (InUse(p, last)) {
        WorkspaceNotice(p, 105);
        return false;
    }
    // An index on a person below the new one follows that person.
    if (slot < v.MatchUpIndex && v.MatchUpIndex <= last) ++v.MatchUpIndex;
    if (slot < v.MemoIndex && v.MemoIndex <= last) ++v.MemoIndex;
    if (slot < p.MemoPerson && p.MemoPerson <= last) ++p.MemoPerson;  // the current memo's too
    EntryCell(p, slot, CellAction::Blank);
    const int added = slot + 1;
    v.Pointer = static_cast<std::int16_t>(added);
    OpenPlace(p, EntryRun::Persons, added, last);
    ClearPersonCells(p, added, last);
    if (v.Mode == 2) {
        RedrawWorkspace(p);
    } else {
        for (int person = FirstPerson; person <= LastPerson; ++person) {
            EntryCell(p, person, CellAction::Step);
            p.Screen.Print(TrimRight(Entry(p, person)));
        }
    }
    return true;
}

bool OpenCategory(Program& p, int category) {
    ViewState& v = p.View;
    if (v.LastCategory == 60) {
        WorkspaceNotice(p, 105);
        return false;
    }
    // A match-up index on a category below the new one moves down with it.
    if (IsCategory(v.MatchUpIndex) && v.MatchUpIndex > category) ++v.MatchUpIndex;
    OpenPlace(p, EntryRun::Categories, category + 1, v.LastCategory + 1);
    ++v.LastCategory;
    v.Pointer = static_cast<std::int16_t>(category + 1);
    RedrawWorkspace(p);
    return true;
}

bool OpenTopic(Program& p, int row) {
    ViewState& v = p.View;
    if (v.LastTopic == 310) {
        WorkspaceNotice(p, 105);
        return false;
    }
    const int topic = TopicAtRow(p);
    OpenPlace(p, EntryRun::Topics, topic + 1, v.LastTopic + 1);
    ++v.LastTopic;
    if (v.MemoIndex > topic) ++v.MemoIndex;
    // The new topic comes under the pointer: on the next row, or the list scrolls by one on the
    // last row. Where the ring had wrapped at the pointer's row, one more step keeps it there.
    if (row < 69) ++v.Pointer;
    else ++v.TopicScroll;
    if (v.Pointer + v.TopicScroll > v.LastTopic) ++v.TopicScroll;
    DrawTopicList(p);
    return true;
}

// The new entry is typed in place; left empty, it goes again without a question.
void TypeNewEntry(Program& p) {
    ViewState& v = p.View;
    ShowStatus(p, 17);
    EntryCell(p, v.Pointer, CellAction::EditMarker);
    p.Screen.Color(p.Colours.TextFg, 0);
    p.InsertMode = 0;
    p.EditExitKey = 0;
    const int entry = IsTopicRow(v.Pointer) ? TopicAtRow(p) : v.Pointer;
    StoreEntry(p, entry, EditEntry(p, entry));
    if (!InUse(p, entry)) {
        p.EditExitKey = Program::ExitDeleteUnasked;
        DeleteEntry(p);
    }
    ShowStatus(p, v.Mode);
}

}  // namespace

void AddEntry(Program& p) {
    p.Screen.Color(p.Colours.TextFg, 0);
    const int pointer = p.View.Pointer;
    bool opened = false;
    if (IsPerson(pointer)) opened = OpenPerson(p, pointer);
    else if (IsCategory(pointer)) opened = OpenCategory(p, pointer);
    else if (IsTopicRow(pointer)) opened = OpenTopic(p, pointer);
    if (opened) TypeNewEntry(p);
}
