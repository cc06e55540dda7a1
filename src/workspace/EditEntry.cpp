#include "workspace/EditEntry.h"

#include <algorithm>
#include <string>

#include "shell/EditLine.h"
#include "shell/Program.h"

namespace {

struct Field {
    int width;
    char fill;
};

// A workspace entry's field: the heads of the subject and the parents lie on the tree's
// hyphen runs, which the fill restores; the grandparents' siblings stand one column further
// right, and descriptions start at column 2, so both are a column narrower.
Field EntryField(int pointer) {
    if (pointer == 1 || pointer == 10 || pointer == 19) return {23, '-'};
    if (pointer < 1) return {22, ' '};
    if (IsPerson(pointer) && pointer >= 29 && !IsGroupHead(pointer)) return {22, ' '};
    return {23, ' '};
}

// In Match-Up Mode an entry shown as the match-up index or as marked keeps those colours
// while it is typed.
void KeepHighlight(Program& p) {
    const ColourScheme& c = p.Colours;
    const int attr = p.Screen.AttrAt(p.Screen.CursorRow(), p.Screen.CursorCol());
    if (attr == c.IndexFg || attr == 127) p.Screen.Color(c.IndexFg, c.IndexBg);
    else if (attr == c.MarkFg || attr == 112) p.Screen.Color(c.MarkFg, c.MarkBg);
}

}  // namespace

std::string EditEntry(Program& p, int k) {
    p.Typing.Entry = k;
    std::string result = EditEntry(p, Entry(p, k));
    p.Typing.Entry = 0;
    return result;
}

std::string EditEntry(Program& p, std::string_view text) {
    TextScreen& s = p.Screen;
    const Field field = EntryField(p.View.Pointer);
    if (p.View.Mode == 2) KeepHighlight(p);
    const int row = s.CursorRow(), first = s.CursorCol(), fg = s.Foreground(), bg = s.Background();
    const std::string result = EditLine(p, text, {.Width = field.width});
    const int col = s.CursorCol();
    s.ShowCursor(false);
    s.Color(fg, bg);
    s.Locate(row, first);
    s.Print(result);
    s.Color(p.Colours.TextFg, 0);
    s.Print(std::string(static_cast<std::size_t>(std::max(field.width - static_cast<int>(result.size()), 0)), field.fill));
    s.Locate(row, col);
    return result;
}
