/*
 * Scripted keystrokes run through the memo editor, and the tests check what is left on the screen,
 * in memory and in the work file. Keys are queued on a MemoDesk first; Window then consumes them,
 * and its false result means the script ran out with the window still open. F3 enters the editor,
 * Ctrl+End stores and Ctrl+C asks whether to cancel, so the order of keys in a script matters.
 * Lines shows the memo in memory, Page the screen, Reread the stored memo and Work the raw bytes,
 * which lets a test tell a wrong display from a wrong store. Some tests compare two runs whose
 * scripts differ by a few keys.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "memo_fixture.h"
#include "paste_notices.h"
#include "workspace/RunWorkspace.h"

namespace {

// Builds the lines L1, L2 and so on, counted from 1, so index 14 holds "L15". Distinct texts make
// a line that moved, vanished or was doubled show up in a comparison.
MemoText Numbered(int count) {
    MemoText lines;
    for (int k = 1; k <= count; ++k) lines.push_back("L" + std::to_string(k));
    return lines;
}

std::vector<std::string> Repeat(const std::string& key, int times) { return std::vector<std::string>(static_cast<std::size_t>(times), key); }

}  // namespace

TEST(MemoEditor, LineOperations) {
    MemoText sixteen = Numbered(16), fifteen = Numbered(15);
    MemoText lineOneTyped = sixteen, lineThreeTyped = sixteen, enterAndEnds = sixteen, pulledUp = sixteen;
    lineOneTyped[0] = "x1";
    lineThreeTyped[2] = "x3";
    enterAndEnds[0] = "u1", enterAndEnds[1] = "a2", enterAndEnds[15] = "Lb6";
    pulledUp.erase(pulledUp.begin() + 1);
    MemoText fifteenAndNew = fifteen;
    fifteenAndNew.push_back("  z");
    const std::string D = KeyDown, U = KeyUp;

    struct Case {
        const char* name;
        MemoText memo;
        std::vector<std::string> keys;
        MemoText result;
        int row, col;  // where the cursor ends
    };
    const std::vector<Case> cases = {
        {"Ctrl+N and Ctrl+D are refused while line 16 has text", sixteen, {KeyCtrlN, KeyCtrlD, "x"}, lineOneTyped, 5, 10},
        {"... on any line", sixteen, {D, D, KeyCtrlN, KeyCtrlD, "x"}, lineThreeTyped, 7, 10},
        {"Ctrl+N on line 15 gives a new line 16 under the same column", fifteen,
         [] { auto k = Repeat(KeyDown, 14); k.insert(k.end(), {KeyRight, KeyRight, KeyCtrlN, "z"}); return k; }(), fifteenAndNew, 20, 12},
        {"Ctrl+N inserts an empty line below", {"a", "b"}, {KeyRight, KeyCtrlN, "n"}, {"a", " n", "b"}, 6, 11},
        {"Ctrl+D puts the cursor on the copy", {"abc", "def"}, {KeyRight, KeyCtrlD, "X"}, {"abc", "aXc", "def"}, 6, 11},
        {"Ctrl+minus on line 16 empties it", sixteen, [] { auto k = Repeat(KeyDown, 15); k.push_back(KeyCtrlMinus); return k; }(), fifteen, 20, 9},
        {"Ctrl+minus pulls the lines below up", sixteen, {D, KeyCtrlMinus}, pulledUp, 6, 9},
        {"Up on line 1 is ignored, Enter goes to the next line's start, Down and Enter on line 16 are ignored", sixteen,
         [] {
             std::vector<std::string> k{KeyUp, "u", KeyEnd, KeyEnter, "a"};
             for (int i = 0; i < 14; ++i) k.push_back(KeyDown);
             k.insert(k.end(), {KeyDown, KeyEnter, "b"});
             return k;
         }(),
         enterAndEnds, 20, 11},
        {"ESC gives the line back the text it had when the cursor came onto it", {"abc", "def"}, {D, "XY", KeyEsc, "Z"}, {"abc", "deZ"}, 6, 12},
        {"ESC after a line operation goes back to the text the operation left", {"abc"}, {"Q", KeyCtrlD, "W", KeyEsc}, {"Qbc", "Qbc"}, 6, 11},
        {"from a long line to a short one the column stays, and typing pads", {"a long first line", "ab"}, {KeyEnd, D, "!"},
         {"a long first line", "ab" + std::string(15, ' ') + "!"}, 6, 27},
        {"and from a short line up to a long one", {"a long first line", "ab"}, {D, KeyEnd, U, "!"}, {"a !ong first line", "ab"}, 5, 12},
        {"insert mode carries from line to line", {"abc", "def"}, {KeyInsert, "1", D, "2"}, {"1abc", "d2ef"}, 6, 11},
        {"a line holds 62 characters; at the last column the cursor stays", {}, {std::string(61, 'a') + "bcdefghi"},
         {std::string(61, 'a') + "i"}, 5, 70},
    };
    for (const Case& c : cases) {
        MemoDesk m;
        // An empty memo is not stored at all, so such a case starts from a pair that has no memo.
        if (!c.memo.empty()) m.Stored(c.memo);
        std::vector<std::string> keys{KeyF3};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        // Without the store at the end, Reread would still see the memo as it was before the edit.
        keys.push_back(KeyCtrlEnd);
        for (const auto& k : keys) m.h.Keys({k});
        EXPECT_FALSE(m.Window({})) << c.name;
        EXPECT_EQ(m.Lines(), c.result) << c.name;
        // Lines looks at 1 to 16 only, so text pushed past the last line would go unnoticed
        // without this check on the element after it.
        EXPECT_TRUE(m.p.Family.MemoLines[17].empty()) << c.name;
        EXPECT_EQ(m.Page(), PageOf(c.result)) << c.name;
        EXPECT_EQ(m.p.Screen.CursorRow(), c.row) << c.name;
        EXPECT_EQ(m.p.Screen.CursorCol(), c.col) << c.name;
        EXPECT_EQ(m.p.EditExitKey, 0) << c.name;
        EXPECT_EQ(m.Reread(), c.result) << c.name;
    }
}

TEST(MemoEditor, APasteGoesOnLineByLineUpToLineSixteen) {
    const MemoText sixteen = Numbered(16);
    MemoText two = sixteen;
    two[14] = "aL15", two[15] = "bL16";
    MemoText pulledUp = sixteen;
    pulledUp.erase(pulledUp.begin() + 1);
    const auto onLine = [](int line, std::vector<std::string> more) {
        auto k = Repeat(KeyDown, line - 1);
        k.insert(k.end(), more.begin(), more.end());
        return k;
    };
    struct Case {
        const char* name;
        MemoText memo;
        std::vector<std::string> keys;
        MemoText result;
        int row, col, notices;
    };
    const std::vector<Case> cases = {
        {"each line break goes on at the start of the next line", {}, {PasteKey("one\rtwo\rthree")}, {"one", "two", "three"}, 7, 14, 0},
        {"inserted into the lines it meets, in overwrite mode too", {"abc", "def"}, {KeyRight, PasteKey("X\rY")}, {"aXbc", "Ydef"}, 6, 10, 0},
        {"a line break at its end leaves the cursor at the next line's start", {"abc"}, {KeyEnd, PasteKey("!\r"), "z"}, {"abc!", "z"}, 6, 10, 0},
        {"never past line 16, told once", sixteen, onLine(15, {PasteKey("a\rb\rc")}), two, 20, 10, 1},
        {"a line break at the end of line 16 leaves nothing out", {}, onLine(16, {PasteKey("end\r")}),
         {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "end"}, 20, 12, 0},
        {"a line too long and then more: one notice at the end", {}, {PasteKey(std::string(70, 'x') + "\ry\r" + std::string(70, 'z'))},
         {std::string(62, 'x'), "y", std::string(62, 'z')}, 7, 70, 1},
        {"Ctrl+Y deletes the line as Ctrl+minus does", sixteen, {KeyDown, KeyCtrlY}, pulledUp, 6, 9, 0},
        {"ESC on a line the paste went on to gives it back as it was", {"abc", "def"}, {PasteKey("1\r2"), KeyEsc}, {"1abc", "def"}, 6, 10, 0},
    };
    for (const Case& c : cases) {
        MemoDesk m;
        // Set up before the window runs, since the keys and any notices they cause are all handled
        // inside the Window call below.
        LeftOutNotices notices(m.h);
        if (!c.memo.empty()) m.Stored(c.memo);
        std::vector<std::string> keys{KeyF3};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        keys.push_back(KeyCtrlEnd);
        for (const auto& k : keys) m.h.Keys({k});
        EXPECT_FALSE(m.Window({})) << c.name;
        EXPECT_EQ(m.Lines(), c.result) << c.name;
        EXPECT_EQ(m.Page(), PageOf(c.result)) << c.name;
        EXPECT_EQ(m.p.Screen.CursorRow(), c.row) << c.name;
        EXPECT_EQ(m.p.Screen.CursorCol(), c.col) << c.name;
        EXPECT_EQ(notices.shown, c.notices) << c.name;
        EXPECT_EQ(m.Reread(), c.result) << c.name;
    }
}

// Keys typed without a pause, thousands of them, all land: all 16 lines written out, then
// overwritten twice, then three characters of each deleted and others inserted in their place.
TEST(MemoEditor, ThousandsOfKeysLandExactly) {
    MemoDesk m;
    MemoText expected;
    std::vector<std::string> keys{KeyF3};
    const auto back = [&] {
        for (int k = 0; k < 15; ++k) keys.push_back(KeyUp);
        keys.push_back(KeyHome);
    };
    for (int k = 1; k <= 16; ++k) {
        std::string line;
        // Characters run from ! to ~, without a space. The 62 in a line are all different, since
        // the cycle is 94 long, and each line starts at another point of it, so a lost, doubled or
        // misplaced key changes the result.
        for (int i = 0; i < 62; ++i) line += static_cast<char>('!' + (k * 7 + i) % 94);
        expected.push_back(line);
        keys.push_back(line);
        if (k < 16) keys.push_back(KeyEnter);
    }
    // The second pass is narrower than the first and must leave columns 31 to 40 as the first
    // wrote them; the third covers both and leaves the last 12 characters of the original line.
    for (std::size_t width : {40u, 30u, 50u}) {
        back();
        for (int k = 1; k <= 16; ++k) {
            // The 60 equals signs make the text longer than the widest pass, so substr always
            // yields exactly width characters.
            const std::string over = (std::to_string(width) + " over " + std::to_string(k) + std::string(60, '=')).substr(0, width);
            keys.push_back(over);
            if (k < 16) keys.push_back(KeyEnter);
            expected[static_cast<std::size_t>(k - 1)].replace(0, width, over);
        }
    }
    back();
    // Pressed once for all 16 lines, because insert mode stays on when the cursor changes lines.
    keys.push_back(KeyInsert);
    for (int k = 1; k <= 16; ++k) {
        std::string mark = "#" + std::to_string(k) + " ";
        // Exactly three characters, to match the three deleted: "#7 " stays as it is, while "#10 "
        // loses its space. The lines are full, so a longer mark would not fit.
        mark.resize(3);
        keys.insert(keys.end(), {KeyDelete, KeyDelete, KeyDelete, mark});
        if (k < 16) keys.push_back(KeyEnter);
        expected[static_cast<std::size_t>(k - 1)].replace(0, 3, mark);
    }
    keys.push_back(KeyCtrlEnd);
    std::size_t count = 0;
    for (const auto& k : keys) {
        // A special key is a string that starts with a zero character and counts as one key; other
        // strings count one key per character.
        count += k[0] == '\0' ? 1 : k.size();
        m.h.Keys({k});
    }
    // Guards the size of the test itself: the first writing and the two overwriting rounds type
    // 992 + 1920 characters, so a script cut short by a later change would fail here.
    ASSERT_GT(count, 2000u);
    EXPECT_FALSE(m.Window({}));

    std::string bytes;
    // In the work file a carriage return separates lines and the byte 7F ends the memo. The
    // generated characters stop at 7E, so none can be taken for the end mark.
    for (int k = 0; k < 16; ++k) bytes += expected[static_cast<std::size_t>(k)] + (k < 15 ? "\r" : "\x7f");
    EXPECT_EQ(m.Work(), bytes);
    EXPECT_EQ(m.Position(), -1);
    EXPECT_EQ(m.Page(), expected);
}

// Insertions into lines with room: every typed character is kept in order.
TEST(MemoEditor, InsertionsIntoShortLinesAllLand) {
    MemoDesk m;
    MemoText memo, expected;
    for (int k = 1; k <= 16; ++k) {
        memo.push_back("line " + std::to_string(k) + " of the memo");
        expected.push_back("[" + std::to_string(k) + "] line " + std::to_string(k) + " of the memo");
    }
    m.Stored(memo);
    // In insert mode Enter must only move to the next line's start. If it split the line, the text
    // behind the cursor would land on the line below.
    std::vector<std::string> keys{KeyF3, KeyInsert};
    for (int k = 1; k <= 16; ++k) {
        keys.push_back("[" + std::to_string(k) + "] ");
        if (k < 16) keys.push_back(KeyEnter);
    }
    keys.push_back(KeyCtrlEnd);
    for (const auto& k : keys) m.h.Keys({k});
    EXPECT_FALSE(m.Window({}));
    EXPECT_EQ(m.Reread(), expected);
}

// Empty lines before the text are kept as bare carriage returns, while the 13 empty lines after it
// are not written. The status line without EDIT shows that the store also closed the editor.
TEST(MemoEditor, TextOnlyOnLineThreeIsStoredAsTwoEmptyLinesFirst) {
    MemoDesk m;
    EXPECT_FALSE(m.Window({KeyF3, KeyDown, KeyDown, "text", KeyCtrlEnd}));
    EXPECT_EQ(m.Work(), "\r\rtext\x7f");
    EXPECT_EQ(m.Position(), -1);
    EXPECT_EQ(m.h.Text(25, 1, 19), " ■Memo            │");
}

TEST(MemoEditor, AllLinesEmptiedAndStoredLeavesNoMemoAndWritesNothing) {
    MemoDesk m;
    m.Stored({"abc", "", "de"});
    const std::string before = m.Work();
    ASSERT_EQ(m.Position(), -1);
    EXPECT_FALSE(m.Window({KeyF3, KeyCtrlMinus, KeyCtrlMinus, KeyCtrlMinus, KeyCtrlEnd}));
    EXPECT_EQ(m.Position(), 0);
    EXPECT_EQ(m.Work(), before);
    EXPECT_EQ(m.Page(), PageOf({}));
}

TEST(MemoEditor, CancelBringsBackTheMemoAsLastStored) {
    // Stored twice in one visit, then edited and cancelled: the second version comes back.
    MemoDesk m;
    EXPECT_FALSE(m.Window({KeyF3, "one", KeyCtrlEnd, KeyF3, "two", KeyEnter, "more", KeyCtrlEnd,
                           KeyF3, "xyz", KeyDown, KeyCtrlMinus, KeyCtrlC, "y"}));
    EXPECT_EQ(m.Work(), "one\x7f" "two\rmore\x7f");
    // A negative position is the start of the memo in the work file, counted from 1. "one" and its
    // end mark fill bytes 1 to 4, so the second version starts at 5; a stored version is added
    // behind the older one, not written over it.
    EXPECT_EQ(m.Position(), -5);
    EXPECT_EQ(m.Lines(), (MemoText{"two", "more"}));
    EXPECT_EQ(m.Page(), PageOf({"two", "more"}));
    EXPECT_EQ(m.h.Text(25, 1, 19), " ■Memo            │");

    // Deleted, then edited and cancelled in the same visit: the memo stays deleted.
    MemoDesk d;
    d.Stored({"kept until F4"});
    EXPECT_FALSE(d.Window({KeyF4, "y", KeyF3, "new text", KeyCtrlC, "Y"}));
    EXPECT_EQ(d.Position(), 0);
    EXPECT_EQ(d.Lines(), MemoText{});
    EXPECT_EQ(d.Page(), PageOf({}));
}

// Each run types the keys from the opening of the window: the screen at a step of the script
// is that of a run whose keys end there.
std::unique_ptr<MemoDesk> Typed(const MemoText& memo, const std::vector<std::string>& keys) {
    // Held by pointer because a MemoDesk has references into its own member s, and in a copy they
    // would still refer to the first object.
    auto m = std::make_unique<MemoDesk>();
    if (!memo.empty()) m->Stored(memo);
    for (const auto& k : keys) m->h.Keys({k});
    EXPECT_FALSE(m->Window({}));
    return m;
}

// Compares the window's frame and inside, not the status line in row 25. The function returns void
// because ASSERT_EQ needs it; a failed cell ends this comparison but not the calling test.
void ExpectSameWindow(const MemoDesk& a, const MemoDesk& b) {
    for (int row = 2; row <= 22; ++row)
        for (int col = 7; col <= 72; ++col)
            ASSERT_EQ(a.p.Screen.At(row, col), b.p.Screen.At(row, col)) << row << "," << col;
    EXPECT_EQ(a.p.Screen.CursorRow(), b.p.Screen.CursorRow());
    EXPECT_EQ(a.p.Screen.CursorCol(), b.p.Screen.CursorCol());
    EXPECT_EQ(a.p.Screen.CursorVisible(), b.p.Screen.CursorVisible());
}

TEST(MemoEditor, CancelAnsweredNoGoesOnEditingTheLine) {
    MemoText memo;
    // Long lines, and enough of them, put memo text behind the notice box, which starts at row 13,
    // column 36. Over blank cells, a box that failed to restore what it covered could pass.
    for (int k = 1; k <= 14; ++k) memo.push_back("line " + std::to_string(k) + " with more text on it than the notice box is wide");
    const std::vector<std::string> typed{KeyF3, "FIRST"};
    auto before = Typed(memo, typed);
    auto asked = Typed(memo, {KeyF3, "FIRST", KeyCtrlC});
    EXPECT_EQ(asked->h.Text(15, 39, 22), "Revisions made will be");
    EXPECT_EQ(asked->h.Text(17, 40, 19), "<Y=YES> <Others=NO>");
    EXPECT_EQ(asked->h.Text(13, 36, 1), "╔");
    auto no = Typed(memo, {KeyF3, "FIRST", KeyCtrlC, KeyEnter});
    ExpectSameWindow(*no, *before);
    auto stored = Typed(memo, {KeyF3, "FIRST", KeyCtrlC, "n", "!", KeyCtrlEnd});
    MemoText expected = memo;
    expected[0] = "FIRST!" + memo[0].substr(6);
    EXPECT_EQ(stored->Reread(), expected);
}

TEST(MemoEditor, AStoreTheDiskRefusesKeepsTheEditorOpen) {
    int failures = 0;
    const auto run = [&failures](const std::vector<std::string>& keys) {
        auto m = std::make_unique<MemoDesk>();
        m->Stored({"old"});
        // Set only after the old memo is stored and before the keys run, so that the failure hits
        // the editor's store and not the preparation.
        failures = 1;
        // The test on the operation comes first, so only writes use up the count: the first write
        // gets ENOSPC and later ones go through. The hook refers to the test's own counter, which
        // is declared first and so outlives the desks.
        m->h.files.SetFaultHook([&failures](FileOp op, const std::string&) { return op == FileOp::Write && failures-- > 0 ? ENOSPC : 0; });
        for (const auto& k : keys) m->h.Keys({k});
        EXPECT_FALSE(m->Window({}));
        return m;
    };
    auto refused = run({KeyF3, KeyDown, "new line", KeyCtrlEnd, "k"});
    EXPECT_EQ(refused->p.LastError, 61);
    EXPECT_EQ(refused->Position(), -1);  // still the old memo
    EXPECT_EQ(refused->h.Text(25, 1, 19), " ■Memo  --  EDIT  │");
    EXPECT_EQ(refused->Page(), PageOf({"old", "new line"}));  // the disk-full notice painted over
    EXPECT_EQ(refused->p.Screen.CursorRow(), 6);
    // Column 17 is just behind the eight characters of "new line", which start in column 9: the
    // cursor is back where typing stopped.
    EXPECT_EQ(refused->p.Screen.CursorCol(), 17);

    // Stored on the next try, with nothing typed lost.
    auto again = run({KeyF3, KeyDown, "new line", KeyCtrlEnd, "k", "!", KeyCtrlEnd});
    EXPECT_EQ(again->p.LastError, 0);
    EXPECT_EQ(again->Reread(), (MemoText{"old", "new line!"}));
    EXPECT_EQ(again->h.Text(25, 1, 19), " ■Memo            │");
}

TEST(MemoEditor, HelpBoxShowsTheKeysAndLeavesTheWindowAsItWas) {
    // The first and third lines reach columns 70 and 68, well under the help box that starts at
    // column 57, so there is text for it to cover and give back.
    const MemoText memo = {std::string(62, 'w'), "second line", std::string(60, 'x')};
    const std::vector<std::string> typed{KeyF3, KeyDown, KeyEnd, " typed"};
    const auto with = [&typed](std::initializer_list<std::string> more) {
        std::vector<std::string> keys = typed;
        keys.insert(keys.end(), more);
        return keys;
    };
    auto before = Typed(memo, typed);
    auto during = Typed(memo, with({KeyF1}));
    auto after = Typed(memo, with({KeyF1, "q"}));

    const char* items[] = {"Ctrl+N", "  =Add NEW Line", "", "Ctrl+D", "  =Add DUPLICATE Line", "", "Ctrl+'-' (minus sign)",
                           "  =Delete Current Line", "", "Ctrl+'«─' (left arrow)", "  =Left 8 Spaces", "",
                           "Ctrl+'─»' (rght arrow)", "  =Right 8 Spaces", "", "", "  <Press any key...>"};
    EXPECT_EQ(during->h.Text(3, 57, 24), "╔══════════════════════╗");
    EXPECT_EQ(during->h.Text(23, 57, 24), "╚══════════════════════╝");
    for (int i = 0; i < 17; ++i) {
        std::string item = items[i];
        // Padding is counted in screen cells, not in UTF-8 bytes. The arrow characters take
        // several bytes but one cell each, and counting bytes would make those rows too short.
        item += std::string(22 - cp437::FromUtf8(item).size(), ' ');
        EXPECT_EQ(during->h.Text(6 + i, 58, 22), item) << i;
    }
    EXPECT_EQ(during->h.Attr(6, 58), AttrOf(0, 7));

    ExpectSameWindow(*after, *before);
    // The comparison above would also pass if the cursor were hidden in both runs.
    EXPECT_TRUE(after->p.Screen.CursorVisible());
    // Editing goes on where it was.
    auto stored = Typed(memo, with({KeyF1, "q", "!", KeyCtrlEnd}));
    EXPECT_EQ(stored->Reread(), (MemoText{memo[0], "second line typed!", memo[2]}));
}

// The box stands over the window's right side and over the workspace beside and below the
// window (rows 3 to 22 from column 73, and row 23 from column 57): once it closes, every cell
// it covered is as it was, the workspace's too, in character and colour.
TEST(MemoEditor, HelpBoxLeavesNothingBehindOverTheWorkspace) {
    const auto run = [](const std::vector<std::string>& keys) {
        auto m = std::make_unique<MemoDesk>();
        // Names of the full 23 characters, so that the grandparents' names reach column 79.
        for (int k = 1; k <= 47; ++k) StoreEntry(m->p, k, "Person " + std::to_string(k) + " with a long name");
        // Stored writes to the current pair, so the pair has to be set first. It matches the
        // pointer and the memo index used below, and F5 therefore opens this memo.
        m->Pair(1, 61);
        m->Stored({"a memo line that runs on under the box, past col 57"});
        m->p.View.Mode = 1;
        m->p.View.Pointer = 1;  // person 1, with topic 61 as the memo index
        for (const auto& k : keys) m->h.Keys({k});
        // The keys never leave the workspace, so the end of the script arrives as an exception. It
        // is caught here so that the screen can be examined as the last key left it.
        try {
            RunWorkspace(m->p);
        } catch (const ScriptEnded&) {
        }
        return m;
    };
    const std::vector<std::string> editing{KeyF5, KeyF3, KeyEnd, " and on"};
    auto before = run(editing);
    std::vector<std::string> withHelp = editing;
    withHelp.insert(withHelp.end(), {KeyF1, "q"});
    auto after = run(withHelp);

    // The fixture shows the fault: names of the workspace beside the window and below it.
    EXPECT_EQ(before->h.Text(4, 73, 8), " a long ");
    EXPECT_EQ(before->h.Text(23, 57, 24), "  Person 46 with a long ");

    // The whole screen is compared this time, since the box reaches outside the window; row 25 is
    // included, so the status line must be back as well.
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col)
            ASSERT_EQ(after->p.Screen.At(row, col), before->p.Screen.At(row, col)) << row << "," << col;
    EXPECT_EQ(after->p.Screen.CursorRow(), before->p.Screen.CursorRow());
    EXPECT_EQ(after->p.Screen.CursorCol(), before->p.Screen.CursorCol());
}
