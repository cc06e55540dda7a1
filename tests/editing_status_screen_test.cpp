// The status screen: five counts in a box, laid out in fixed columns.
#include <gtest/gtest.h>

#include <string>

#include "editing/StatusScreen.h"
#include "editing_family.h"

namespace {

// The box's rows from column 34 to 79, as the layout puts them.
std::string BoxRow(const std::string& text) { return "║    " + text + std::string(40 - text.size(), ' ') + "║"; }

}  // namespace

// With one topic in use, only topic 61 counts, so person 19's reference there is the single memo
// that both the total and the index line report.
TEST(EditingStatusScreen, SevenHeadsOneOfEverything) {
    auto h = FamilyOf({1, 10, 19, 28, 33, 38, 43}, 1, 1, 1, 1);
    Program& p = h->p;
    // FamilyOf gave the persons references of their own, such as 3300 for person 33 at topic 61,
    // which would raise the count.
    p.Family.MemoPositionTable.Fill(0);
    // A count that looked at the low 16 bits would see zero here and miss the memo.
    p.Family.MemoPositionTable(19, 61) = 65536;  // only the upper half of the value is set
    p.Family.MemoPositionTable(20, 62) = 9;     // a topic not in use: no memo
    p.View.MemoIndex = 61;
    RunKeys(*h, {});
    // With no key queued the wait for one ends the script, so the box still stands on the screen
    // to be read.
    EXPECT_TRUE(RunsOut(*h, {}, StatusScreen));
    EXPECT_EQ(h->Text(1, 34, 46), "╔" + [] { std::string s; for (int i = 0; i < 44; ++i) s += "═"; return s; }() + "╗");
    EXPECT_EQ(h->Text(2, 34, 46), BoxRow(""));
    // Numbers are right-aligned in five columns from column 39, past the frame and four blanks.
    EXPECT_EQ(h->Text(3, 34, 46), BoxRow("    7 Persons"));
    EXPECT_EQ(h->Text(4, 34, 46), BoxRow(""));
    EXPECT_EQ(h->Text(5, 34, 46), BoxRow("    1 Memo Topics"));
    EXPECT_EQ(h->Text(6, 34, 46), BoxRow("    1 Memos"));
    EXPECT_EQ(h->Text(8, 34, 46), BoxRow("    1 Match-Up Categories"));
    EXPECT_EQ(h->Text(11, 34, 46), BoxRow("There are 1 memos for the current"));
    EXPECT_EQ(h->Text(12, 34, 46), BoxRow("memo index, 'Topic 61'."));
    EXPECT_EQ(h->Text(14, 34, 1), "╚");
    EXPECT_EQ(h->Text(14, 79, 1), "╝");
    EXPECT_EQ(h->Attr(3, 43), AttrOf(p.Colours.BoxFg, p.Colours.BoxBg));
    EXPECT_EQ(TrimRight(h->Row(25)), " ■Status          │ Press any key to continue...");

    // Any key closes it and is not passed on.
    auto g = FamilyOf({1, 10, 19, 28, 33, 38, 43}, 1, 1, 1, 1);
    const std::string before = Dump(g->p);
    // False means the screen returned by itself; had F8 been passed on, the mode in the dump would
    // differ.
    EXPECT_FALSE(RunsOut(*g, {KeyF8}, StatusScreen));
    EXPECT_TRUE(g->con.ScriptEmpty());
    EXPECT_EQ(FirstDifference(Dump(g->p), before), "");
}

TEST(EditingStatusScreen, FiveDigitsOfMemosPushTheLabelOn) {
    auto h = FamilyOf({}, 0, 1, 13, 250);
    Program& p = h->p;
    // Slot 9 holds the deleted-text entry and still counts, which gives 47 persons.
    for (int k = 1; k <= 47; ++k) StoreEntry(p, k, k == 9 ? "-[text deleted]-" : PersonName(k));
    // Negative references count as memos too: 47 persons times topics 61 to 310 make 11750.
    for (int person = 1; person <= 47; ++person)
        for (int t = 61; t <= 310; ++t) p.Family.MemoPositionTable(person, t) = -(person * 1000 + t);
    p.View.MemoIndex = 5;
    EXPECT_TRUE(RunsOut(*h, {}, StatusScreen));
    EXPECT_EQ(h->Text(3, 39, 13), "   47 Persons");
    EXPECT_EQ(h->Text(5, 39, 17), "  250 Memo Topics");
    // The number and its leading blank take six columns, so the label starts one column later than
    // in the other rows.
    EXPECT_EQ(h->Text(6, 39, 12), " 11750 Memos");
    EXPECT_EQ(h->Text(8, 39, 25), "   13 Match-Up Categories");
    EXPECT_EQ(h->Text(11, 39, 35), "There are 250 memos for the current");
    EXPECT_EQ(h->Text(12, 39, 23), "memo index, 'Person 5'.");
}

TEST(EditingStatusScreen, MemosOfATopicIndexOverAllPersons) {
    auto h = FamilyOf({1, 2, 10, 19, 28, 33, 38, 43}, 1, 1, 4, 5);
    Program& p = h->p;
    p.Family.MemoPositionTable.Fill(0);
    for (int person : {1, 2, 10, 43}) p.Family.MemoPositionTable(person, 63) = person;
    // Topic 65 is the last of the five in use, so this memo raises the total to 5 but leaves topic
    // 63 at 4.
    p.Family.MemoPositionTable(2, 65) = 7;
    p.View.MemoIndex = 63;
    EXPECT_TRUE(RunsOut(*h, {}, StatusScreen));
    EXPECT_EQ(h->Text(3, 39, 13), "    8 Persons");
    EXPECT_EQ(h->Text(6, 39, 11), "    5 Memos");
    EXPECT_EQ(h->Text(8, 39, 25), "    4 Match-Up Categories");
    EXPECT_EQ(h->Text(11, 39, 33), "There are 4 memos for the current");
    EXPECT_EQ(h->Text(12, 39, 23), "memo index, 'Topic 63'.");
}
