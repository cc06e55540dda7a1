#include "editing/DrawMemoBody.h"

#include <string>
#include <string_view>

#include "platform/Cp437.h"
#include "shell/Program.h"

void DrawMemoBody(Program& p) {
    TextScreen& s = p.Screen;
    const int row = s.CursorRow(), col = s.CursorCol();
    s.Color(p.Colours.MemoFg, p.Colours.MemoBg);
    for (int i = 0; i <= 17; ++i) {
        s.ShowCursor(false);
        // The editor never makes a line longer than the page's 62 columns; a longer one from a
        // damaged file is shown only as far as the page reaches, so that the frame stays whole.
        const std::string_view line = std::string_view(p.Family.MemoLines[i]).substr(0, 62);
        s.PrintAt(i + 4, 9, line);
        s.Print(std::string(63 - line.size(), ' '));
        s.Print("║"_cp);
    }
    s.Locate(row, col);
}
