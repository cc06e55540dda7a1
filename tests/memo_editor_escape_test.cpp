// ESC in the memo editor after the keys that the editor answers without leaving the line (F1's
// help box, a "no" to Ctrl+C's question): the line goes back to the text it had when the cursor
// came onto it, not to the text at the moment of the interruption; and up to the ESC, editing
// goes on with the text and the cursor as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memo_fixture.h"

TEST(MemoEditor, EscAfterHelpOrANoGivesBackTheLineAsItWasWhenTheCursorCameOntoIt) {
    const std::string D = KeyDown, U = KeyUp, Esc = KeyEsc, F1 = KeyF1, C = KeyCtrlC;
    struct Case {
        const char* name;
        std::vector<std::string> keys;  // after F3, before Ctrl+End
        MemoText result;
        int row, col;  // where the cursor ends
    };
    const std::vector<Case> cases = {
        {"help, then ESC", {"XY", F1, "q", Esc}, {"abc", "def"}, 5, 11},
        {"help, more typing, then ESC", {"XY", F1, "q", "Z", Esc}, {"abc", "def"}, 5, 12},
        {"help twice, then ESC", {"X", F1, "q", "Y", F1, "q", Esc}, {"abc", "def"}, 5, 11},
        {"a no, then ESC", {"XY", C, "n", Esc}, {"abc", "def"}, 5, 11},
        {"a no, more typing, then ESC", {"XY", C, "n", "Z", Esc}, {"abc", "def"}, 5, 12},
        {"help and a no on the second line, then ESC", {D, "Q", F1, "q", C, "n", "R", Esc}, {"abc", "def"}, 6, 11},
        {"ESC closes the help box and is not taken as the line's ESC", {"XY", F1, Esc, "Z"}, {"XYZ", "def"}, 5, 12},
        {"the text and the cursor are kept over the help box", {KeyEnd, F1, "q", "!"}, {"abc!", "def"}, 5, 13},
        {"... and over a no, in insert mode", {KeyInsert, KeyRight, C, "n", "+"}, {"a+bc", "def"}, 5, 11},
        {"a line left and come back to starts from what it then had", {"XY", D, U, F1, "q", "Z", Esc}, {"XYc", "def"}, 5, 12},
    };
    for (const Case& c : cases) {
        MemoDesk m;
        m.Stored({"abc", "def"});
        std::vector<std::string> keys{KeyF3};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        keys.push_back(KeyCtrlEnd);
        for (const auto& k : keys) m.h.Keys({k});
        EXPECT_FALSE(m.Window({})) << c.name;
        EXPECT_EQ(m.Reread(), c.result) << c.name;
        EXPECT_EQ(m.Page(), PageOf(c.result)) << c.name;
        EXPECT_EQ(m.p.Screen.CursorRow(), c.row) << c.name;
        EXPECT_EQ(m.p.Screen.CursorCol(), c.col) << c.name;
    }
}
