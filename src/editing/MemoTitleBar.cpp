#include "editing/MemoTitleBar.h"

#include <string>

#include "editing/DrawMemoBody.h"
#include "platform/Cp437.h"
#include "shell/Keys.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"

std::string MemoTitleBar(const Program& p) {
    std::string title = "  Memo:  " + std::string(TrimRight(Entry(p, p.MemoPerson))) + ", " + Entry(p, p.MemoTopic);
    title.resize(58, ' ');
    return title;
}

void MemoTitleColours(Program& p) {
    const int statusBg = p.Colours.StatusBg;
    if (statusBg == 3) p.Screen.Color(0, statusBg);
    else p.Screen.Color(statusBg, 0);
}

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
