/*
 * Shows a notice and, for placement 3, repairs the screen beneath, ending with the cursor where
 * ShowNotice left it.
 */
#include "workspace/WorkspaceNotice.h"

#include <string>

#include "shell/Program.h"
#include "shell/ShowNotice.h"
#include "workspace/RedrawWorkspace.h"

void WorkspaceNotice(Program& p, int code) {
    ShowNotice(p, code);
    if (p.NoticePlacement != 3) return;
    TextScreen& s = p.Screen;
    const int row = s.CursorRow(), col = s.CursorCol();
    s.Color(p.Colours.TextFg, 0);
    for (int r = 18; r <= 23; ++r) {
        s.Locate(r, 2);
        s.Print(std::string(29, ' '));
    }
    // With entry 8 in use the whole workspace is redrawn; otherwise only mode 2 gets its two lines
    // back.
    if (InUse(p, 8)) {
        RedrawWorkspace(p);
    } else if (p.View.Mode == 2) {
        s.Locate(21, 1);
        s.Print("[Match-Ups]");
        s.Locate(22, 1);
        s.Print("  " + Entry(p, p.View.MatchUpIndex));
    }
    s.Locate(row, col);
}
