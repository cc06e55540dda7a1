/*
 * Draws the box from whole-row strings, so the inside is blanked along with the sides, and leaves
 * the cursor hidden.
 */
#include "shell/PopUpFrame.h"

#include <string>

#include "platform/Cp437.h"
#include "shell/Program.h"

void PopUpFrame(Program& p, int top, int left, int bottom, int right) {
    TextScreen& s = p.Screen;
    // The columns between the sides: 5 and 42 give 36. right must exceed left, or the unsigned
    // count becomes huge.
    const auto n = static_cast<std::size_t>(right - left - 1);
    std::string bar;
    for (std::size_t i = 0; i < n; ++i) bar += "═"_cp.view();
    s.Color(p.Colours.BoxFg, p.Colours.BoxBg);
    s.ShowCursor(false);
    s.Locate(top, left);
    s.Print("╔"_cp + bar + "╗"_cp);
    for (int row = top + 1; row <= bottom - 1; ++row) {
        s.Locate(row, left);
        s.Print("║"_cp + std::string(n, ' ') + "║"_cp);
    }
    s.Locate(bottom, left);
    s.Print("╚"_cp + bar + "╝"_cp);
}
