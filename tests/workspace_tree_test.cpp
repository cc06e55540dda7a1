#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "workspace/EntryCell.h"
#include "workspace_family.h"

namespace {

// Where each run of entries stands: the pointer cell of the first, and the rows go on down.
struct CellRun { int first, last, row, col; };
constexpr CellRun kPersonCells[] = {
    {1, 1, 11, 1},   {2, 9, 12, 2},   {10, 10, 6, 29}, {11, 18, 7, 30}, {19, 19, 16, 29},
    {20, 27, 17, 30}, {28, 28, 2, 57}, {29, 32, 3, 58}, {33, 33, 8, 57}, {34, 37, 9, 58},
    {38, 38, 14, 57}, {39, 42, 15, 58}, {43, 43, 20, 57}, {44, 47, 21, 58},
};

std::unique_ptr<Harness> Workspace(TreeShape shape, int mode, int pointer, int categories = 3, int topics = 3) {
    auto h = std::make_unique<Harness>();
    SetUpFamily(*h, shape, categories, topics);
    h->p.View.Mode = static_cast<std::int16_t>(mode);
    h->p.View.Pointer = static_cast<std::int16_t>(pointer);
    return h;
}

}  // namespace

TEST(WorkspaceTree, EveryPersonAtItsCell) {
    auto h = Workspace(TreeShape::Full, 0, 1);
    RunKeys(*h, {});
    for (const CellRun& r : kPersonCells) {
        for (int k = r.first; k <= r.last; ++k) {
            const int row = r.row + (k - r.first);
            const std::string name = PersonName(k);
            EXPECT_EQ(h->Text(row, r.col + 1, static_cast<int>(name.size())), name) << "person " << k;
            EXPECT_EQ(h->Attr(row, r.col + 1), AttrOf(7, 0)) << "person " << k;
            if (k != 1) {
                EXPECT_EQ(h->Text(row, r.col, 1), " ") << "pointer cell of " << k;
            }
        }
    }
    // The pointer stands on the subject, with the cursor in the first text column.
    EXPECT_EQ(h->Text(11, 1, 1), "►");
    EXPECT_EQ(h->Attr(11, 1), AttrOf(5, 0));
    EXPECT_EQ(h->p.Screen.CursorRow(), 11);
    EXPECT_EQ(h->p.Screen.CursorCol(), 2);
    EXPECT_TRUE(h->p.Screen.CursorVisible());
    EXPECT_FALSE(h->p.Screen.CursorIsBlock());
    // The tree lines are drawn too, and a head's name covers the start of its hyphen run.
    EXPECT_EQ(h->Text(11, 10, 18), std::string(16, '-') + "─┤");
    EXPECT_EQ(h->Text(2, 55, 2), "┌─");
}

TEST(WorkspaceTree, EntryCellActions) {
    struct Case { int index, row, col; };
    // A few cells of each kind: persons, both category columns, topic rows, a description.
    const Case cells[] = {{1, 11, 1},  {9, 19, 2},  {18, 14, 30}, {47, 24, 58}, {48, 1, 2},
                          {56, 9, 2},  {57, 1, 28}, {60, 4, 28},  {61, 1, 2},   {69, 9, 2},
                          {-1, 2, 1},  {-47, 2, 1}};
    for (const Case& c : cells) {
        Harness h;
        SetColourScheme(h.p, true);
        h.p.Screen.Color(2, 1);
        EntryCell(h.p, c.index, CellAction::Pointer);
        EXPECT_EQ(h.Text(c.row, c.col, 1), "►") << c.index;
        EXPECT_EQ(h.Attr(c.row, c.col), AttrOf(5, 0)) << c.index;
        EXPECT_EQ(h.p.Screen.CursorRow(), c.row);
        EXPECT_EQ(h.p.Screen.CursorCol(), c.col + 1) << c.index;
        EXPECT_EQ(h.p.Screen.Foreground(), 5);  // the pointer colour stays selected

        EntryCell(h.p, c.index, CellAction::EditMarker);
        EXPECT_EQ(h.Text(c.row, c.col, 1), "▌") << c.index;
        EXPECT_EQ(h.Attr(c.row, c.col), AttrOf(5, 0));

        h.p.Screen.Color(2, 1);
        EntryCell(h.p, c.index, CellAction::Step);
        EXPECT_EQ(h.Text(c.row, c.col, 1), "▌") << "step writes nothing at " << c.index;
        EXPECT_EQ(h.p.Screen.CursorCol(), c.col + 1);

        EntryCell(h.p, c.index, CellAction::Blank);
        EXPECT_EQ(h.Text(c.row, c.col, 1), " ") << c.index;
        EXPECT_EQ(h.Attr(c.row, c.col), AttrOf(2, 1));  // the blank is in the current colours
        EXPECT_EQ(h.p.Screen.CursorCol(), c.col + 1);
    }
}

