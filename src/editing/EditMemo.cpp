#include "editing/EditMemo.h"

#include <string>

#include "editing/DrawMemoBody.h"
#include "editing/EditLine.h"
#include "editing/MemoWindow.h"
#include "platform/Cp437.h"
#include "shell/Keys.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"
#include "shell/ShowStatus.h"
#include "storage/AppendMemo.h"
#include "storage/LoadMemoLines.h"

void MemoEditorHelp(Program& p) {
    TextScreen& s = p.Screen;
    static const std::string kItems[17] = {
        "Ctrl+N", "  =Add NEW Line", "",
        "Ctrl+D", "  =Add DUPLICATE Line", "",
        "Ctrl+'-' (minus sign)", "  =Delete Current Line", "",
        "Ctrl+'«─' (left arrow)"_cp, "  =Left 8 Spaces", "",
        "Ctrl+'─»' (rght arrow)"_cp, "  =Right 8 Spaces", "", "",
        "  <Press any key...>",
    };
    PopUpFrame(p, 3, 57, 23, 80);
    for (int i = 0; i < 17; ++i) s.PrintAt(6 + i, 58, kItems[i]);
    WaitKey(p);

    // The box's part over the window: the end of the title bar, the page and the frame's
    // right and bottom edges.
    MemoTitleColours(p);
    s.PrintAt(3, 57, MemoTitleBar(p).substr(57 - 11, 12));
    s.Color(p.Colours.MemoFg, p.Colours.MemoBg);
    s.PrintAt(3, 69, "   ║"_cp);
    DrawMemoBody(p);
    s.Color(p.Colours.MemoFg, p.Colours.MemoBg);
    s.PrintAt(22, 57, "═══════════════╝"_cp);
}

void EditMemo(Program& p) {
    TextScreen& s = p.Screen;
    auto& lines = p.Family.MemoLines;
    ShowStatus(p, 8);
    s.Locate(5, 9);
    p.InsertMode = 0;

    for (;;) {
        // Line n stands on row n + 4; the cursor's row says which line is edited.
        const int n = s.CursorRow() - 4;
        s.Color(p.Colours.MemoFg, p.Colours.MemoBg);
        p.EditExitKey = 0;
        lines[n] = EditLine(p, lines[n], 62);
        const int row = s.CursorRow(), col = s.CursorCol();
        switch (p.EditExitKey) {
            case 1: s.Locate(row - 1, col); break;  // Up
            case 2: s.Locate(row + 1, col); break;  // Down
            case 3: s.Locate(row + 1, 9); break;    // Enter
            case 8:  // Ctrl+D: a copy of the line below it; the empty line 16 goes to line 17
                for (int k = 16; k >= n; --k) lines[k + 1] = lines[k];
                s.Locate(row + 1, col);
                DrawMemoBody(p);
                break;
            case 9:  // Ctrl+N: an empty line below
                for (int k = 16; k >= n + 1; --k) lines[k + 1] = lines[k];
                s.Locate(row + 1, col);
                lines[n + 1].clear();
                DrawMemoBody(p);
                break;
            case 10:  // Ctrl+minus: the lines below move up, line 16 gets the empty line 17
                for (int k = n; k <= 16; ++k) lines[k] = lines[k + 1];
                DrawMemoBody(p);
                break;
            case 6:  // Ctrl+C confirmed: the memo as last stored
                p.MemoPosition = p.Family.MemoPositionTable(p.MemoPerson, p.MemoTopic);
                LoadMemoLines(p);
                DrawMemoBody(p);
                return;
            case 300:  // Ctrl+End
                AppendMemo(p);
                if (p.LastError != 0) {
                    // The work file did not take the memo and the pair still has its old one:
                    // the lines stay in the editor, to be stored again or discarded.
                    DrawMemoBody(p);
                    ShowStatus(p, 8);
                    break;
                }
                p.EditExitKey = 0;
                return;
            default: break;  // ESC: the line has its text back; go on with it
        }
    }
}
