/*
 * Plays scripted keys to the real workspace loop over a family set up in memory, then checks the
 * screen, the view state and the files. A run normally stops when the script is used up, which
 * leaves the screen as it was while the loop waited for another key. Running again on the same
 * harness enters the workspace afresh but keeps the pointer, mode and remembered places of the run
 * before, so many tests go on from there. The notice tests first draw the workspace with an empty
 * script, then call WorkspaceNotice directly with one key to dismiss it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/KeyDecoder.h"
#include "workspace/WorkspaceNotice.h"
#include "workspace_family.h"

namespace {

// Mode is 0 for Tree, 1 for Memo and 2 for Match-Up. Pointer is 1 to 47 for a person, the same
// number negated for that person's description, from 48 for a category and from 61 for a topic
// row. Both are set after SetUpFamily, which resets the whole view; the remembered places keep its
// defaults (person 1, category 48, topic row 61) unless a test changes them.
std::unique_ptr<Harness> Workspace(int mode, int pointer, TreeShape shape = TreeShape::Full, int categories = 3,
                                   int topics = 3) {
    auto h = std::make_unique<Harness>();
    SetUpFamily(*h, shape, categories, topics);
    h->p.View.Mode = static_cast<std::int16_t>(mode);
    h->p.View.Pointer = static_cast<std::int16_t>(pointer);
    return h;
}

// The row comes back as UTF-8, so tests compare a prefix by the byte length of the expected text.
std::string Status(const Harness& h) { return h.Row(25); }
const std::string kTreeStatus = " ■Tree Mode       │ <F1-Help> <F2-Add New> <F3-Revise> <F8-Next Mode>";
const std::string kTreeStatusOnDescription = " ■Tree Mode       │ <F1-Help> <F3-Revise> <F8-Next Mode>";

// Characters only, still in code page 437: colours and the cursor do not take part in a
// comparison, and a search for UTF-8 text needs ToUtf8 first.
std::string Screen(const Harness& h) {
    std::string all;
    for (int row = 1; row <= 25; ++row) all += h.p.Screen.RowText(row) + "\n";
    return all;
}

}  // namespace

TEST(WorkspaceLoop, EntryClearsAndDrawsEverything) {
    auto h = Workspace(0, 5);
    // SetUpFamily already leaves 3 here, so it is changed first; otherwise the check below would
    // pass even if entry did not set it.
    h->p.NoticePlacement = 0;
    h->p.Screen.Print("left over from the main menu");
    RunKeys(*h, {});
    EXPECT_EQ(h->p.Screen.ClearCount(), 1);
    EXPECT_EQ(h->Text(1, 1, 28), " " + Full(PersonName(5)) + "    ");
    EXPECT_EQ(h->Text(2, 1, 24), " " + Full("About 5"));
    EXPECT_EQ(h->Text(15, 2, 9), "►Person 5");
    EXPECT_EQ(Status(*h).substr(0, kTreeStatus.size()), kTreeStatus);
    EXPECT_EQ(h->p.NoticePlacement, 3);
    EXPECT_FALSE(h->p.Loop.RedrawAll);
}

TEST(WorkspaceLoop, TabInTreeModeFlipsToTheDescriptionAndBack) {
    auto h = Workspace(0, 5);
    RunKeys(*h, {KeyTab});
    EXPECT_EQ(h->p.View.Pointer, -5);
    EXPECT_EQ(h->p.View.RememberedPerson, 5);
    EXPECT_EQ(h->Text(2, 1, 1), "►");
    EXPECT_EQ(h->Text(15, 2, 1), " ");
    EXPECT_EQ(h->p.Screen.CursorRow(), 2);
    EXPECT_EQ(h->p.Screen.CursorCol(), 2);
    EXPECT_EQ(Status(*h).substr(0, kTreeStatusOnDescription.size()), kTreeStatusOnDescription);
    // The shorter status must blank out the end of the longer one. FromUtf8 gives one byte per
    // column, which the UTF-8 text does not, as its box characters take three bytes each.
    EXPECT_EQ(Status(*h).substr(kTreeStatusOnDescription.size()),
              std::string(80 - cp437::FromUtf8(kTreeStatusOnDescription).size(), ' '));

    RunKeys(*h, {KeyTab});
    EXPECT_EQ(h->p.View.Pointer, 5);
    EXPECT_EQ(h->Text(2, 1, 1), " ");
    EXPECT_EQ(h->Text(15, 2, 1), "►");
    EXPECT_EQ(Status(*h).substr(0, kTreeStatus.size()), kTreeStatus);
}

// The remembered places are picked to land in different columns: topic row 63 is the third line of
// the left list, while category 58 is the second line of the right column, since the left one
// holds 48 to 56.
TEST(WorkspaceLoop, TabInTheListModesFlipsBetweenTreeAndList) {
    struct Case { int mode, remembered; int row, col; };
    for (const Case& c : {Case{1, 63, 3, 2}, Case{2, 58, 2, 28}}) {
        auto h = Workspace(c.mode, 5, TreeShape::Full, 11, 9);
        ViewState& v = h->p.View;
        (c.mode == 1 ? v.RememberedTopicRow : v.RememberedCategory) = static_cast<std::int16_t>(c.remembered);
        RunKeys(*h, {KeyTab});
        EXPECT_EQ(v.Pointer, c.remembered) << c.mode;
        EXPECT_EQ(v.RememberedPerson, 5);
        EXPECT_EQ(h->Text(c.row, c.col, 1), "►") << c.mode;
        EXPECT_EQ(h->Text(15, 2, 1), " ") << c.mode;

        // Starts on the list, where the first run left the pointer. Down goes from topic row 63 to
        // 64, but 58 is the last of eleven categories, so there it wraps to 48. Tab then stores
        // that place and returns to person 5.
        RunKeys(*h, {KeyDown, KeyTab});
        EXPECT_EQ(v.Pointer, 5) << c.mode;
        EXPECT_EQ(c.mode == 1 ? v.RememberedTopicRow : v.RememberedCategory, c.mode == 1 ? 64 : 48);
        EXPECT_EQ(h->Text(15, 2, 1), "►");
    }
}

TEST(WorkspaceLoop, EnterInMemoModeSetsTheIndexAndFlipsSides) {
    // On a person: the person becomes the index and the pointer goes to the topic list, where
    // each move changes the topic of the pair.
    auto h = Workspace(1, 5);
    h->p.View.RememberedTopicRow = 62;
    RunKeys(*h, {KeyEnter});
    EXPECT_EQ(h->p.View.MemoIndex, 5);
    EXPECT_EQ(h->p.View.Pointer, 62);
    // The index line is marked with a dot and is 25 columns wide; the other line of the pair is
    // 24.
    EXPECT_EQ(h->Text(21, 1, 25), "∙" + Full(PersonName(5)) + " ");
    EXPECT_EQ(h->Text(22, 1, 24), " " + Full(TopicName(62)));
    RunKeys(*h, {KeyDown});
    EXPECT_EQ(h->Text(22, 1, 24), " " + Full(TopicName(63)));
    EXPECT_EQ(h->p.MemoPerson, 5);
    EXPECT_EQ(h->p.MemoTopic, 63);

    // On a topic row: the topic shown there becomes the index, the pointer goes back to the
    // person it was on, and sideways moves change the person of the pair.
    auto t = Workspace(1, 63, TreeShape::Full, 3, 12);
    // With the list scrolled by two, row 63 shows topic 65. The index must take the topic, 65,
    // while the remembered row stays 63.
    t->p.View.TopicScroll = 2;
    t->p.View.RememberedPerson = 10;
    RunKeys(*t, {KeyEnter});
    EXPECT_EQ(t->p.View.MemoIndex, 65);
    EXPECT_EQ(t->p.View.Pointer, 10);
    EXPECT_EQ(t->p.View.RememberedTopicRow, 63);
    EXPECT_EQ(t->Text(21, 1, 24), " " + Full(PersonName(10)));
    EXPECT_EQ(t->Text(22, 1, 25), "∙" + Full(TopicName(65)) + " ");
    // Right goes from parent 10 to grandparent 28; the two Lefts of the next run end on the
    // subject, slot 1.
    RunKeys(*t, {KeyRight});
    EXPECT_EQ(t->Text(21, 1, 24), " " + Full(PersonName(28)));
    RunKeys(*t, {KeyLeft, KeyLeft});
    EXPECT_EQ(t->Text(21, 1, 24), " " + Full(PersonName(1)));
    EXPECT_EQ(t->p.MemoPerson, 1);
}

TEST(WorkspaceLoop, KeysWithoutMeaningChangeNothing) {
    // The key lists live as long as the cases array that they initialise. A Case copied to
    // somewhere that outlives the array would hold a dangling list.
    struct Case { int mode, pointer; std::initializer_list<std::string> keys; };
    const Case cases[] = {
        {0, 5, {KeyEnter, KeySpace, KeyEsc, "x", KeyPgDn}},
        {0, -5, {KeyUp, KeyDown, KeyEnter}},
        {1, 5, {KeySpace, KeyEsc, "x", KeyPgUp}},
        {1, 62, {KeyLeft, KeyRight, KeySpace}},
        {2, 5, {KeyEsc, "x", KeyPgDn}},
    };
    for (const Case& c : cases) {
        // The reference is a run without keys on the same setup, so whatever entry draws cancels
        // out and only the effect of the keys can differ.
        auto before = Workspace(c.mode, c.pointer);
        RunKeys(*before, {});
        auto after = Workspace(c.mode, c.pointer);
        RunKeys(*after, c.keys);
        EXPECT_EQ(Screen(*after), Screen(*before)) << "mode " << c.mode << " pointer " << c.pointer;
        EXPECT_EQ(after->p.View.Pointer, c.pointer);
        EXPECT_EQ(after->p.View.Mode, c.mode);
        EXPECT_EQ(after->p.View.MemoIndex, 61);
        EXPECT_EQ(after->p.View.MatchUpIndex, 48);
    }
}

namespace {

// Runs the workspace on keys that a vector holds, as RunKeys does.
void RunVector(Harness& h, const std::vector<std::string>& keys) {
    h.Keys(keys);
    // Both ways out look the same to the caller: the script running dry, or the workspace
    // returning by itself. Other exceptions still reach the test.
    try {
        RunWorkspace(h.p);
    } catch (const ScriptEnded&) {
    }
}

}  // namespace

TEST(WorkspaceLoop, APasteIsNoKeyOutsideALineBeingTyped) {
    // The text would do harm if it were taken as single keys: "y" answers yes to the delete
    // question and "q" picks quit in the file menu.
    const std::string paste = PasteKey("y\rq");
    // At a command, at the delete question and in the file menu: as if it had not come.
    const struct {
        const char* where;
        std::vector<std::string> keys;
        const char* stillShown;
    } cases[] = {
        {"workspace", {}, "Tree Mode"},
        {"delete question", {KeyF4}, "<Y=YES> <Others=NO>"},
        {"file menu", {KeyF10}, "Q = QUIT without saving"},
    };
    for (const auto& c : cases) {
        auto without = Workspace(0, 5);
        RunVector(*without, c.keys);
        auto with = Workspace(0, 5);
        std::vector<std::string> keys = c.keys;
        keys.push_back(paste);
        RunVector(*with, keys);
        EXPECT_EQ(Screen(*with), Screen(*without)) << c.where;
        // Equal screens alone would also pass if neither run had reached the prompt, so this
        // checks that it is really open.
        EXPECT_NE(cp437::ToUtf8(Screen(*with)).find(c.stillShown), std::string::npos) << c.where;
        // A deletion would show here, whether it emptied slot 5 or moved the next name into it.
        EXPECT_EQ(TrimRight(Entry(with->p, 5)), PersonName(5)) << c.where;
        EXPECT_EQ(TrimRight(Entry(with->p, 6)), PersonName(6)) << c.where;
    }
}

TEST(WorkspaceLoop, APastedLineBreakAndCommandKeysStayInTheNameBeingRevised) {
    // What a terminal sends for a name, a line break, F4 and "y" pasted while a name is
    // revised; then Enter.
    auto h = Workspace(0, 5);
    std::vector<std::string> keys{KeyF3};
    // The text between the two paste marks arrives as one paste, and only the last \r is a real
    // Enter. In the name the pasted \r becomes a space and the escape character is dropped, which
    // leaves "Dee OSy" in front of the old name.
    for (const auto& k : KeyDecoder().DecodeAll("\x1b[200~Dee\r\x1bOSy\x1b[201~\r")) keys.push_back(k);
    RunVector(*h, keys);
    EXPECT_EQ(TrimRight(Entry(h->p, 5)), "Dee OSy" + PersonName(5));
    // If F4, "y" or the line break had acted as a command, another slot could have changed.
    for (int k = 1; k <= 47; ++k)
        if (k != 5) {
            EXPECT_EQ(TrimRight(Entry(h->p, k)), PersonName(k)) << k;
        }
    EXPECT_EQ(h->p.View.Pointer, 5);
    EXPECT_EQ(Status(*h).substr(0, kTreeStatus.size()), kTreeStatus);
}

TEST(WorkspaceLoop, F8CyclesTheModes) {
    struct Case { int mode, pointer, rememberedPerson; int after1; };
    const Case cases[] = {
        {0, 5, 1, 5},     // on a name
        {0, -5, 3, 3},    // on a description: to the remembered person
        {1, 63, 7, 7},    // on the topic list
        {1, 9, 7, 9},
        {2, 50, 7, 7},    // on the category list
    };
    // A pointer on a person stays where it is; from a description or a list it goes to the
    // remembered person. From topic row 63 with person 7 remembered, F8 gives mode 2 and pointer
    // 7, and 63 is kept as the topic row.
    for (const Case& c : cases) {
        auto h = Workspace(c.mode, c.pointer);
        h->p.View.RememberedPerson = static_cast<std::int16_t>(c.rememberedPerson);
        RunKeys(*h, {KeyF8});
        const ViewState& v = h->p.View;
        EXPECT_EQ(v.Mode, (c.mode + 1) % 3);
        EXPECT_EQ(v.Pointer, c.after1) << "mode " << c.mode << " pointer " << c.pointer;
        if (c.mode == 1 && c.pointer > 60) {
            EXPECT_EQ(v.RememberedTopicRow, c.pointer);
        }
        if (c.mode == 2) {
            EXPECT_EQ(v.RememberedCategory, c.pointer);
        }
        // With the first press this makes three, so the mode is back where it began. The pointer
        // stays on the person and does not return to the list or description.
        RunKeys(*h, {KeyF8, KeyF8});
        EXPECT_EQ(v.Mode, c.mode);
        EXPECT_EQ(v.Pointer, c.after1);
        EXPECT_EQ(v.Pointer, v.RememberedPerson);
    }
}

TEST(WorkspaceLoop, F8RedrawsTheUpperAndLowerLeft) {
    auto h = Workspace(0, 5, TreeShape::Full, 11, 12);
    RunKeys(*h, {KeyF8});  // to Memo Mode: the topic list and the preview
    EXPECT_EQ(h->Text(9, 1, 25), "╟ " + Full(TopicName(69)));
    EXPECT_EQ(h->Text(21, 1, 24), " " + Full(PersonName(5)));
    EXPECT_EQ(h->Text(24, 1, 2), "> ");
    EXPECT_EQ(h->Text(25, 1, 19), " ■Memo Mode       │");

    RunKeys(*h, {KeyF8});  // to Match-Up Mode: the categories replace the topics
    EXPECT_EQ(h->Text(9, 1, 25), "▒ " + Full(CategoryName(56)));
    EXPECT_EQ(h->Text(2, 27, 25), "▒ " + Full(CategoryName(58)));
    EXPECT_EQ(h->Text(21, 1, 29), "[Match-Ups]" + std::string(18, ' '));
    EXPECT_EQ(h->Text(24, 1, 29), std::string(29, ' '));
    EXPECT_EQ(h->Text(25, 1, 19), " ■Match-Up Mode   │");

    RunKeys(*h, {KeyF8});  // back to Tree Mode
    EXPECT_EQ(h->Text(1, 1, 25), " " + Full(PersonName(5)) + " ");
    // Rows 1 and 2 hold the name and the description in Tree Mode, so only the list lines below
    // them must be blank.
    for (int row = 3; row <= 9; ++row) EXPECT_EQ(h->Text(row, 1, 25), std::string(25, ' ')) << row;
    EXPECT_EQ(h->Text(1, 27, 25), std::string(25, ' '));
    EXPECT_EQ(h->Text(21, 1, 29), std::string(29, ' '));
    EXPECT_EQ(Status(*h).substr(0, kTreeStatus.size()), kTreeStatus);
}

// The lower left is shared by the notice, the tree and the match-up lines. With slot 8 empty there
// is no name to put back in rows 18 and 19, but the heading and the index in rows 21 and 22 must
// return, and the colours with them.
TEST(WorkspaceNotice, ClearedOverMatchUpModeWithoutPersonEight) {
    auto h = Workspace(2, 5, TreeShape::Gappy, 3, 3);
    h->p.View.MatchUpIndex = 49;
    RunKeys(*h, {});
    h->Keys({"k"});
    WorkspaceNotice(h->p, 105);
    for (int row : {18, 19, 20, 23}) EXPECT_EQ(h->Text(row, 2, 29), std::string(29, ' ')) << row;
    EXPECT_EQ(h->Text(21, 1, 30), "[Match-Ups]" + std::string(19, ' '));
    EXPECT_EQ(h->Text(22, 1, 30), "  " + Full(CategoryName(49)) + std::string(5, ' '));
    for (int row = 18; row <= 23; ++row) EXPECT_EQ(h->Attr(row, 27), AttrOf(7, 0)) << row;
}

TEST(WorkspaceNotice, ClearedAndTreeRedrawnWhenPersonEightHasAName) {
    auto h = Workspace(0, 5);
    RunKeys(*h, {});
    // Any place outside the box will do; the notice must put the cursor back there.
    h->p.Screen.Locate(11, 40);
    h->Keys({"k"});
    WorkspaceNotice(h->p, 105);
    // Slot 8 stands in row 18 and slot 9 in row 19, both under the box, so clearing it must be
    // followed by drawing them again.
    EXPECT_EQ(h->Text(18, 1, 30), "  Person 8" + std::string(20, ' '));
    EXPECT_EQ(h->Text(19, 1, 30), "  Person 9" + std::string(20, ' '));
    for (int row = 20; row <= 23; ++row) EXPECT_EQ(h->Text(row, 1, 30), std::string(30, ' ')) << row;
    EXPECT_EQ(h->Text(21, 31, 9), "Person 24");  // right of the box, untouched
    EXPECT_EQ(h->p.Screen.CursorRow(), 11);
    EXPECT_EQ(h->p.Screen.CursorCol(), 40);
}

TEST(WorkspaceNotice, TreeModeWithoutPersonEightOnlyClears) {
    auto h = Workspace(0, 2, TreeShape::Gappy);
    RunKeys(*h, {});
    h->Keys({"k"});
    WorkspaceNotice(h->p, 102);
    for (int row = 18; row <= 23; ++row) EXPECT_EQ(h->Text(row, 1, 30), std::string(30, ' ')) << row;
}

TEST(WorkspaceNotice, OtherPlacementsStay) {
    auto h = Workspace(0, 2, TreeShape::Gappy);
    RunKeys(*h, {});
    // Set after the run, because entering the workspace puts the placement back to 3.
    h->p.NoticePlacement = 5;
    h->Keys({"k"});
    WorkspaceNotice(h->p, 105);
    EXPECT_EQ(h->Text(10, 47, 20), "This group is at its");
}

TEST(WorkspaceLoop, F10LeftWithEscRedrawsAndGoesOn) {
    auto h = Workspace(2, 50, TreeShape::Full, 11);
    h->p.View.MatchUpIndex = 5;
    // Marks the pair of index 5 and category 50, so that the redraw has a mark to bring back in
    // row 3.
    h->p.Family.MatchGrid(5, 50) = -1;
    RunKeys(*h, {KeyF10, KeyEsc});
    EXPECT_EQ(h->p.Screen.ClearCount(), 2);
    EXPECT_EQ(h->p.View.Mode, 2);
    EXPECT_EQ(h->p.View.Pointer, 50);
    EXPECT_EQ(h->p.NoticePlacement, 3);
    EXPECT_EQ(h->Text(3, 2, 1), "►");
    EXPECT_EQ(h->Attr(3, 3), AttrOf(4, 0));  // the mark is shown again
    EXPECT_EQ(h->Text(4, 39, 16), std::string(16, ' '));  // the menu is gone
    EXPECT_EQ(h->Text(25, 1, 19), " ■Match-Up Mode   │");
    // Saying no to quitting keeps the workspace too (a second run: one clear on entry, one after).
    RunKeys(*h, {KeyF10, "q", "n", KeyDown});
    EXPECT_EQ(h->p.View.Pointer, 51);
    EXPECT_EQ(h->p.Screen.ClearCount(), 4);
}

TEST(WorkspaceLoop, F10QuitEndsTheWorkspaceWithEveryFileClosed) {
    auto h = Workspace(0, 5);
    h->p.WorkFileName = "(DELETE!.ME)";
    // A real open file, so that the closing and the deletion can both be seen afterwards.
    h->p.WorkFile = h->files.CreateEmpty(h->p.WorkFileName);
    ASSERT_NE(h->p.WorkFile, 0);
    h->Keys({KeyF10, "Q", "y"});
    // Called without a catch: if the loop asked for a fourth key, ScriptEnded would fail the test.
    RunWorkspace(h->p);  // returns instead of waiting for another key
    EXPECT_EQ(TrimRight(Entry(h->p, 0)), " (quit)");
    EXPECT_EQ(h->p.WorkFile, 0);
    EXPECT_EQ(h->p.FamilyFile, 0);
    EXPECT_FALSE(h->files.Exists("(DELETE!.ME)"));
    EXPECT_TRUE(h->con.ScriptEmpty());
}