TEST(WorkspaceTree, PointerMoves) {
    struct Case { TreeShape shape; int mode, categories; int from; std::string key; int to; };
    const TreeShape F = TreeShape::Full, G = TreeShape::Gappy;
    const Case cases[] = {
        // Down: within a group while the next slot is used, else to the next group's head.
        {F, 0, 3, 5, KeyDown, 6},    {F, 0, 3, 9, KeyDown, 10},  {F, 0, 3, 18, KeyDown, 19},
        {F, 0, 3, 27, KeyDown, 28},  {F, 0, 3, 32, KeyDown, 33}, {F, 0, 3, 46, KeyDown, 47},
        {F, 0, 3, 47, KeyDown, 1},   {G, 0, 3, 3, KeyDown, 10},  {G, 0, 3, 11, KeyDown, 19},
        {G, 0, 3, 19, KeyDown, 28},  {G, 0, 3, 43, KeyDown, 1},  {G, 0, 3, 33, KeyDown, 38},
        // Up: from a head to the last used slot of the group before.
        {F, 0, 3, 1, KeyUp, 47},     {F, 0, 3, 10, KeyUp, 9},    {F, 0, 3, 19, KeyUp, 18},
        {F, 0, 3, 28, KeyUp, 27},    {F, 0, 3, 33, KeyUp, 32},   {F, 0, 3, 38, KeyUp, 37},
        {F, 0, 3, 43, KeyUp, 42},    {F, 0, 3, 6, KeyUp, 5},     {G, 0, 3, 1, KeyUp, 43},
        {G, 0, 3, 10, KeyUp, 3},     {G, 0, 3, 19, KeyUp, 11},   {G, 0, 3, 28, KeyUp, 19},
        {G, 0, 3, 33, KeyUp, 30},    {G, 0, 3, 2, KeyUp, 1},
        // Left, towards the subject.
        {F, 0, 3, 10, KeyLeft, 1},   {F, 0, 3, 27, KeyLeft, 1},  {F, 0, 3, 28, KeyLeft, 10},
        {F, 0, 3, 37, KeyLeft, 10},  {F, 0, 3, 38, KeyLeft, 19}, {F, 0, 3, 47, KeyLeft, 19},
        {F, 0, 3, 1, KeyLeft, 1},    {F, 0, 3, 9, KeyLeft, 9},
        // Right: brothers and sisters go to the lower branch.
        {F, 0, 3, 1, KeyRight, 10},  {F, 0, 3, 2, KeyRight, 19}, {F, 0, 3, 9, KeyRight, 19},
        {F, 0, 3, 10, KeyRight, 28}, {F, 0, 3, 11, KeyRight, 33}, {F, 0, 3, 18, KeyRight, 33},
        {F, 0, 3, 19, KeyRight, 38}, {F, 0, 3, 20, KeyRight, 43}, {F, 0, 3, 27, KeyRight, 43},
        {F, 0, 3, 28, KeyRight, 28}, {F, 0, 3, 47, KeyRight, 47},
        // A description line holds the pointer against every arrow.
        {F, 0, 3, -5, KeyUp, -5},    {F, 0, 3, -5, KeyDown, -5}, {F, 0, 3, -5, KeyLeft, -5},
        {F, 0, 3, -5, KeyRight, -5}, {F, 0, 3, -10, KeyLeft, -10}, {F, 0, 3, -1, KeyRight, -1},
        // Categories: the list wraps; Right into the second column only where it is in use.
        {F, 2, 11, 58, KeyDown, 48}, {F, 2, 11, 48, KeyUp, 58},  {F, 2, 11, 56, KeyDown, 57},
        {F, 2, 11, 57, KeyUp, 56},   {F, 2, 11, 48, KeyRight, 57}, {F, 2, 11, 49, KeyRight, 58},
        {F, 2, 11, 50, KeyRight, 58}, {F, 2, 11, 56, KeyRight, 58}, {F, 2, 11, 57, KeyLeft, 48},
        {F, 2, 11, 58, KeyLeft, 49}, {F, 2, 11, 49, KeyLeft, 49}, {F, 2, 11, 57, KeyRight, 57},
        {F, 2, 9, 48, KeyRight, 48}, {F, 2, 9, 56, KeyRight, 56}, {F, 2, 13, 52, KeyRight, 60},
        {F, 2, 13, 56, KeyRight, 60}, {F, 2, 13, 60, KeyDown, 48}, {F, 2, 1, 48, KeyDown, 48},
        // Topic rows: no sideways moves.
        {F, 1, 3, 62, KeyLeft, 62},  {F, 1, 3, 62, KeyRight, 62}, {F, 1, 3, 63, KeyUp, 62},
    };
    for (const Case& c : cases) {
        auto h = Workspace(c.shape, c.mode, c.from, c.categories, 3);
        const std::string what = "from " + std::to_string(c.from) + " key " + std::to_string(c.key[1]) +
                                 (c.shape == G ? " (gappy)" : "");
        RunKeys(*h, {c.key});
        EXPECT_EQ(h->p.View.Pointer, c.to) << what;
        // The glyph stands at the new cell only.
        int row = 0, col = 0;
        ASSERT_TRUE(PointerCell(c.to, row, col));
        EXPECT_EQ(h->Text(row, col, 1), "►") << what;
        if (c.from != c.to && c.from > 0) {
            ASSERT_TRUE(PointerCell(c.from, row, col));
            EXPECT_EQ(h->Text(row, col, 1), " ") << what;
        }
    }
}

TEST(WorkspaceTree, BlankHeadHoldsThePointer) {
    auto h = Workspace(TreeShape::Gappy, 0, 11);
    RunKeys(*h, {KeyDown});
    EXPECT_EQ(h->p.View.Pointer, 19);
    EXPECT_EQ(h->Text(16, 29, 1), "►");
    EXPECT_EQ(h->Text(1, 2, 23), std::string(23, ' '));  // the blank name at the top left
}

TEST(WorkspaceTree, TreeModeShowsNameAndDescriptionOfThePointer) {
    auto h = Workspace(TreeShape::Full, 0, 17);
    StoreEntry(h->p, 10, "A much longer name here");
    RunKeys(*h, {KeyLeft, KeyRight, KeyDown});  // 17 -> 1 -> 10 -> 11
    EXPECT_EQ(h->p.View.Pointer, 11);
    // The whole padded fields: the longer text before leaves nothing behind.
    EXPECT_EQ(h->Text(1, 1, 25), " " + Full(PersonName(11)) + " ");
    EXPECT_EQ(h->Text(2, 2, 23), Full("About 11"));
    EXPECT_EQ(h->Attr(1, 2), AttrOf(7, 0));
}
