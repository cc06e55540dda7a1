#include "workspace/ReviseEntry.h"

#include "shell/Keys.h"
#include "shell/Program.h"
#include "shell/ShowStatus.h"
#include "workspace/EditEntry.h"
#include "workspace/EntryCell.h"
#include "workspace/RedrawWorkspace.h"
#include "workspace/TopicAtRow.h"

void ReviseEntry(Program& p) {
    ViewState& v = p.View;
    // A topic-list row stands for the topic it shows; a negative pointer is a description.
    const int target = IsTopicRow(v.Pointer) ? TopicAtRow(p) : v.Pointer;
    ShowStatus(p, 18);
    EntryCell(p, v.Pointer, CellAction::EditMarker);
    p.Screen.Color(p.Colours.TextFg, 0);
    p.InsertMode = 0;
    p.EditExitKey = 0;
    StoreEntry(p, target, EditEntry(p, target));
    if (!InUse(p, target)) {
        StoreEntry(p, target, "-[text deleted]-");
        RedrawWorkspace(p);
    }
    if (v.Mode == 2 && v.Pointer == v.MatchUpIndex) {
        RedrawWorkspace(p);  // the index's text stands in the lower-left corner too
    } else if (target < 0) {
        p.Loop.KeyPending = true;
        p.Loop.PendingKey = KeyTab;
    }
    ShowStatus(p, v.Mode);
}
