#include "editing/MemoWindow.h"

#include <string>

#include "editing/DrawMemoBody.h"
#include "editing/EditMemo.h"
#include "editing/MemoTitleBar.h"
#include "shell/DiskErrorTrap.h"
#include "shell/Keys.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "shell/ShowStatus.h"
#include "storage/KeepRecovery.h"
#include "storage/LoadMemoLines.h"

void MemoWindow(Program& p) {
    TextScreen& s = p.Screen;
    ColourScheme& c = p.Colours;

    // The one frame drawn in the memo colours instead of the box colours.
    const ColourScheme kept = c;
    c.BoxFg = c.MemoFg;
    c.BoxBg = c.MemoBg;
    PopUpFrame(p, 2, 7, 22, 72);
    c = kept;

    MemoTitleColours(p);
    s.PrintAt(3, 11, MemoTitleBar(p));

    p.MemoPosition = p.Family.MemoPositionTable(p.MemoPerson, p.MemoTopic);
    if (p.MemoPosition != 0) ShowStatus(p, -6);
    p.LastError = 0;
    LoadMemoLines(p);
    if (p.LastError != 0) {
        // A memo read only in part is not offered for editing, where storing it would put the
        // part in the whole one's place. A full disk has had its notice from the trap.
        ReportFailure(p);
        return;
    }
    ShowStatus(p, 7);
    DrawMemoBody(p);

    for (;;) {
        // A memo stored or deleted is a finished change.
        NoteChanges(p);
        const std::string key = WaitKey(p);
        if (key == KeyEsc) return;
        if (key == KeyF3) {
            EditMemo(p);
            ShowStatus(p, 7);
        } else if (key == KeyF4) {
            ShowNotice(p, 106);
            if (p.KeyText == "Y") {
                // Only the pair's reference goes; the text stays unreferenced where it was.
                for (int k = 1; k <= 16; ++k) p.Family.MemoLines[k].clear();
                p.Family.MemoPositionTable(p.MemoPerson, p.MemoTopic) = 0;
            }
            DrawMemoBody(p);
        }
    }
}
