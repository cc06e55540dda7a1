#include "editing/EditLine.h"

#include <algorithm>
#include <string>

#include "editing/DrawMemoBody.h"
#include "editing/EditMemo.h"
#include "shell/FamilyRecord.h"
#include "shell/Keys.h"
#include "shell/Program.h"
#include "shell/ShowNotice.h"

namespace {

struct Field {
    int width;
    char fill;  // 0: no fill
};

// A workspace entry's field: the heads of the subject and the parents lie on the tree's
// hyphen runs, which the fill restores; the grandparents' siblings stand one column further
// right, and descriptions start at column 2, so both are a column narrower.
Field EntryField(int pointer) {
    if (pointer == 1 || pointer == 10 || pointer == 19) return {23, '-'};
    if (pointer < 1) return {22, ' '};
    if (pointer >= 29 && pointer <= 47 && pointer != 33 && pointer != 38 && pointer != 43) return {22, ' '};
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

int TextLength(const std::string& t) { return static_cast<int>(TrimRight(t).size()); }

// Puts character k at index i of t, padding with spaces up to it.
void PlaceAt(std::string& t, int i, char k) {
    const auto at = static_cast<std::size_t>(i);
    if (t.size() <= at) t.resize(at + 1, ' ');
    t[at] = k;
}

// Removes the character at index i; a space at the end keeps the length, so that reprinting
// the text clears the cell it vacated.
void RemoveAt(std::string& t, int i) {
    t.erase(static_cast<std::size_t>(i), 1);
    t += ' ';
}

void Type(std::string& t, int& pos, char k, int width, bool insert) {
    const int len = TextLength(t);
    if (insert) {
        if (pos < len && len == width) return;  // a full field takes nothing more
        if (pos < len) {
            t.insert(static_cast<std::size_t>(pos), 1, k);
            if (static_cast<int>(t.size()) > width) t.resize(static_cast<std::size_t>(width));  // only spaces go
        } else {
            PlaceAt(t, pos, k);
        }
        if (len < width && pos < width - 1) ++pos;
    } else {
        PlaceAt(t, pos, k);
        if (pos < width - 1) ++pos;
    }
}

}  // namespace

std::string EditLine(Program& p, std::string_view text, int mode) {
    TextScreen& s = p.Screen;
    // A memo line's field is always columns 9 to 70 of the cursor's row, rows 5 to 20 holding
    // the memo's lines 1 to 16; the cursor keeps its column from line to line.
    const bool memo = mode == 62;
    const int row = s.CursorRow(), first = memo ? 9 : s.CursorCol();
    const std::string initial(text);
    std::string t(TrimRight(text));
    Field field{mode, 0};
    if (mode == 0) {
        field = EntryField(p.View.Pointer);
        if (p.View.Mode == 2) KeepHighlight(p);
    }
    const int width = field.width;
    const int fg = s.Foreground(), bg = s.Background();
    int pos = memo ? std::clamp(s.CursorCol() - first, 0, width - 1) : 0;
    // Ends the call on a memo key, the way Enter ends a single line.
    const auto leave = [&](int code) {
        p.EditExitKey = static_cast<std::int16_t>(code);
        return true;
    };

    for (;;) {
        if (pos == width) pos = width - 1;
        s.Locate(row, first + pos);
        s.CursorShape(p.InsertMode ? 6 : 0, 7);
        s.ShowCursor(true);
        const std::string key = WaitKey(p);
        const int len = TextLength(t);
        const auto c = static_cast<unsigned char>(key[0]);
        bool done = false;
        if (key.size() == 2 && c == 0) {
            switch (static_cast<unsigned char>(key[1])) {
                case 83:  // Delete
                    if (pos < len) RemoveAt(t, pos);
                    break;
                case 75: pos = std::max(pos - 1, 0); break;                // Left
                case 77: pos = std::min(pos + 1, width - 1); break;        // Right
                case 115: pos = std::max(pos - 8, 0); break;               // Ctrl+Left
                case 116: pos = std::min(pos + 8, width - 1); break;       // Ctrl+Right
                case 71: pos = 0; break;                                   // Home
                case 79: pos = len; break;                                 // End
                case 82: p.InsertMode = static_cast<std::int16_t>(p.InsertMode ? 0 : -1); break;  // Insert
                case 72: if (memo && row > 5) done = leave(1); break;      // Up
                case 80: if (memo && row < 20) done = leave(2); break;     // Down
                case 117: if (memo) done = leave(300); break;              // Ctrl+End
                case 59:                                                   // F1
                    if (memo) {
                        p.Family.MemoLines[row - 4] = TrimRight(t);  // the repaint shows the line as typed
                        MemoEditorHelp(p);
                    }
                    break;
                default: break;
            }
        } else if (c == 13) {
            if (!memo) done = true;
            else if (row < 20) done = leave(3);  // on line 16 Enter has nowhere to go
        } else if (memo && (c == 14 || c == 4)) {
            // Ctrl+N, Ctrl+D: a line is added only while line 16 is empty, so none is pushed out.
            if (row < 20 && p.Family.MemoLines[16].empty()) done = leave(c == 14 ? 9 : 8);
        } else if (memo && c == 31) {
            done = leave(10);  // Ctrl+minus
        } else if (memo && c == 3) {
            // Ctrl+C: the page shows the line as typed under the question, and after a "no".
            p.Family.MemoLines[row - 4] = TrimRight(t);
            ShowNotice(p, 203);
            if (p.KeyText == "Y") {
                p.EditExitKey = 6;
                return "";
            }
            DrawMemoBody(p);
        } else if (c == 27) {
            p.EditExitKey = 27;
            // Before any family file name has been accepted, nothing is there to go back to. A
            // memo is only ever edited with a family open, and its line always goes back.
            if (!memo && p.BackupFileName.empty()) return "";
            s.ShowCursor(false);
            s.Locate(row, first);
            s.Print(std::string(static_cast<std::size_t>(len), ' '));
            t = initial;
            s.Locate(row, first);
            s.Print(TrimRight(t));
            done = true;
        } else if (c == 8 || c == 127) {
            if (pos > 0) {
                if (pos <= len) RemoveAt(t, pos - 1);
                --pos;
            }
        } else if ((c >= 32 && c <= 126) || c >= 128) {
            Type(t, pos, key[0], width, p.InsertMode != 0);
        }
        if (done) break;
        s.ShowCursor(false);
        s.Color(fg, bg);
        s.Locate(row, first);
        s.Print(t);
    }

    const std::string result(TrimRight(t));
    if (mode == 0) {
        s.ShowCursor(false);
        s.Color(fg, bg);
        s.Locate(row, first);
        s.Print(result);
        s.Color(p.Colours.TextFg, 0);
        s.Print(std::string(static_cast<std::size_t>(std::max(width - static_cast<int>(result.size()), 0)), field.fill));
    }
    s.Locate(row, first + pos);
    return result;
}
