#include "workspace/DrawTreeFrame.h"

#include <string>

#include "platform/Cp437.h"
#include "shell/Program.h"

namespace {

// A bracket joining two children to their parent: "┌─" at the top, "│" down, "└─" at the bottom.
void Bracket(TextScreen& s, int top, int bottom, int col) {
    s.PrintAt(top, col, "┌─"_cp);
    for (int row = top + 1; row < bottom; ++row) s.PrintAt(row, col, "│"_cp);
    s.PrintAt(bottom, col, "└─"_cp);
}

// The plain hyphens under a head's name, ending in the branch "─┤".
void NameRun(TextScreen& s, int row, int col) { s.PrintAt(row, col, std::string(23, '-') + "─┤"_cp); }

}  // namespace

void DrawTreeFrame(Program& p) {
    TextScreen& s = p.Screen;
    s.Color(p.Colours.TreeLineFg, 0);
    Bracket(s, 2, 8, 55);
    NameRun(s, 6, 31);
    Bracket(s, 14, 20, 55);
    NameRun(s, 16, 31);
    Bracket(s, 6, 16, 27);
    NameRun(s, 11, 3);
}
