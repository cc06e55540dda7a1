#include "help/CommandList.h"

#include <string>

#include "platform/Cp437.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"
#include "workspace/EntryCell.h"
#include "workspace/TopicAtRow.h"

namespace {

// What ENTER, F5, SPACE and F6 would do with the pointer and the mode's index.
void ModeLines(Program& p) {
    TextScreen& s = p.Screen;
    const ViewState& v = p.View;
    if (v.Mode == 1) {
        // On the topic list the pointer stands for the topic shown in its row.
        const int atPointer = IsPerson(v.Pointer) ? v.Pointer : TopicAtRow(p);
        if (atPointer != v.MemoIndex) s.PrintAt(13, 60, "ENTER = Set");
        if (IsPerson(atPointer) != IsPerson(v.MemoIndex)) s.PrintAt(15, 60, "F5 = Memo");
    } else if (v.Mode == 2) {
        if (v.Pointer != v.MatchUpIndex) s.PrintAt(13, 60, "ENTER = Set");
        if (IsPerson(v.Pointer) != IsPerson(v.MatchUpIndex)) s.PrintAt(15, 60, "SPACE = Toggle");
        else if (v.Pointer != v.MatchUpIndex) s.PrintAt(15, 60, "F6 = Double Match-Up");
    }
}

}  // namespace

void CommandList(Program& p) {
    TextScreen& s = p.Screen;
    const int ptr = p.View.Pointer;
    PopUpFrame(p, 3, 57, 23, 80);
    s.PrintAt(5, 62, "H = More HELP");
    s.PrintAt(6, 59, std::string(20, '_'));
    s.PrintAt(8, 60, "←,↑,↓,→"_cp);
    s.PrintAt(9, 64, "= Move Pointer");
    s.PrintAt(10, 60, "TAB = Flip Pointer");
    s.PrintAt(11, 59, std::string(20, '_'));
    ModeLines(p);
    s.PrintAt(17, 60, "F7 = Status");
    s.PrintAt(18, 60, "F9 = EXPORT");
    s.PrintAt(19, 60, "F10= FILE");
    if (ptr > 0) s.PrintAt(21, 60, "F4 = Delete Entry");
    // Persons 29 to 47 lie under the box: their glyph comes back when the box is removed.
    if (ptr < 29 || ptr > 47) {
        EntryCell(p, ptr, CellAction::Pointer);
        s.CursorShape(6, 7);
        s.ShowCursor(true);
    }
}
