#include "help/HelpPage.h"

#include "help/HelpTextTable.h"
#include "shell/Keys.h"
#include "shell/Program.h"
#include "shell/ShowStatus.h"

void HelpPage(Program& p, int page) {
    TextScreen& s = p.Screen;
    const auto items = HelpTextTable().subspan(HelpMenuItems + page * HelpPageItems, HelpPageItems);
    s.Color(7, 0);
    s.Cls();
    // Each item on its own row: an 80-character title or rule fills its row exactly.
    for (int i = 0; i < HelpPageItems; ++i) s.PrintAt(1 + i, 1, items[i]);
    ShowStatus(p, 601);
    WaitKey(p);
}
