// F2, F3, F4, F6 and F7 from the workspace loop: when they act, and what the loop does after.
#include <gtest/gtest.h>

#include <string>

#include "editing_family.h"

namespace {

std::string Screen(const Harness& h) {
    std::string all;
    for (int row = 1; row <= 25; ++row) {
        all += h.p.Screen.RowText(row) + "\n";
        for (int col = 1; col <= 80; ++col) all += static_cast<char>('A' + h.Attr(row, col) % 64);
        all += "\n";
    }
    return all;
}

}  // namespace

TEST(EditingLoop, F2OnADescriptionDoesNothing) {
    auto before = FamilyOf(kShiftPersons, 0, -3);
    RunKeys(*before, {});
    auto h = FamilyOf(kShiftPersons, 0, -3);
    RunKeys(*h, {KeyF2});
    EXPECT_EQ(FirstDifference(Dump(h->p), Dump(before->p)), "");
    EXPECT_EQ(Screen(*h), Screen(*before));
}

TEST(EditingLoop, AfterADescriptionThePointerIsBackOnTheName) {
    auto h = FamilyOf(kShiftPersons, 0, 5);
    RunKeys(*h, {KeyTab, KeyF3, "Of", KeyEnter});
    EXPECT_EQ(Entry(h->p, -5), EntryText("Ofout 5"));
    EXPECT_EQ(h->p.View.Pointer, 5);
    EXPECT_EQ(h->Text(15, 2, 9), "►Person 5");
    EXPECT_EQ(h->Text(2, 1, 24), " " + Full("Ofout 5"));
    EXPECT_EQ(TrimRight(h->Row(25)), " ■Tree Mode       │ <F1-Help> <F2-Add New> <F3-Revise> <F8-Next Mode>");
}

TEST(EditingLoop, AnAddedPersonGoesOnWithItsDescription) {
    // F2 on slot 2: the new person in slot 3 shows the description slot 3 always had.
    auto h = FamilyOf(kShiftPersons, 0, 2);
    RunKeys(*h, {KeyF2, "Ann", KeyEnter});
    EXPECT_EQ(h->p.View.Pointer, 3);
    EXPECT_EQ(h->Text(1, 1, 24), " " + Full("Ann"));
    EXPECT_EQ(h->Text(2, 1, 24), " " + Full("About 3"));
    EXPECT_EQ(h->Text(13, 2, 4), "►Ann");
    EXPECT_EQ(h->Text(14, 3, 8), "Person 3");
}

TEST(EditingLoop, ThePreviewFollowsADeletedTopic) {
    // Memo Mode, the memo index on person 5 and the pointer on topic 62: after the deletion the
    // row shows the topic that followed, and the preview pairs it.
    auto h = FamilyOf(kShiftPersons, 1, 62, 6, 5);
    h->p.View.MemoIndex = 5;
    RunKeys(*h, {});
    EXPECT_EQ(h->Text(22, 1, 24), " " + Full(TopicName(62)));
    h = FamilyOf(kShiftPersons, 1, 62, 6, 5);
    h->p.View.MemoIndex = 5;
    RunKeys(*h, {KeyF4, "y"});
    EXPECT_EQ(Entry(h->p, 62), EntryText(TopicName(63)));
    EXPECT_EQ(h->Text(22, 1, 24), " " + Full(TopicName(63)));
    EXPECT_EQ(h->p.MemoTopic, 62);
}

TEST(EditingLoop, F6OnlyForTwoPersonsOrTwoCategoriesInMatchUpMode) {
    struct Case { int mode, pointer, matchUp; bool runs; };
    const Case cases[] = {
        {2, 2, 1, true}, {2, 49, 48, true},
        {2, 1, 1, false}, {2, 48, 48, false},   // the pointer on the index itself
        {2, 2, 48, false}, {2, 49, 1, false},   // a person against a category
        {0, 2, 1, false}, {1, 2, 1, false},     // other modes
    };
    for (const Case& c : cases) {
        const auto family = [&c] {
            auto h = FamilyOf(kShiftPersons, c.mode, c.pointer);
            h->p.View.MatchUpIndex = static_cast<std::int16_t>(c.matchUp);
            return h;
        };
        const std::string what = std::to_string(c.mode) + " " + std::to_string(c.pointer) + " " + std::to_string(c.matchUp);
        auto before = family();
        RunKeys(*before, {});
        auto h = family();
        RunKeys(*h, {KeyF6});
        EXPECT_EQ(h->p.LastStatusCode == 3, c.runs) << what;
        if (!c.runs) {
            EXPECT_EQ(Screen(*h), Screen(*before)) << what;
        }
        // Leaving with ESC, or after a search, puts the workspace back as it was.
        for (const std::string& key : {KeyEsc, KeyEnter}) {
            if (!c.runs && key == KeyEnter) continue;  // ENTER would be the loop's own command
            auto g = family();
            RunKeys(*g, {KeyF6, key, "k"});
            EXPECT_EQ(Screen(*g), Screen(*before)) << what;
            EXPECT_EQ(FirstDifference(Dump(g->p), Dump(before->p)), "") << what;
        }
    }
    // The search itself reports on the status line.
    auto h = FamilyOf(kShiftPersons, 2, 2);
    h->p.View.MatchUpIndex = 1;
    RunKeys(*h, {KeyF6, KeyEnter});
    EXPECT_EQ(h->p.LastStatusCode, 12);
}

TEST(EditingLoop, F7ShowsTheCountsAndThenEverythingIsRedrawn) {
    auto before = FamilyOf(kShiftPersons, 1, 5);
    RunKeys(*before, {});
    auto h = FamilyOf(kShiftPersons, 1, 5);
    RunKeys(*h, {KeyF7});
    EXPECT_EQ(h->Text(3, 39, 13), "   15 Persons");
    // The key that closes it is not a command; then the whole workspace is drawn again.
    auto g = FamilyOf(kShiftPersons, 1, 5);
    RunKeys(*g, {KeyF7, KeyF8});
    EXPECT_EQ(g->p.View.Mode, 1);
    EXPECT_EQ(g->p.Screen.ClearCount(), 2);
    EXPECT_EQ(Screen(*g), Screen(*before));
}
