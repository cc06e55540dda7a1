// The double match-up: two persons or two categories, a YES or NO for each, and the entries of
// the other kind that meet both shown in the mark colours.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "editing/DoubleMatchUp.h"
#include "editing_family.h"
#include "workspace/EntryCell.h"

namespace {

constexpr std::initializer_list<int> kNamed = {1, 2, 3, 10, 11, 19, 28, 33, 38, 43};

// Match-Up Mode over the persons above and eleven categories (57 and 58 in the second column),
// with no marks, the match-up index and the pointer given.
std::unique_ptr<Harness> DoubleMatchUpOn(int first, int second) {
    auto h = FamilyOf(kNamed, 2, second, 11);
    h->p.Family.MatchGrid.Fill(0);
    h->p.View.MatchUpIndex = static_cast<std::int16_t>(first);
    RunKeys(*h, {});
    return h;
}

void Mark(Program& p, int person, std::initializer_list<int> categories) {
    for (int k : categories) p.Family.MatchGrid(person, k) = -1;
}

// The attribute of an entry's first text column.
int TextAttr(const Harness& h, int entry) {
    int row = 0, col = 0;
    PointerCell(entry, row, col);
    return h.Attr(row, col + 1);
}

const std::string kChoosing = " ■Double Match-Up │<ESC-Leave This Menu> <SPACE-Toggle> <↕-Move> <ENTER-Show>";
const std::string kFound = " ■Double Match-Up │ Double match-ups for this combination.  Press any key...";
const std::string kNone = " ■Double Match-Up │ NO double match-ups for this combination.  Press any key...";

}  // namespace

TEST(EditingDoubleMatchUp, TheFirstOfARunAsksYesAndYes) {
    auto h = DoubleMatchUpOn(1, 2);
    Mark(h->p, 1, {48, 49});  // marked for the index: shown in the mark colours until F6 starts
    RunKeys(*h, {});
    EXPECT_TRUE(RunsOut(*h, {}, DoubleMatchUp));
    EXPECT_EQ(h->Text(21, 1, 29), "*YES* Person 1" + std::string(15, ' '));
    EXPECT_EQ(h->Text(22, 1, 29), "  and" + std::string(24, ' '));
    EXPECT_EQ(h->Text(23, 1, 29), "*YES* Person 2" + std::string(15, ' '));
    const ColourScheme& c = h->p.Colours;
    EXPECT_EQ(h->Attr(21, 1), AttrOf(c.IndexFg, c.IndexBg));
    EXPECT_EQ(h->Attr(22, 3), AttrOf(c.TextFg, 0));
    EXPECT_EQ(h->Attr(23, 14), AttrOf(c.IndexFg, c.IndexBg));
    EXPECT_EQ(TrimRight(h->Row(25)), kChoosing);
    // Both entries carry the pointer glyph; the index has lost its colours, the marks are hidden.
    EXPECT_EQ(h->Text(11, 1, 9), "►Person 1");
    EXPECT_EQ(h->Text(12, 2, 9), "►Person 2");
    EXPECT_EQ(TextAttr(*h, 1), AttrOf(c.TextFg, 0));
    EXPECT_EQ(TextAttr(*h, 48), AttrOf(c.TextFg, 0));
    EXPECT_EQ(h->p.Screen.CursorRow(), 21);
    EXPECT_EQ(h->p.Screen.CursorCol(), 2);
}

TEST(EditingDoubleMatchUp, TwoPersonsShowTheCategoriesInUseThatMeetBoth) {
    auto h = DoubleMatchUpOn(1, 2);
    Mark(h->p, 1, {48, 50, 57, 58});
    Mark(h->p, 2, {50, 52, 57});
    Mark(h->p, 3, {49});
    Mark(h->p, 1, {59});  // beyond the last category: never reported
    Mark(h->p, 2, {59});
    const std::string before = Dump(h->p);
    EXPECT_TRUE(RunsOut(*h, {KeyEnter}, DoubleMatchUp));  // waiting for the key after the search
    const ColourScheme& c = h->p.Colours;
    for (int k = 48; k <= 60; ++k) {
        const bool both = k == 50 || k == 57;
        EXPECT_EQ(TextAttr(*h, k), both ? AttrOf(c.MarkFg, c.MarkBg) : AttrOf(c.TextFg, 0)) << k;
    }
    EXPECT_EQ(h->Text(1, 29, 11), "Category 57");
    EXPECT_EQ(TrimRight(h->Row(25)), kFound);
    EXPECT_EQ(FirstDifference(Dump(h->p), before), "") << "nothing in the record changes";

    // NO and NO, every category in use fitting one of the two: the places above the last
    // category, which fit neither, are not reported.
    auto g = DoubleMatchUpOn(1, 2);
    for (int k = 48; k <= 58; ++k) Mark(g->p, k % 2 == 0 ? 1 : 2, {k});
    g->p.Double.DoubleFirstNo = g->p.Double.DoubleSecondNo = -1;
    EXPECT_TRUE(RunsOut(*g, {KeyEnter}, DoubleMatchUp));
    EXPECT_EQ(TrimRight(g->Row(25)), kNone);
}

