// F1 in the workspace: the command list for the mode and the pointer, the pointer glyph, the
// screen it leaves behind, and the key that closed it carried out as the next command. "H" in
// the workspace: the help menu, and the workspace drawn anew.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "workspace_family.h"

namespace {

struct Setting {
    int mode, pointer;
    int memoIndex = 61, matchUpIndex = 48, topicScroll = 0;
};

std::unique_ptr<Harness> Workspace(const Setting& s, TreeShape shape = TreeShape::Full, int categories = 3) {
    auto h = std::make_unique<Harness>();
    SetUpFamily(*h, shape, categories, 5);
    ViewState& v = h->p.View;
    v.Mode = static_cast<std::int16_t>(s.mode);
    v.Pointer = static_cast<std::int16_t>(s.pointer);
    v.MemoIndex = static_cast<std::int16_t>(s.memoIndex);
    v.MatchUpIndex = static_cast<std::int16_t>(s.matchUpIndex);
    v.TopicScroll = static_cast<std::int16_t>(s.topicScroll);
    return h;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// One row of the box, columns 57 to 80, with `text` from column `col`.
std::string BoxRow(int col = 58, const std::string& text = "") {
    const std::string inside = std::string(static_cast<std::size_t>(col - 58), ' ') + text;
    return "║" + inside + std::string(22 - cp437::FromUtf8(inside).size(), ' ') + "║";
}

// The whole box as the user sees it, rows 3 to 23, given the lines of rows 13, 15 and 21.
std::vector<std::string> Box(const std::string& row13, const std::string& row15, const std::string& row21) {
    std::vector<std::string> rows(24, BoxRow());
    rows[3] = "╔" + Repeat("═", 22) + "╗";
    rows[5] = BoxRow(62, "H = More HELP");
    rows[6] = BoxRow(59, std::string(20, '_'));
    rows[8] = BoxRow(60, "←,↑,↓,→");
    rows[9] = BoxRow(64, "= Move Pointer");
    rows[10] = BoxRow(60, "TAB = Flip Pointer");
    rows[11] = BoxRow(59, std::string(20, '_'));
    rows[13] = BoxRow(60, row13);
    rows[15] = BoxRow(60, row15);
    rows[17] = BoxRow(60, "F7 = Status");
    rows[18] = BoxRow(60, "F9 = EXPORT");
    rows[19] = BoxRow(60, "F10= FILE");
    rows[21] = BoxRow(60, row21);
    rows[23] = "╚" + Repeat("═", 22) + "╝";
    return rows;
}

// Every cell of the screen, its character and its colours.
std::string Cells(const Harness& h) {
    std::string all;
    for (int row = 1; row <= 25; ++row) {
        all += h.p.Screen.RowText(row) + "\n";
        for (int col = 1; col <= 80; ++col) all += static_cast<char>(h.Attr(row, col));
        all += "\n";
    }
    return all;
}

const std::string kEnter = "ENTER = Set", kDelete = "F4 = Delete Entry";

}  // namespace

TEST(CommandList, LinesForTheModeAndThePointer) {
    const struct { Setting s; const char* row13; const char* row15; const char* row21; } cases[] = {
        {{0, 5}, "", "", "F4 = Delete Entry"},
        {{0, -5}, "", "", ""},                                  // on a description
        {{1, 5, 61}, "ENTER = Set", "F5 = Memo", "F4 = Delete Entry"},
        {{1, 5, 5}, "", "", "F4 = Delete Entry"},               // the index itself
        {{1, 5, 7}, "ENTER = Set", "", "F4 = Delete Entry"},    // two persons
        {{1, 62, 5}, "ENTER = Set", "F5 = Memo", "F4 = Delete Entry"},
        {{1, 62, 62}, "", "", "F4 = Delete Entry"},
        {{1, 61, 62, 48, 1}, "", "", "F4 = Delete Entry"},      // row 61 shows topic 62
        {{1, 65, 61, 48, 1}, "", "", "F4 = Delete Entry"},      // row 65 wraps round to topic 61
        {{1, 61, 63}, "ENTER = Set", "", "F4 = Delete Entry"},  // two topics
        {{2, 5, 61, 48}, "ENTER = Set", "SPACE = Toggle", "F4 = Delete Entry"},
        {{2, 49, 61, 5}, "ENTER = Set", "SPACE = Toggle", "F4 = Delete Entry"},
        {{2, 5, 61, 5}, "", "", "F4 = Delete Entry"},           // the index itself
        {{2, 48, 61, 48}, "", "", "F4 = Delete Entry"},
        {{2, 5, 61, 7}, "ENTER = Set", "F6 = Double Match-Up", "F4 = Delete Entry"},
        {{2, 49, 61, 48}, "ENTER = Set", "F6 = Double Match-Up", "F4 = Delete Entry"},
    };
    for (const auto& c : cases) {
        auto h = Workspace(c.s);
        RunKeys(*h, {KeyF1});
        const std::vector<std::string> box = Box(c.row13, c.row15, c.row21);
        for (int row = 3; row <= 23; ++row)
            EXPECT_EQ(h->Text(row, 57, 24), box[row]) << "mode " << c.s.mode << " pointer " << c.s.pointer << " row " << row;
        EXPECT_EQ(h->Attr(13, 60), AttrOf(0, 7));
        EXPECT_EQ(h->p.View.Pointer, c.s.pointer);  // the list changes nothing
    }
}

TEST(CommandList, PointerGlyphDrawnAgainUnlessUnderTheList) {
    const struct { int mode, pointer; int row, col; const char* glyph; bool cursor; } cases[] = {
        {0, 5, 15, 2, "►", true},
        {0, -5, 2, 1, "►", true},
        {0, 28, 2, 57, "►", true},   // above the list
        {2, 57, 1, 28, "►", true},   // category 10
        {0, 30, 4, 58, " ", false},  // under the list
        {0, 33, 8, 57, "║", false},  // under its left edge
    };
    for (const auto& c : cases) {
        auto h = Workspace({c.mode, c.pointer}, TreeShape::Full, 11);
        RunKeys(*h, {KeyF1});
        EXPECT_EQ(h->Text(c.row, c.col, 1), c.glyph) << "pointer " << c.pointer;
        EXPECT_EQ(h->p.Screen.CursorVisible(), c.cursor) << "pointer " << c.pointer;
        if (c.cursor) {
            EXPECT_EQ(h->Attr(c.row, c.col), AttrOf(5, 0));
            EXPECT_EQ(h->p.Screen.CursorRow(), c.row);
            EXPECT_EQ(h->p.Screen.CursorCol(), c.col + 1);
            EXPECT_FALSE(h->p.Screen.CursorIsBlock());
        }
    }
}

// After the list, with a key that means nothing, the screen is exactly what it was before F1:
// the names under the list, the index and the marks among them, the pointer.
TEST(CommandList, ClosingPutsBackWhatItCovered) {
    struct Case { Setting s; TreeShape shape; std::initializer_list<int> marked; };
    const Case cases[] = {
        {{0, 30}, TreeShape::Full, {}},
        {{0, 5}, TreeShape::Gappy, {}},
        {{1, 5}, TreeShape::Full, {}},
        {{1, 63, 5}, TreeShape::Full, {}},
        {{2, 35, 61, 48}, TreeShape::Full, {29, 31, 33, 40, 47, 2}},  // persons marked for category 48
        {{2, 49, 61, 30}, TreeShape::Full, {48, 50}},                 // categories marked for person 30
        {{2, 30, 61, 30}, TreeShape::Full, {49}},
    };
    for (const Case& c : cases) {
        auto setUp = [&] {
            auto h = Workspace(c.s, c.shape);
            for (int k : c.marked) {
                if (k <= 47) h->p.Family.MatchGrid(k, 48) = -1;
                else h->p.Family.MatchGrid(30, k) = -1;
            }
            return h;
        };
        auto before = setUp();
        RunKeys(*before, {});
        auto after = setUp();
        RunKeys(*after, {KeyF1, "x"});
        EXPECT_EQ(Cells(*after), Cells(*before)) << "mode " << c.s.mode << " pointer " << c.s.pointer;
        EXPECT_EQ(after->p.Screen.CursorRow(), before->p.Screen.CursorRow());
        EXPECT_EQ(after->p.Screen.CursorCol(), before->p.Screen.CursorCol());
        EXPECT_EQ(after->p.Screen.ClearCount(), 1);  // nothing else was redrawn
    }
}

TEST(CommandList, ClosingKeyIsTheNextCommand) {
    auto h = Workspace({0, 1});
    RunKeys(*h, {KeyF1, KeyF8});
    EXPECT_EQ(h->p.View.Mode, 1);
    EXPECT_EQ(h->Text(25, 1, 19), " ■Memo Mode       │");
    EXPECT_EQ(h->Text(4, 57, 24), "  " + Full(PersonName(30)).substr(0, 22));  // the list is gone

    RunKeys(*h, {KeyF1, KeyDown});
    EXPECT_EQ(h->p.View.Pointer, 2);

    RunKeys(*h, {KeyF1, KeyF1});  // the list again
    EXPECT_EQ(h->Text(5, 62, 13), "H = More HELP");
}

TEST(CommandList, HOnTheListOpensTheHelpMenu) {
    for (const char* h1 : {"H", "h"}) {
        auto before = Workspace({2, 33, 61, 48});
        RunKeys(*before, {});
        auto h = Workspace({2, 33, 61, 48});
        RunKeys(*h, {KeyF1, h1});
        EXPECT_EQ(h->Text(25, 1, 19), " ■Help Menu       │");
        EXPECT_EQ(h->Text(4, 15, 14), " Introduction ");

        // Leaving the help menu redraws the whole workspace as it was.
        auto back = Workspace({2, 33, 61, 48});
        RunKeys(*back, {KeyF1, h1, KeyDown, KeyEsc});
        EXPECT_EQ(Cells(*back), Cells(*before));
        EXPECT_EQ(back->p.Screen.ClearCount(), 3);  // the workspace, the help menu, the workspace
        EXPECT_EQ(back->p.Help.HelpPointerRow, 6);
    }
}

TEST(WorkspaceHelp, HOpensTheHelpMenuAndTheWorkspaceComesBackWhole) {
    for (int mode : {0, 1, 2}) {
        auto before = Workspace({mode, 5});
        RunKeys(*before, {});
        auto h = Workspace({mode, 5});
        RunKeys(*h, {"h"});
        EXPECT_EQ(h->Text(25, 1, 19), " ■Help Menu       │");
        auto back = Workspace({mode, 5});
        RunKeys(*back, {"h", KeyEnter, "x", KeyEsc});  // a page, back to the menu, and out
        EXPECT_EQ(Cells(*back), Cells(*before)) << "mode " << mode;
        EXPECT_EQ(back->p.View.Mode, mode);
    }
}
