/*
 * Checks the lists and marks of the workspace: the topic list that scrolls as a ring, the two
 * columns of categories, and the colours that show which persons and categories are matched. A
 * test sets up a family in memory, changes the view state or the match grid, and lets RunKeys feed
 * a key script until it runs out. It then reads characters and colours from the screen and
 * compares the view state. The harness keeps its state between calls, so a second RunKeys goes on
 * from where the first one stopped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "workspace/HideMarks.h"
#include "workspace/RedrawWorkspace.h"
#include "workspace/TopicAtRow.h"
#include "workspace_family.h"

namespace {

// SetUpFamily replaces the whole view state, so the mode, pointer and scroll have to be set after
// it.
std::unique_ptr<Harness> MemoMode(int topics, int pointer, int scroll) {
    auto h = std::make_unique<Harness>();
    SetUpFamily(*h, TreeShape::Full, 3, topics);
    h->p.View.Mode = 1;
    h->p.View.Pointer = static_cast<std::int16_t>(pointer);
    h->p.View.TopicScroll = static_cast<std::int16_t>(scroll);
    return h;
}

// The topic named on a screen row of the list ("╟", the pointer cell and the whole text), or ""
// for a blank row.
std::string ListedTopic(const Harness& h, int row) {
    // Tested first, because a blank row has no "╟" and would fail the check below. Column 2 is
    // left out of the returned text, since it may hold the pointer.
    if (h.Text(row, 1, 25) == std::string(25, ' ')) return "";
    EXPECT_EQ(h.Text(row, 1, 1), "╟") << "row " << row;
    return h.Text(row, 3, 23);
}

// The index starts at category 48 and the pointer at person 1, as SetUpFamily leaves them. Tests
// that need others set them before running keys.
std::unique_ptr<Harness> MatchUpMode(int categories, bool colour = true) {
    auto h = std::make_unique<Harness>();
    SetUpFamily(*h, TreeShape::Full, categories, 3, colour);
    h->p.View.Mode = 2;
    return h;
}

}  // namespace

TEST(WorkspaceTopics, ListRowsAndTheBlankLineBelow) {
    for (int topics : {3, 9, 12}) {
        auto h = MemoMode(topics, 1, 0);
        RunKeys(*h, {});
        // The list has nine rows at most. Twelve topics show 61 to 69 and the rest are reached by
        // scrolling, while three topics leave row 4 blank.
        const int rows = topics < 9 ? topics : 9;
        for (int r = 1; r <= rows; ++r) EXPECT_EQ(ListedTopic(*h, r), Full(TopicName(60 + r))) << topics;
        if (rows < 9) {
            EXPECT_EQ(h->Text(rows + 1, 1, 25), std::string(25, ' '));
        }
        EXPECT_EQ(h->Attr(1, 3), AttrOf(7, 0));
        EXPECT_EQ(h->Text(25, 1, 19), " ■Memo Mode       │");
    }
}

// In this mode the pointer names a row, 61 to 69, and not a topic. The topic shown is found by
// adding the scroll and going round the ring: with 12 topics and scroll 4, row 69 is 8 + 4 = 12
// places on, which wraps to topic 61. The pointer moves until it meets the first or last row, and
// from there the scroll moves instead.
TEST(WorkspaceTopics, UpAndDownScrollTheRing) {
    struct Case { int topics, pointer, scroll; std::string key; int toPointer, toScroll; int row; int shows; };
    const Case cases[] = {
        // Three topics: Down on the last row brings the first topic onto it.
        {3, 63, 0, KeyDown, 63, 1, 3, 61},
        {3, 62, 0, KeyDown, 63, 0, 3, 63},
        {3, 61, 0, KeyUp, 61, 2, 1, 63},
        // Nine topics: Down on row 69 scrolls by one; row 61 then shows 62, row 69 shows 61.
        {9, 69, 0, KeyDown, 69, 1, 1, 62},
        {9, 69, 0, KeyDown, 69, 1, 9, 61},
        {9, 61, 0, KeyUp, 61, 8, 1, 69},
        // Twelve topics: the scroll wraps from 11 to 0 and from 0 to 11.
        {12, 65, 0, KeyDown, 66, 0, 6, 66},
        {12, 69, 3, KeyDown, 69, 4, 9, 61},
        {12, 69, 11, KeyDown, 69, 0, 9, 69},
        {12, 61, 0, KeyUp, 61, 11, 1, 72},
        {12, 62, 0, KeyUp, 61, 0, 1, 61},
    };
    for (const Case& c : cases) {
        auto h = MemoMode(c.topics, c.pointer, c.scroll);
        RunKeys(*h, {c.key});
        const std::string what = std::to_string(c.topics) + " topics from row " + std::to_string(c.pointer);
        EXPECT_EQ(h->p.View.Pointer, c.toPointer) << what;
        EXPECT_EQ(h->p.View.TopicScroll, c.toScroll) << what;
        EXPECT_EQ(ListedTopic(*h, c.row), Full(TopicName(c.shows))) << what;
        // Pointer 61 is screen row 1, hence the 60 taken off. The glyph must follow the pointer
        // and not the topic.
        EXPECT_EQ(h->Text(c.toPointer - 60, 2, 1), "►") << what;
    }
}

// The expected scrolls fit a step of eight taken round the ring. With 12 topics, 8 + 8 = 16 wraps
// to 4, and 0 - 8 wraps to 4 as well. With three topics a step of eight comes to two, and a single
// topic cannot move.
TEST(WorkspaceTopics, Paging) {
    struct Case { int topics, scroll; std::string key; int toScroll; };
    const Case cases[] = {
        {12, 0, KeyPgDn, 8},  {12, 8, KeyPgDn, 4},  {12, 0, KeyPgUp, 4},  {12, 4, KeyPgUp, 8},
        {9, 0, KeyPgDn, 8},   {9, 8, KeyPgDn, 7},   {9, 0, KeyPgUp, 1},
        {3, 0, KeyPgDn, 2},   {3, 2, KeyPgDn, 1},   {3, 0, KeyPgUp, 1},
        {1, 0, KeyPgDn, 0},
    };
    for (const Case& c : cases) {
        auto h = MemoMode(c.topics, 61, c.scroll);
        RunKeys(*h, {c.key});
        const std::string what = std::to_string(c.topics) + " topics, scroll " + std::to_string(c.scroll);
        EXPECT_EQ(h->p.View.TopicScroll, c.toScroll) << what;
        // Paging moves the list under the pointer, which keeps its row.
        EXPECT_EQ(h->p.View.Pointer, 61) << what;
        EXPECT_EQ(ListedTopic(*h, 1), Full(TopicName(TopicAtRow(h->p, 61)))) << what;
    }
    // With nine or more topics the last row on the screen comes first after PgDn.
    auto h = MemoMode(20, 61, 0);
    // Rows 1 to 9 show 61 to 69 before the key. A scroll of 8 brings 69 to the top, so one topic
    // stays in view from page to page.
    RunKeys(*h, {KeyPgDn});
    EXPECT_EQ(ListedTopic(*h, 1), Full(TopicName(69)));
}

// Paging needs both memo mode and the pointer on the list. The first half has the mode but points
// at a person, and the second is in mode 0.
TEST(WorkspaceTopics, PagingOnlyOnTheTopicList) {
    auto memo = MemoMode(12, 5, 0);  // pointer on a person
    RunKeys(*memo, {KeyPgDn, KeyPgUp});
    EXPECT_EQ(memo->p.View.TopicScroll, 0);
    EXPECT_EQ(ListedTopic(*memo, 1), Full(TopicName(61)));

    auto tree = MemoMode(12, 5, 0);
    tree->p.View.Mode = 0;
    RunKeys(*tree, {KeyPgDn});
    EXPECT_EQ(tree->p.View.TopicScroll, 0);
}

// A stored scroll of 7 in a ring of five becomes 7 - 5 = 2. Row 1 then shows 63, and row 4 is 3 +
// 2 = 5 places on, back at topic 61.
TEST(WorkspaceTopics, ScrollOutOfRangeIsBroughtBack) {
    auto h = MemoMode(5, 61, 7);  // stored beyond the ring of five
    RunKeys(*h, {});
    EXPECT_EQ(h->p.View.TopicScroll, 2);
    EXPECT_EQ(ListedTopic(*h, 1), Full(TopicName(63)));
    EXPECT_EQ(ListedTopic(*h, 4), Full(TopicName(61)));
}

TEST(WorkspaceCategories, TwoColumns) {
    auto h = MatchUpMode(11);
    // Category 50 stands on row 3, away from the top, so the index colour cannot be mistaken for
    // that of the first row.
    h->p.View.MatchUpIndex = 50;
    RunKeys(*h, {});
    // The first column takes nine categories, 48 to 56, on rows 1 to 9. The last two of the eleven
    // go to the second column, which starts at screen column 27.
    for (int k = 48; k <= 56; ++k) {
        const int row = k - 47;
        EXPECT_EQ(h->Text(row, 1, 25), "▒ " + Full(CategoryName(k))) << k;
    }
    EXPECT_EQ(h->Text(1, 27, 25), "▒ " + Full(CategoryName(57)));
    EXPECT_EQ(h->Text(2, 27, 25), "▒ " + Full(CategoryName(58)));
    EXPECT_EQ(h->Text(3, 27, 25), std::string(25, ' '));
    // The index in its own colours; the others ordinary.
    EXPECT_EQ(h->Attr(3, 3), AttrOf(3, 0));
    // The first cell after the name: the index colour covers the text and not the blanks that fill
    // the entry to 23 characters.
    EXPECT_EQ(h->Attr(3, 3 + static_cast<int>(CategoryName(50).size())), AttrOf(7, 0));
    EXPECT_EQ(h->Attr(4, 3), AttrOf(7, 0));
    EXPECT_EQ(h->Text(21, 1, 11), "[Match-Ups]");
    EXPECT_EQ(h->Text(22, 1, 25), "  " + Full(CategoryName(50)));
    EXPECT_EQ(h->Text(25, 1, 19), " ■Match-Up Mode   │");
}

TEST(WorkspaceCategories, RowOfADeletedCategoryIsBlanked) {
    // One case for each column: 53 is on row 6 of the first, and 57 is on row 1 of the second.
    for (int last : {53, 57}) {
        auto h = MatchUpMode(last - 47);
        RunKeys(*h, {});
        // Lowered after the list has been drawn, so the old text is on the screen and the redraw
        // has to wipe it.
        h->p.View.LastCategory = static_cast<std::int16_t>(last - 1);
        RedrawWorkspace(h->p);
        const int row = last <= 56 ? last - 47 : last - 56;
        const int col = last <= 56 ? 1 : 27;
        EXPECT_EQ(h->Text(row, col, 25), std::string(25, ' ')) << last;
        EXPECT_EQ(h->Text(1, 1, 2), "▒ ") << last;
    }
}

TEST(WorkspaceMarks, ShownInTheMarkColours) {
    struct Scheme { bool colour; int markAttr, indexAttr; };
    // In the scheme without colour a mark and the index look alike, so both are expected in the
    // same reversed attribute.
    for (const Scheme& s : {Scheme{true, AttrOf(4, 0), AttrOf(3, 0)}, Scheme{false, AttrOf(0, 7), AttrOf(0, 7)}}) {
        // A category as the index: the persons marked for it.
        auto h = MatchUpMode(11, s.colour);
        // The grid is addressed by person and then category, and -1 means matched. The three
        // persons stand in different columns of the tree.
        for (int person : {3, 12, 45}) h->p.Family.MatchGrid(person, 48) = -1;
        h->p.Family.MatchGrid(4, 49) = -1;  // for another category
        RunKeys(*h, {});
        EXPECT_EQ(h->Attr(13, 3), s.markAttr) << "person 3";
        EXPECT_EQ(h->Attr(8, 31), s.markAttr) << "person 12";
        EXPECT_EQ(h->Attr(22, 59), s.markAttr) << "person 45";
        EXPECT_EQ(h->Attr(14, 3), AttrOf(7, 0)) << "person 4";
        EXPECT_EQ(h->Attr(1, 3), s.indexAttr) << "the index";

        // A person as the index: the categories marked for that person, in both columns.
        auto q = MatchUpMode(11, s.colour);
        q->p.View.MatchUpIndex = 5;
        // Category 49 is on row 2 of the first column and 58 on row 2 of the second, so both
        // columns are checked. Category 50 is matched with person 6 and must stay ordinary.
        for (int category : {49, 58}) q->p.Family.MatchGrid(5, category) = -1;
        q->p.Family.MatchGrid(6, 50) = -1;
        RunKeys(*q, {});
        EXPECT_EQ(q->Attr(2, 3), s.markAttr);
        EXPECT_EQ(q->Attr(2, 29), s.markAttr);
        EXPECT_EQ(q->Attr(3, 3), AttrOf(7, 0));
        EXPECT_EQ(q->Attr(15, 3), s.indexAttr) << "person 5";
        EXPECT_EQ(q->Text(22, 1, 25), "  " + Full(PersonName(5)));
    }
}

TEST(WorkspaceMarks, EnterChangesTheIndex) {
    auto h = MatchUpMode(4);
    Grid<std::int16_t, 0, 47, 47, 60>& g = h->p.Family.MatchGrid;
    // The two categories share person 12. Changing the index from 48 to 49 must therefore unmark
    // person 3, mark person 20 and leave 12 marked.
    g(3, 48) = g(12, 48) = -1;
    g(12, 49) = g(20, 49) = -1;
    h->p.View.Pointer = 49;
    RunKeys(*h, {KeyEnter});
    EXPECT_EQ(h->p.View.MatchUpIndex, 49);
    EXPECT_EQ(h->p.View.Pointer, 49);
    EXPECT_EQ(h->Attr(13, 3), AttrOf(7, 0)) << "person 3, no longer marked";
    EXPECT_EQ(h->Attr(8, 31), AttrOf(4, 0)) << "person 12";
    EXPECT_EQ(h->Attr(17, 31), AttrOf(4, 0)) << "person 20";
    EXPECT_EQ(h->Attr(1, 3), AttrOf(7, 0)) << "the old index";
    EXPECT_EQ(h->Attr(2, 3), AttrOf(3, 0)) << "the new index";
    EXPECT_EQ(h->Text(2, 2, 1), "►");
    EXPECT_EQ(h->Text(22, 1, 25), "  " + Full(CategoryName(49)));

    // Back to the first index: its marks come back.
    RunKeys(*h, {KeyUp, KeyEnter});
    EXPECT_EQ(h->p.View.MatchUpIndex, 48);
    EXPECT_EQ(h->Attr(13, 3), AttrOf(4, 0));
    EXPECT_EQ(h->Attr(17, 31), AttrOf(7, 0));
    EXPECT_EQ(h->Attr(2, 3), AttrOf(7, 0));

    // A person as the new index: categories marked for that person show.
    RunKeys(*h, {KeyTab, KeyDown, KeyDown, KeyEnter});  // to persons 1, 2, 3
    EXPECT_EQ(h->p.View.MatchUpIndex, 3);
    EXPECT_EQ(h->Attr(1, 3), AttrOf(4, 0)) << "category 48, marked for person 3";
    EXPECT_EQ(h->Attr(2, 3), AttrOf(7, 0));
    EXPECT_EQ(h->Attr(13, 3), AttrOf(3, 0)) << "person 3 is the index";
    EXPECT_EQ(h->Attr(8, 31), AttrOf(7, 0)) << "person 12's mark no longer shows";
}

// The pointer stands on a person who is also marked. Hiding the marks has to write a blank over
// the glyph and restore the ordinary colour, leaving the name in place.
TEST(WorkspaceMarks, HidingClearsTheGlyphOfAMarkedPerson) {
    auto h = MatchUpMode(4);
    h->p.Family.MatchGrid(3, 48) = -1;
    h->p.View.Pointer = 3;
    RunKeys(*h, {});
    ASSERT_EQ(h->Text(13, 2, 1), "►");
    HideMarks(h->p);
    EXPECT_EQ(h->Text(13, 2, 9), " Person 3");
    EXPECT_EQ(h->Attr(13, 3), AttrOf(7, 0));
}

TEST(WorkspaceMarks, SpaceToggles) {
    // The row and col give the first character of the pointed entry on the screen. The flips field
    // tells whether index and pointer are one person and one category, the one pairing that has a
    // cell in the grid.
    struct Case { int index, pointer, row, col; bool flips; };
    const Case cases[] = {
        {48, 7, 17, 3, true},    // a person against a category
        {5, 50, 3, 3, true},     // a category against a person
        {5, 58, 2, 29, true},    // in the second column
        {5, 7, 17, 3, false},    // two persons
        {48, 50, 3, 3, false},   // two categories
    };
    for (const Case& c : cases) {
        auto h = MatchUpMode(11);
        h->p.View.MatchUpIndex = static_cast<std::int16_t>(c.index);
        h->p.View.Pointer = static_cast<std::int16_t>(c.pointer);
        RunKeys(*h, {KeySpace});
        if (c.flips) {
            // The person is whichever of the two is 47 or less. With index 5 and pointer 50 that
            // is person 5 and category 50, the same cell as when the roles are reversed.
            const int person = c.pointer <= 47 ? c.pointer : c.index;
            const int category = c.pointer <= 47 ? c.index : c.pointer;
            EXPECT_EQ(h->p.Family.MatchGrid(person, category), -1) << c.pointer;
            EXPECT_EQ(h->Attr(c.row, c.col), AttrOf(4, 0)) << c.pointer;
            // The second Space finds the cell at -1 and puts it back to 0. The mark's colour goes
            // with it, which the check after the branches confirms.
            RunKeys(*h, {KeySpace});
            EXPECT_EQ(h->p.Family.MatchGrid(person, category), 0) << c.pointer;
        } else {
            // Looks at the whole grid, with its edge row 0 and column 47, so a write to a wrong
            // cell is found as well.
            for (int row = 0; row <= 47; ++row)
                for (int k = 47; k <= 60; ++k) EXPECT_EQ(h->p.Family.MatchGrid(row, k), 0) << row << "," << k;
        }
        EXPECT_EQ(h->Attr(c.row, c.col), AttrOf(7, 0)) << c.pointer;
        EXPECT_EQ(h->Text(c.row, c.col - 1, 1), "►") << c.pointer;
    }
}

// A redraw notes the pointer as the remembered place of its own group and leaves the other two as
// SetUpFamily set them: 1, 48 and 61. Pointer 63 changes the topic row alone, and -9 is in no
// group, so nothing changes.
TEST(WorkspaceRedraw, RemembersThePointersSide) {
    struct Case { int mode, pointer; };
    for (const Case& c : {Case{0, 7}, Case{1, 63}, Case{2, 50}, Case{0, -9}}) {
        auto h = MatchUpMode(11);
        h->p.View.Mode = static_cast<std::int16_t>(c.mode);
        h->p.View.Pointer = static_cast<std::int16_t>(c.pointer);
        // SetUpFamily already sets 3, so another value is needed here to show that the redraw puts
        // it back.
        h->p.NoticePlacement = 5;
        RedrawWorkspace(h->p);
        const ViewState& v = h->p.View;
        EXPECT_EQ(v.RememberedPerson, c.pointer >= 1 && c.pointer <= 47 ? c.pointer : 1);
        EXPECT_EQ(v.RememberedTopicRow, c.pointer > 60 ? c.pointer : 61);
        EXPECT_EQ(v.RememberedCategory, c.pointer >= 48 && c.pointer <= 60 ? c.pointer : 48);
        EXPECT_EQ(h->p.NoticePlacement, 3);
    }
}
