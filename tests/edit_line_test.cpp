/*
 * Runs the one-line text editor on scripted keys and checks the text it returns, the cells it
 * paints, the cursor and the exit key. Keys are queued before EditEntry or EditLine is called, and
 * the editor then reads them one after another; a script that runs out before the edit is finished
 * ends in ScriptEnded. The field starts at row 5, column 10, so a cursor is expected at column 10
 * plus an offset. EditEntry takes the width and the fill from the workspace pointer, while
 * EditLine is handed its width.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Harness.h"
#include "paste_notices.h"
#include "shell/EditLine.h"
#include "workspace/EditEntry.h"
#include "shell/SetColourScheme.h"

namespace {

// A fresh harness with the state the editor depends on: pointer, view mode and insert flag. The
// default pointer 2 gives a 23-column field filled with spaces, which the cases below count on.
struct Editor {
    Harness h;
    Editor(int pointer = 2, int viewMode = 0, bool insert = false) {
        SetColourScheme(h.p, true);
        h.p.View.Pointer = static_cast<std::int16_t>(pointer);
        h.p.View.Mode = static_cast<std::int16_t>(viewMode);
        h.p.InsertMode = static_cast<std::int16_t>(insert ? -1 : 0);
        // With a name here Esc restores the initial text; the Esc test clears it to get the other
        // outcome.
        h.p.BackupFileName = "JONES.BAK";
    }
    // Edits `initial` at row 5, column 10 with the keys given, then Enter (unless the keys end
    // the edit themselves).
    std::string Edit(const std::string& initial, int mode, const std::vector<std::string>& keys, bool enter = true) {
        h.p.Screen.Locate(5, 10);
        h.p.Screen.Color(7, 0);
        h.p.Screen.Print(initial);
        // The editor gets no position as an argument: the field begins where the cursor stands, so
        // it has to return to the first character after the printing.
        h.p.Screen.Locate(5, 10);
        for (const auto& k : keys) h.Keys({k});
        if (enter) h.Keys({KeyEnter});
        // A `mode` of 0 selects EditEntry; any other value is the width in columns for EditLine.
        return mode == 0 ? EditEntry(h.p, initial) : EditLine(h.p, initial, {.Width = mode});
    }
};

// Exactly as long as the field at pointer 2, so a single insertion already has no room.
const std::string kFull = "ABCDEFGHIJKLMNOPQRSTUVW";  // 23 characters

}  // namespace

TEST(EditLineTest, KeysOnOneLine) {
    const std::string R = KeyRight, L = KeyLeft, E = KeyEnd, H = KeyHome, D = KeyDelete, B = KeyBackspace;
    // `cursor` is the offset from column 10 after the edit. For "abc" with End, three Rights and
    // "x": End goes to offset 3, the Rights to 6, "x" lands there and the cursor ends at 7, with
    // offsets 3 to 5 kept as spaces. Ctrl+Right twice and Ctrl+Left once from Home end at offset
    // 8, so "x" leaves the cursor at 9.
    const struct { const char* name; std::string initial; bool insert; std::vector<std::string> keys; std::string result; int cursor; } cases[] = {
        {"full field refuses insertions", kFull, true, {"x", "y"}, kFull, 0},
        {"a deletion makes room again", kFull, true, {D, "x"}, "x" + kFull.substr(1), 1},
        {"End on a full field stays on its last character", kFull, false, {E, "Z"}, kFull.substr(0, 22) + "Z", 22},
        {"typing past the end keeps the inner spaces", "abc", false, {E, R, R, R, "x"}, "abc   x", 7},
        {"Backspace beyond the end only moves", "abc", false, {E, R, R, B, "x"}, "abc x", 5},
        {"Backspace inside pulls the rest left", "abcd", false, {E, L, B}, "abd", 2},
        {"Delete at or beyond the end does nothing", "abc", false, {E, D, R, D}, "abc", 4},
        {"insert mode pushes the rest right", "abd", true, {R, R, "c"}, "abcd", 3},
        {"overwrite mode replaces", "abd", false, {R, R, "c"}, "abc", 3},
        {"Home, then Ctrl+Right twice, Ctrl+Left once", "abc", false, {E, H, KeyCtrlRight, KeyCtrlRight, KeyCtrlLeft, "x"}, "abc     x", 9},
        {"Ctrl+Right stops at the last column", "", false, {KeyCtrlRight, KeyCtrlRight, KeyCtrlRight, KeyCtrlRight}, "", 22},
        {"Insert switches to inserting", "abd", false, {KeyInsert, R, R, "c"}, "abcd", 3},
        {"other keys change nothing", "abc", false, {KeyF1, KeyUp, KeyCtrlC, KeyTab}, "abc", 0},
    };
    for (const auto& c : cases) {
        Editor e(2, 0, c.insert);
        // The initial text is not printed here, so the check of the row below also proves that the
        // editor draws the field itself.
        e.h.p.Screen.Locate(5, 10);
        for (const auto& k : c.keys) e.h.Keys({k});
        e.h.Keys({KeyEnter});
        e.h.p.Screen.Color(7, 0);
        EXPECT_EQ(EditEntry(e.h.p, c.initial), c.result) << c.name;
        EXPECT_EQ(e.h.p.Screen.CursorCol(), 10 + c.cursor) << c.name;
        EXPECT_EQ(e.h.Text(5, 10, 23), c.result + std::string(23 - c.result.size(), ' ')) << c.name;
    }
}

TEST(EditLineTest, LastColumnKeepsTheCursorInAPlainField) {
    Editor e;
    // 21 letters go into 18 columns: "a" to "q" take the first 17, then "r", "s", "t" and "u"
    // overwrite one another in the last column, and only "u" remains.
    EXPECT_EQ(e.Edit("", 18, {"abcdefghijklmnopqrstu"}), "abcdefghijklmnopqu");
    EXPECT_EQ(e.h.p.Screen.CursorCol(), 10 + 17);
    EXPECT_EQ(e.h.Text(5, 28, 1), " ");  // nothing beyond the field
}

TEST(EditLineTest, CursorShapeFollowsInsertMode) {
    Editor e(2, 0, true);
    e.h.p.Screen.Locate(5, 10);
    e.h.Keys({"a"});
    // Without Enter the script runs out inside the edit, and the exception leaves the cursor in
    // the shape it had while the editor waited for a key.
    EXPECT_THROW(EditEntry(e.h.p, ""), ScriptEnded);
    EXPECT_FALSE(e.h.p.Screen.CursorIsBlock());
    EXPECT_TRUE(e.h.p.Screen.CursorVisible());
    Editor o(2, 0, false);
    o.h.p.Screen.Locate(5, 10);
    EXPECT_THROW(EditEntry(o.h.p, ""), ScriptEnded);
    EXPECT_TRUE(o.h.p.Screen.CursorIsBlock());
}

TEST(EditLineTest, EscGivesBackTheInitialText) {
    Editor e;
    // The initial text comes back without its two trailing spaces, and "xyz" has to vanish from
    // the screen as well.
    EXPECT_EQ(e.Edit("Margaret  ", 0, {KeyEnd, "xyz", KeyEsc}, false), "Margaret");
    EXPECT_EQ(e.h.p.EditExitKey, 27);
    EXPECT_EQ(e.h.Text(5, 10, 23), "Margaret" + std::string(15, ' '));
    // Before any family file name was accepted there is nothing to go back to: the text typed
    // stays on the screen.
    Editor first;
    first.h.p.BackupFileName.clear();
    EXPECT_EQ(first.Edit("", 35, {"jones", KeyEsc}, false), "");
    EXPECT_EQ(first.h.p.EditExitKey, 27);
    EXPECT_EQ(first.h.Text(5, 10, 6), "jones ");
}

TEST(EditLineTest, WorkspaceFieldsAndTheirFill) {
    const struct { int pointer; int width; char fill; } cases[] = {
        {1, 23, '-'}, {10, 23, '-'}, {19, 23, '-'}, {5, 23, ' '}, {28, 23, ' '}, {33, 23, ' '},
        {29, 22, ' '}, {47, 22, ' '}, {50, 23, ' '}, {65, 23, ' '}, {-4, 22, ' '},
    };
    for (const auto& c : cases) {
        Editor e(c.pointer);
        e.h.p.Screen.Locate(5, 10);
        e.h.p.Screen.Print(std::string(30, 'x'));
        // Typing runs into the field's end; the rest of the field gets the fill.
        const std::string typed(30, 'n');
        // From End, 30 letters are more than the field can take, so the length of the result is
        // the field's width.
        EXPECT_EQ(e.Edit("Name of Parent", 0, {KeyEnd, typed}).size(), static_cast<std::size_t>(c.width)) << c.pointer;
        Editor s(c.pointer);
        // "Bob" over the start, then the rest deleted: a shorter name.
        std::vector<std::string> keys{"Bob"};
        // "Name of Parent" has 14 characters; "Bob" overwrites 3, which leaves 11 to delete.
        keys.insert(keys.end(), 11, KeyDelete);
        EXPECT_EQ(s.Edit("Name of Parent", 0, keys), "Bob") << c.pointer;
        EXPECT_EQ(s.h.Text(5, 10, c.width), "Bob" + std::string(static_cast<std::size_t>(c.width - 3), c.fill)) << c.pointer;
        EXPECT_EQ(s.h.Attr(5, 20), AttrOf(7, 0));
    }
}

TEST(EditLineTest, MatchUpModeKeepsAHighlightWhileTyping) {
    struct Case { int attrBefore; int typedIn; };
    const Case cases[] = {
        {AttrOf(3, 0), AttrOf(3, 0)},   // the match-up index: IndexFg on IndexBg
        {AttrOf(4, 0), AttrOf(4, 0)},   // a marked entry: MarkFg on MarkBg
        {AttrOf(7, 0), AttrOf(7, 0)},   // ordinary: the caller's colours
    };
    for (const Case& c : cases) {
        Editor e(50, 2);
        e.h.p.Screen.Locate(5, 10);
        // The attribute is split into its foreground, the low four bits, and its background, the
        // bits above them.
        e.h.p.Screen.Color(c.attrBefore & 15, c.attrBefore >> 4);
        e.h.p.Screen.Print("Drinks");
        e.h.p.Screen.Locate(5, 10);
        // The caller's colours are back to ordinary before the edit, so a highlight on the typed
        // "S" can only come from what already stood on the screen.
        e.h.p.Screen.Color(7, 0);
        e.h.Keys({"S", KeyEnter});
        EXPECT_EQ(EditEntry(e.h.p, "Drinks"), "Srinks");
        EXPECT_EQ(e.h.Attr(5, 10), c.typedIn);
        // Column 30 lies inside the 23-column field but beyond the six letters of the name.
        EXPECT_EQ(e.h.Attr(5, 30), AttrOf(7, 0));  // the fill is always ordinary
    }
    // In another mode the highlight is not looked at.
    Editor t(50, 1);
    t.h.p.Screen.Locate(5, 10);
    t.h.p.Screen.Color(3, 0);
    t.h.p.Screen.Print("Drinks");
    t.h.p.Screen.Locate(5, 10);
    t.h.p.Screen.Color(7, 0);
    // The same highlighted cell as in the first case, but in view mode 1, so "S" takes the
    // caller's colours.
    t.h.Keys({"S", KeyEnter});
    EditEntry(t.h.p, "Drinks");
    EXPECT_EQ(t.h.Attr(5, 10), AttrOf(7, 0));
}

TEST(EditLineTest, APasteIsInsertedAndNothingInItIsAKey) {
    const std::string R = KeyRight;
    // `notices` counts the messages about text left out. After 20 letters, "abc" fills the last
    // three columns and only blanks are lost, so none is due; 30 letters and a second line lose
    // real text but still bring just one for the whole paste.
    const struct {
        const char* name;
        std::string initial;
        bool insert;
        std::vector<std::string> keys;
        std::string result;
        int cursor, notices;
    } cases[] = {
        {"inserted at the cursor in overwrite mode too", "Ann", false, {PasteKey("Bob ")}, "Bob Ann", 4, 0},
        {"a line break is a space, and the line goes on", "", false, {PasteKey("Ann\rJones\r"), "!"}, "Ann Jones !", 11, 0},
        {"command keys in it are text", "", false, {PasteKey("Dee\rOSy")}, "Dee OSy", 7, 0},
        {"what does not fit is left out, told once", "", false, {PasteKey(std::string(30, 'n') + "\rmore")}, std::string(23, 'n'), 22, 1},
        {"a full field pushes nothing out", kFull, true, {R, PasteKey("xy")}, kFull, 1, 1},
        {"spaces that do not fit are no loss", std::string(20, 'a'), false, {KeyEnd, PasteKey("abc     \r")},
         std::string(20, 'a') + "abc", 22, 0},
        {"each paste that does not fit is told", "", false, {PasteKey(std::string(24, 'a')), KeyHome, PasteKey("b")}, std::string(23, 'a'), 0, 2},
    };
    for (const auto& c : cases) {
        Editor e(2, 0, c.insert);
        // Has to exist before the edit starts, as the notices appear while the editor is running.
        LeftOutNotices notices(e.h);
        e.h.p.KeyText = "Z";
        EXPECT_EQ(e.Edit(c.initial, 0, c.keys), c.result) << c.name;
        EXPECT_EQ(e.h.p.Screen.CursorCol(), 10 + c.cursor) << c.name;
        EXPECT_EQ(e.h.Text(5, 10, 23), c.result + std::string(23 - c.result.size(), ' ')) << c.name;
        EXPECT_EQ(notices.shown, c.notices) << c.name;
        // The notice comes over the text as it stands with the paste.
        if (c.notices > 0) {
            // `substr` counts from 0, so offset 9 is column 10, the start of the field.
            EXPECT_EQ(cp437::ToUtf8(notices.atLast.RowText(5)).substr(9, 23), c.result + std::string(23 - c.result.size(), ' ')) << c.name;
        }
        // The notice's box is gone, and the key it took is not taken for the caller's.
        for (int row = 4; row <= 9; ++row) EXPECT_EQ(e.h.Text(row, 48, 26), std::string(26, ' ')) << c.name;
        EXPECT_EQ(e.h.p.KeyText, "Z") << c.name;
    }
    // ESC gives back the text as it was before the paste.
    Editor esc;
    EXPECT_EQ(esc.Edit("Margaret", 0, {PasteKey("xyz"), KeyEsc}, false), "Margaret");
    EXPECT_EQ(esc.h.p.EditExitKey, Program::ExitEsc);
}
