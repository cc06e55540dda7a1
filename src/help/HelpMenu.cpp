#include "help/HelpMenu.h"

#include <string>

#include "help/HelpPage.h"
#include "help/HelpTextTable.h"
#include "shell/Keys.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"
#include "shell/ShowStatus.h"

namespace {

constexpr int kFirstRow = 4;
constexpr int kLastRow = kFirstRow + HelpMenuItems - 1;  // 18

std::string_view ItemAtRow(int row) { return HelpTextTable()[static_cast<std::size_t>(row - kFirstRow)]; }
bool IsSpacer(int row) { return ItemAtRow(row).empty(); }

void DrawFrame(Program& p) {
    p.Screen.Color(7, 0);
    p.Screen.Cls();
    ShowStatus(p, 600);
    PopUpFrame(p, 2, 9, 20, 46);
}

// The items with a blank on either side; the highlighted one reversed, as wide as its text.
void DrawItems(Program& p) {
    TextScreen& s = p.Screen;
    const ColourScheme& c = p.Colours;
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        if (row == p.Help.HelpPointerRow) s.Color(c.BoxBg, c.BoxFg);
        else s.Color(c.BoxFg, c.BoxBg);
        s.PrintAt(row, 15, " " + std::string(ItemAtRow(row)) + " ");
    }
}

}  // namespace

void HelpMenu(Program& p) {
    std::int16_t& row = p.Help.HelpPointerRow;
    std::int16_t& page = p.Help.HelpPageIndex;
    if (row == 0) row = kFirstRow;
    for (;;) {
        DrawFrame(p);
        for (;;) {
            DrawItems(p);
            const std::string key = WaitKey(p);
            if (key == KeyEsc) return;
            if (key == KeyEnter) break;
            int step = 0;
            if (key == KeyUp && row > kFirstRow) step = -1;
            else if (key == KeyDown && row < kLastRow) step = 1;
            if (step == 0) continue;
            row = static_cast<std::int16_t>(row + step);
            page = static_cast<std::int16_t>(page + step);
            // A spacer is passed over without counting as a page, so the page stays that of
            // the highlighted topic.
            if (IsSpacer(row)) row = static_cast<std::int16_t>(row + step);
        }
        HelpPage(p, page);
    }
}