TEST(EditingDoubleMatchUp, TwoCategoriesNoAndNoCountOnlyNamedPersons) {
    // Persons that fit neither category: 3, 11, 19, 28, 33, 38 and 43. The empty slots fit
    // neither too, but they are nobody.
    auto h = DoubleMatchUpOn(48, 49);
    Mark(h->p, 1, {48});
    Mark(h->p, 2, {49});
    Mark(h->p, 10, {48, 49});
    Mark(h->p, 3, {50});
    EXPECT_TRUE(RunsOut(*h, {KeySpace, KeyDown, KeySpace, KeyEnter}, DoubleMatchUp));
    EXPECT_EQ(h->Text(21, 1, 29), "*NO* Category 48 " + std::string(12, ' '));
    EXPECT_EQ(h->Text(23, 1, 29), "*NO* Category 49 " + std::string(12, ' '));
    const ColourScheme& c = h->p.Colours;
    for (int person = 1; person <= 47; ++person) {
        const bool shown = person == 3 || person == 11 || person == 19 || person == 28 || person == 33 ||
                           person == 38 || person == 43;
        EXPECT_EQ(TextAttr(*h, person), shown ? AttrOf(c.MarkFg, c.MarkBg) : AttrOf(c.TextFg, 0)) << person;
    }
    EXPECT_EQ(TrimRight(h->Row(25)), kFound);

    // Every named person fits one of the two: none found, whatever the empty slots hold.
    auto g = DoubleMatchUpOn(48, 49);
    for (int person : kNamed) Mark(g->p, person, {person % 2 == 0 ? 48 : 49});
    g->p.Double.DoubleFirstNo = g->p.Double.DoubleSecondNo = -1;
    EXPECT_TRUE(RunsOut(*g, {KeyEnter}, DoubleMatchUp));
    EXPECT_EQ(TrimRight(g->Row(25)), kNone);
    for (int person = 1; person <= 47; ++person) EXPECT_EQ(TextAttr(*g, person), AttrOf(c.TextFg, 0)) << person;
}

TEST(EditingDoubleMatchUp, ChoicesStayForTheNextOneAlsoAfterAnotherFamily) {
    auto h = DoubleMatchUpOn(1, 2);
    // SPACE on the first line: NO, one character shorter, and the space after it clears the rest.
    EXPECT_TRUE(RunsOut(*h, {KeySpace}, DoubleMatchUp));
    EXPECT_EQ(h->Text(21, 1, 15), "*NO* Person 1  ");
    h = DoubleMatchUpOn(1, 2);
    EXPECT_FALSE(RunsOut(*h, {KeySpace, KeyDown, KeyUp, KeyUp, KeyEsc}, DoubleMatchUp));
    EXPECT_EQ(h->p.Double.DoubleFirstNo, -1);
    EXPECT_EQ(h->p.Double.DoubleSecondNo, 0);
    EXPECT_EQ(h->p.Double.DoubleOnSecond, -1);

    // Another family in the same run: the choices and the cursor line are as they were left.
    SetUpFamily(*h, TreeShape::Full, 4, 3);
    h->p.View.Mode = 2;
    h->p.View.MatchUpIndex = 48;
    h->p.View.Pointer = 50;
    RunKeys(*h, {});
    EXPECT_TRUE(RunsOut(*h, {}, DoubleMatchUp));
    EXPECT_EQ(h->Text(21, 1, 17), "*NO* Category 48 ");
    EXPECT_EQ(h->Text(23, 1, 17), "*YES* Category 50");
    EXPECT_EQ(h->p.Screen.CursorRow(), 23);
    EXPECT_EQ(h->p.Screen.CursorCol(), 2);
}

TEST(EditingDoubleMatchUp, EscLeavesWithoutASearch) {
    auto h = DoubleMatchUpOn(1, 2);
    Mark(h->p, 1, {48});
    Mark(h->p, 2, {48});
    EXPECT_FALSE(RunsOut(*h, {"x", KeyEsc}, DoubleMatchUp));
    EXPECT_EQ(h->p.LastStatusCode, 3);
    EXPECT_EQ(TrimRight(h->Row(25)), kChoosing);
    EXPECT_EQ(TextAttr(*h, 48), AttrOf(h->p.Colours.TextFg, 0));
}
