// Adding, revising and deleting entries: where each person, category and topic goes with its
// marks and memo references, the indexes that follow their entries, the refusals, and what the
// screen shows afterwards.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "workspace/DeleteEntry.h"
#include "editing_family.h"
#include "workspace/AddEntry.h"
#include "workspace/EntryCell.h"
#include "workspace/ReviseEntry.h"
#include "workspace/TopicAtRow.h"

namespace {

constexpr int kNew = -1;    // the entry just added
constexpr int kEmpty = 0;   // an empty place

enum class Op { Add, Delete };

// Runs F2 with "New" typed and ENTER, or F4 answered "Y".
void Apply(Harness& h, Op op) {
    if (op == Op::Add) {
        EXPECT_FALSE(RunsOut(h, {"New", KeyEnter}, AddEntry));
    } else {
        EXPECT_FALSE(RunsOut(h, {"y"}, DeleteEntry));
    }
    EXPECT_TRUE(h.con.ScriptEmpty());
}

struct PersonSlot {
    std::string name, description;
    std::array<int, 13> marks{};  // categories 48..60
    std::array<int, 3> memos{};   // topics 61..63
};

PersonSlot SlotOf(const Program& p, int k) {
    PersonSlot s{std::string(TrimRight(Entry(p, k))), std::string(TrimRight(Entry(p, -k)))};
    for (int c = 48; c <= 60; ++c) s.marks[static_cast<std::size_t>(c - 48)] = p.Family.MatchGrid(k, c);
    for (int t = 61; t <= 63; ++t) s.memos[static_cast<std::size_t>(t - 61)] = p.Family.MemoPositionTable(k, t);
    return s;
}

// Slot k holding the person that was in slot `origin` (or a new or empty one), with slot k's
// own description.
PersonSlot Expected(const std::vector<PersonSlot>& before, int k, int origin) {
    PersonSlot s;
    if (origin > 0) s = before[static_cast<std::size_t>(origin)];
    else if (origin == kNew) s.name = "New";
    s.description = before[static_cast<std::size_t>(k)].description;
    return s;
}

void ExpectSlot(const PersonSlot& got, const PersonSlot& want, const std::string& where) {
    EXPECT_EQ(got.name, want.name) << where;
    EXPECT_EQ(got.description, want.description) << where;
    EXPECT_EQ(got.marks, want.marks) << where;
    EXPECT_EQ(got.memos, want.memos) << where;
}

// The text field of a person slot on the screen: from the column after its pointer cell, 23
// columns, 22 for the grandparents' brothers and sisters.
std::string NameOnScreen(const Harness& h, int k) {
    int row = 0, col = 0;
    PointerCell(k, row, col);
    const int width = (k >= 29 && k != 33 && k != 38 && k != 43) ? 22 : 23;
    return h.Text(row, col + 1, width);
}
std::string Field(const std::string& name, int k, char fill = ' ') {
    const int width = (k >= 29 && k != 33 && k != 38 && k != 43) ? 22 : 23;
    return name + std::string(static_cast<std::size_t>(width) - name.size(), fill);
}

}  // namespace

TEST(EditingShifts, PersonsMoveWithTheirMarksAndMemosAndDescriptionsStay) {
    struct Case { Op op; int pointer; int first; std::vector<int> origins; int pointerAfter; };
    const Case cases[] = {
        // The subject's group, slots 1 to 9, with 1 to 7 in use.
        {Op::Add, 3, 1, {1, 2, 3, kNew, 4, 5, 6, 7, kEmpty}, 4},
        {Op::Add, 7, 1, {1, 2, 3, 4, 5, 6, 7, kNew, kEmpty}, 8},
        {Op::Delete, 3, 1, {1, 2, 4, 5, 6, 7, kEmpty, kEmpty, kEmpty}, 3},
        {Op::Delete, 7, 1, {1, 2, 3, 4, 5, 6, kEmpty, kEmpty, kEmpty}, 6},
        {Op::Delete, 1, 1, {2, 3, 4, 5, 6, 7, kEmpty, kEmpty, kEmpty}, 1},
        // A grandparent's group, slots 33 to 37, with 33 to 35 in use.
        {Op::Add, 34, 33, {33, 34, kNew, 35, kEmpty}, 35},
        {Op::Add, 35, 33, {33, 34, 35, kNew, kEmpty}, 36},
        {Op::Delete, 33, 33, {34, 35, kEmpty, kEmpty, kEmpty}, 33},
        {Op::Delete, 35, 33, {33, 34, kEmpty, kEmpty, kEmpty}, 34},
        // A grandparent alone: the group is left empty and the pointer stays on its head.
        {Op::Delete, 43, 43, {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}, 43},
    };
    for (const Case& c : cases) {
        for (int mode : {0, 1, 2}) {
            const std::string what = std::string(c.op == Op::Add ? "add at " : "delete ") + std::to_string(c.pointer) +
                                     " in mode " + std::to_string(mode);
            auto h = FamilyOf(kShiftPersons, mode, c.pointer);
            std::vector<PersonSlot> before;
            for (int k = 0; k <= 47; ++k) before.push_back(k == 0 ? PersonSlot{} : SlotOf(h->p, k));
            RunKeys(*h, {});  // the workspace as the user sees it
            Apply(*h, c.op);

            const int last = c.first + static_cast<int>(c.origins.size()) - 1;
            for (int k = 1; k <= 47; ++k) {
                const int origin = k >= c.first && k <= last ? c.origins[static_cast<std::size_t>(k - c.first)] : k;
                const PersonSlot want = Expected(before, k, origin);
                ExpectSlot(SlotOf(h->p, k), want, what + ", slot " + std::to_string(k));
                if (k > c.first && k <= last) { EXPECT_EQ(NameOnScreen(*h, k), Field(want.name, k)) << what << ", slot " << k; }
            }
            EXPECT_EQ(h->p.View.Pointer, c.pointerAfter) << what;
            EXPECT_EQ(h->p.View.MatchUpIndex, 48) << what;
            EXPECT_EQ(h->p.View.MemoIndex, 61) << what;
        }
    }
}

TEST(EditingShifts, PersonIndexesFollowTheirPersons) {
    struct Case { Op op; int pointer; int matchUp, matchUpAfter; int memo, memoAfter; };
    const Case cases[] = {
        {Op::Add, 3, 5, 6, 3, 3},      // below the new one: moves down; on the pointer: stays
        {Op::Add, 3, 3, 3, 7, 8},
        {Op::Add, 3, 10, 10, 61, 61},  // another group, a topic: untouched
        {Op::Add, 34, 35, 36, 33, 33},
        {Op::Delete, 4, 2, 2, 6, 5},   // after the deleted one: moves up; before it: stays
        {Op::Delete, 4, 7, 6, 1, 1},
        {Op::Delete, 3, 10, 10, 28, 28},
        {Op::Delete, 33, 35, 34, 34, 33},
        {Op::Delete, 5, 50, 50, 62, 62},  // a category and a topic as the indexes
    };
    for (const Case& c : cases) {
        auto h = FamilyOf(kShiftPersons, 0, c.pointer);
        h->p.View.MatchUpIndex = static_cast<std::int16_t>(c.matchUp);
        h->p.View.MemoIndex = static_cast<std::int16_t>(c.memo);
        const std::string matchUpName(TrimRight(Entry(h->p, c.matchUp))), memoName(TrimRight(Entry(h->p, c.memo)));
        Apply(*h, c.op);
        EXPECT_EQ(h->p.View.MatchUpIndex, c.matchUpAfter) << c.pointer;
        EXPECT_EQ(h->p.View.MemoIndex, c.memoAfter) << c.pointer;
        EXPECT_EQ(TrimRight(Entry(h->p, c.matchUpAfter)), matchUpName) << c.pointer;
        EXPECT_EQ(TrimRight(Entry(h->p, c.memoAfter)), memoName) << c.pointer;
    }
}

TEST(EditingShifts, TheCurrentMemoFollowsItsPerson) {
    // The pair last shown in Memo Mode stays the export's current memo in the other modes.
    struct Case { Op op; int pointer; int memoPerson, after; };
    const Case cases[] = {
        {Op::Add, 3, 5, 6}, {Op::Add, 3, 3, 3}, {Op::Add, 3, 10, 10},
        {Op::Delete, 3, 5, 4}, {Op::Delete, 3, 2, 2}, {Op::Delete, 34, 35, 34},
        {Op::Delete, 5, 5, 0},  // deleted: no current memo
    };
    for (const Case& c : cases) {
        for (int mode : {0, 2}) {
            auto h = FamilyOf(kShiftPersons, mode, c.pointer);
            h->p.MemoPerson = static_cast<std::int16_t>(c.memoPerson);
            h->p.MemoTopic = 62;
            Apply(*h, c.op);
            EXPECT_EQ(h->p.MemoPerson, c.after) << c.pointer << " " << c.memoPerson;
            EXPECT_EQ(h->p.MemoTopic, 62);
        }
    }
}

TEST(EditingShifts, CategoriesMoveWithTheirMarks) {
    // Six categories 48 to 53; the match-up index is category 50.
    struct Case { Op op; int pointer; std::vector<int> origins; int matchUpAfter, pointerAfter; };
    const Case cases[] = {
        {Op::Add, 49, {48, 49, kNew, 50, 51, 52, 53}, 51, 50},    // above the index: it moves down
        {Op::Add, 50, {48, 49, 50, kNew, 51, 52, 53}, 50, 51},    // on the index: it stays
        {Op::Add, 52, {48, 49, 50, 51, 52, kNew, 53}, 50, 53},    // below it
        {Op::Add, 53, {48, 49, 50, 51, 52, 53, kNew}, 50, 54},    // after the last
        {Op::Delete, 49, {48, 50, 51, 52, 53, kEmpty}, 49, 49},
        {Op::Delete, 51, {48, 49, 50, 52, 53, kEmpty}, 50, 51},
        {Op::Delete, 53, {48, 49, 50, 51, 52, kEmpty}, 50, 52},   // the last: the pointer to the new last
    };
    for (const Case& c : cases) {
        auto h = FamilyOf(kShiftPersons, 2, c.pointer);
        h->p.View.MatchUpIndex = 50;
        Program& p = h->p;
        std::vector<std::string> names(61);
        std::vector<std::array<int, 48>> marks(61);
        for (int k = 48; k <= 60; ++k) {
            names[static_cast<std::size_t>(k)] = std::string(TrimRight(Entry(p, k)));
            for (int person = 1; person <= 47; ++person) marks[static_cast<std::size_t>(k)][static_cast<std::size_t>(person)] = p.Family.MatchGrid(person, k);
        }
        RunKeys(*h, {});
        Apply(*h, c.op);
        const int last = 47 + static_cast<int>(c.origins.size());
        for (int k = 48; k <= 60; ++k) {
            const int origin = k <= last ? c.origins[static_cast<std::size_t>(k - 48)] : kEmpty;
            const std::string name = origin > 0 ? names[static_cast<std::size_t>(origin)] : origin == kNew ? "New" : "";
            EXPECT_EQ(TrimRight(Entry(p, k)), name) << c.pointer << ", category " << k;
            for (int person = 1; person <= 47; ++person) {
                const int want = origin > 0 ? marks[static_cast<std::size_t>(origin)][static_cast<std::size_t>(person)] : 0;
                EXPECT_EQ(p.Family.MatchGrid(person, k), want) << c.pointer << ", category " << k << ", person " << person;
            }
        }
        EXPECT_EQ(p.View.LastCategory, c.op == Op::Add ? 54 : 52);
        EXPECT_EQ(p.View.MatchUpIndex, c.matchUpAfter) << c.pointer;
        EXPECT_EQ(p.View.Pointer, c.pointerAfter) << c.pointer;
        // The list on the screen: each category in its row, the place after the last blank.
        for (int k = 48; k <= p.View.LastCategory; ++k) {
            int row = 0, col = 0;
            PointerCell(k, row, col);
            EXPECT_EQ(h->Text(row, col - 1, 1), "▒") << c.pointer;
            EXPECT_EQ(h->Text(row, col + 1, 23), Full(std::string(TrimRight(Entry(p, k))))) << c.pointer;
        }
        int row = 0, col = 0;
        PointerCell(p.View.LastCategory + 1, row, col);
        EXPECT_EQ(h->Text(row, col - 1, 25), std::string(25, ' ')) << c.pointer;
        EXPECT_EQ(h->Text(22, 1, 25), "  " + Full(CategoryName(50))) << c.pointer;
    }
}

TEST(EditingShifts, TopicsMoveWithTheirMemosAroundTheRing) {
    struct Case {
        Op op; int topics, scroll, row, memo;
        std::vector<int> origins;
        int pointerAfter, scrollAfter, memoAfter;
    };
    const Case cases[] = {
        // Row 69 of twelve topics: the list scrolls by one and row 69 shows the new topic.
        {Op::Add, 12, 0, 69, 70, {61, 62, 63, 64, 65, 66, 67, 68, 69, kNew, 70, 71, 72}, 69, 1, 71},
        // Fewer than nine topics: the new one takes the next row.
        {Op::Add, 3, 0, 63, 62, {61, 62, 63, kNew}, 64, 0, 62},
        // The ring has wrapped above the pointer: row 67 shows topic 62.
        {Op::Add, 10, 5, 67, 63, {61, 62, kNew, 63, 64, 65, 66, 67, 68, 69, 70}, 68, 6, 64},
        // The ring wraps at the pointer's row itself: row 69 shows topic 62.
        {Op::Add, 10, 3, 69, 61, {61, 62, kNew, 63, 64, 65, 66, 67, 68, 69, 70}, 69, 5, 61},
        // Nine topics scrolled to the end: the scroll comes round to 0.
        {Op::Add, 9, 8, 69, 69, {61, 62, 63, 64, 65, 66, 67, 68, kNew, 69}, 69, 0, 70},
        // Deleting on a wrapped row keeps the list where it was.
        {Op::Delete, 10, 5, 67, 65, {61, 63, 64, 65, 66, 67, 68, 69, 70}, 67, 4, 64},
        {Op::Delete, 3, 0, 63, 61, {61, 62}, 62, 0, 61},
        {Op::Delete, 12, 0, 64, 5, {61, 62, 63, 65, 66, 67, 68, 69, 70, 71, 72}, 64, 0, 5},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.op == Op::Add ? "add" : "delete") + " on row " + std::to_string(c.row) +
                                 " of " + std::to_string(c.topics) + " scrolled " + std::to_string(c.scroll);
        auto h = FamilyOf(kShiftPersons, 1, c.row, 6, c.topics);
        Program& p = h->p;
        p.View.TopicScroll = static_cast<std::int16_t>(c.scroll);
        p.View.MemoIndex = static_cast<std::int16_t>(c.memo);
        p.View.RememberedTopicRow = static_cast<std::int16_t>(c.row);
        for (int person = 1; person <= 47; ++person)
            for (int t = 61; t <= 60 + c.topics; ++t) p.Family.MemoPositionTable(person, t) = (person % 4 == t % 4) ? 1000 * person + t : 0;
        std::vector<std::string> names(312);
        std::vector<std::array<int, 48>> memos(312);
        for (int t = 61; t <= 311; ++t) {
            names[static_cast<std::size_t>(t)] = std::string(TrimRight(Entry(p, t)));
            for (int person = 1; person <= 47; ++person) memos[static_cast<std::size_t>(t)][static_cast<std::size_t>(person)] = p.Family.MemoPositionTable(person, t);
        }
        RunKeys(*h, {});
        Apply(*h, c.op);
        const int lastTopic = 60 + static_cast<int>(c.origins.size());
        EXPECT_EQ(p.View.LastTopic, lastTopic) << what;
        for (int t = 61; t <= 311; ++t) {
            const int origin = t <= lastTopic ? c.origins[static_cast<std::size_t>(t - 61)] : kEmpty;
            const std::string name = origin > 0 ? names[static_cast<std::size_t>(origin)] : origin == kNew ? "New" : "";
            EXPECT_EQ(TrimRight(Entry(p, t)), name) << what << ", topic " << t;
            for (int person = 1; person <= 47; ++person) {
                const int want = origin > 0 ? memos[static_cast<std::size_t>(origin)][static_cast<std::size_t>(person)] : 0;
                EXPECT_EQ(p.Family.MemoPositionTable(person, t), want) << what << ", topic " << t << ", person " << person;
            }
        }
        EXPECT_EQ(p.View.Pointer, c.pointerAfter) << what;
        EXPECT_EQ(p.View.TopicScroll, c.scrollAfter) << what;
        EXPECT_EQ(p.View.MemoIndex, c.memoAfter) << what;
        if (c.op == Op::Add) { EXPECT_EQ(Entry(p, TopicAtRow(p)), EntryText("New")) << what; }
        // The list on the screen shows the ring from the scroll on, and nothing below its rows.
        const int rows = lastTopic < 69 ? lastTopic - 60 : 9;
        for (int r = 1; r <= rows; ++r) {
            EXPECT_EQ(h->Text(r, 1, 1), "╟") << what;
            EXPECT_EQ(h->Text(r, 3, 23), Full(std::string(TrimRight(Entry(p, TopicAtRow(p, 60 + r)))))) << what;
        }
        if (rows < 9) { EXPECT_EQ(h->Text(rows + 1, 1, 25), std::string(25, ' ')) << what; }
    }
}

TEST(EditingShifts, DeletingAHeadKeepsTheTreeLineAndClearsTheWholeField) {
    // The first parent with one brother, a grandparent whose name fills the field to the screen's
    // edge: what takes their place is shorter, and nothing of the old names is left behind.
    auto h = FamilyOf({1, 10, 11, 19, 28, 33, 38, 43, 44}, 0, 10);
    StoreEntry(h->p, 43, "Bartholomew Fitzgeraldo");
    RunKeys(*h, {});
    Apply(*h, Op::Delete);
    EXPECT_EQ(h->Text(6, 30, 26), "Person 11" + std::string(15, '-') + "─┤");
    EXPECT_EQ(h->Text(7, 31, 23), std::string(23, ' '));

    h->p.View.Pointer = 43;
    Apply(*h, Op::Delete);
    EXPECT_EQ(h->Text(20, 55, 26), "└─ " + Full(PersonName(44)));
    EXPECT_EQ(h->Text(21, 59, 22), std::string(22, ' '));

    // The subject's head: the line beside the name is whole again.
    auto s = FamilyOf({1, 2, 10, 19, 28, 33, 38, 43}, 0, 1);
    RunKeys(*s, {});
    Apply(*s, Op::Delete);
    EXPECT_EQ(s->Text(11, 2, 26), "Person 2" + std::string(16, '-') + "─┤");
}

TEST(EditingAdd, TheNewEntryIsTypedInPlace) {
    struct Case { int mode, pointer; int row, col; int entry; const char* status; };
    const Case cases[] = {
        {0, 3, 14, 2, 4, " ■Enter Text      │ <ESC-Cancel>"},
        {2, 50, 4, 2, 51, " ■Enter Text      │ <ESC-Cancel>"},
        {1, 62, 3, 2, 63, " ■Enter Text      │ <ESC-Cancel>"},
    };
    for (const Case& c : cases) {
        auto h = FamilyOf(kShiftPersons, c.mode, c.pointer);
        RunKeys(*h, {});
        // The editor waits on the new entry: the edit marker in its cell, the cursor after it,
        // and the status line asks for the text.
        EXPECT_TRUE(RunsOut(*h, {"Ne"}, AddEntry));
        EXPECT_EQ(h->Text(c.row, c.col, 3), "▌Ne") << c.mode;
        EXPECT_EQ(h->Text(25, 1, 32), c.status) << c.mode;
        EXPECT_EQ(h->p.Screen.CursorRow(), c.row);
        EXPECT_EQ(h->p.InsertMode, 0);

        auto g = FamilyOf(kShiftPersons, c.mode, c.pointer);
        RunKeys(*g, {});
        EXPECT_FALSE(RunsOut(*g, {"New", KeyEnter}, AddEntry));
        EXPECT_EQ(Entry(g->p, c.entry), EntryText("New")) << c.mode;
        EXPECT_EQ(g->p.LastStatusCode, c.mode);
    }
}

TEST(EditingAdd, ANewEntryLeftEmptyGoesWithoutAQuestion) {
    struct Case { int mode, pointer, topics; std::string key; int pointerAfter; };
    const Case cases[] = {
        {0, 3, 3, KeyEnter, 4},   // persons followed: the pointer is on the one that was below
        {0, 7, 3, KeyEsc, 7},     // the last of its group: back up onto it
        {1, 35, 3, KeyEnter, 35},
        {2, 43, 3, KeyEsc, 43},   // a grandparent alone
        {2, 50, 3, KeyEnter, 51},
        {2, 53, 3, KeyEsc, 53},   // after the last category
        {1, 62, 3, KeyEnter, 63},
        {1, 63, 3, KeyEsc, 63},
        {1, 69, 12, KeyEnter, 69},
    };
    for (const Case& c : cases) {
        auto h = FamilyOf(kShiftPersons, c.mode, c.pointer, 6, c.topics);
        h->p.View.MatchUpIndex = 5;   // indexes on a person each, so that they would have to move
        h->p.View.MemoIndex = 6;
        const std::string before = DumpRecord(h->p);
        RunKeys(*h, {});
        // A question would wait for a key that the script does not hold.
        EXPECT_FALSE(RunsOut(*h, {c.key}, AddEntry)) << c.mode << " " << c.pointer;
        EXPECT_EQ(FirstDifference(DumpRecord(h->p), before), "") << c.mode << " " << c.pointer;
        EXPECT_EQ(h->p.View.Pointer, c.pointerAfter) << c.mode << " " << c.pointer;
        EXPECT_EQ(h->p.EditExitKey, 0);
        EXPECT_EQ(h->p.View.MatchUpIndex, 5);
        EXPECT_EQ(h->p.View.MemoIndex, 6);
        EXPECT_EQ(h->p.LastStatusCode, c.mode);
    }
}

TEST(EditingRefusals, NoticesWithNothingChanged) {
    using Setup = std::function<void(Program&)>;
    struct Case {
        const char* what; std::initializer_list<int> persons; int mode, pointer, categories, topics;
        Setup setup; std::function<void(Program&)> command; std::string lines;
    };
    const auto none = [](Program&) {};
    const std::initializer_list<int> full = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 19, 28, 33, 38, 43, 44, 45, 46, 47};
    const std::string full105 = Lines("This group is at its", "maximum limit.");
    const std::string last102 = Lines("Entry is last of its", "type. Cannot delete.");
    const std::string match103 = Lines("Entry is current match", "theme. Cannot delete.");
    const std::string memo104 = Lines("Entry is current memo", "index. Cannot delete.");
    const Case cases[] = {
        {"F2 on slot 9 in use", full, 0, 9, 6, 3, none, AddEntry, full105},
        {"F2 on slot 9 empty", {1, 2, 3, 10, 19, 28, 33, 38, 43}, 0, 9, 6, 3, none, AddEntry, full105},
        {"F2 on slot 8 with 9 in use", full, 0, 8, 6, 3, none, AddEntry, full105},
        {"F2 on slot 46 with 47 in use", full, 2, 46, 6, 3, none, AddEntry, full105},
        {"F2 on the 13th category", full, 2, 60, 13, 3, none, AddEntry, full105},
        {"F2 on a category of 13", full, 2, 52, 13, 3, none, AddEntry, full105},
        {"F2 on a topic of 250", full, 1, 63, 6, 250, none, AddEntry, full105},
        {"F4 on the only category", full, 2, 48, 1, 3, [](Program& p) { p.View.MatchUpIndex = 5; }, DeleteEntry, last102},
        {"F4 on the only topic", full, 1, 61, 6, 1, [](Program& p) { p.View.MemoIndex = 5; }, DeleteEntry, last102},
        {"F4 on the match-up index person", full, 0, 5, 6, 3, [](Program& p) { p.View.MatchUpIndex = 5; }, DeleteEntry, match103},
        {"F4 on the match-up index category", full, 2, 49, 6, 3, [](Program& p) { p.View.MatchUpIndex = 49; }, DeleteEntry, match103},
        {"F4 on the memo index person", full, 1, 5, 6, 3, [](Program& p) { p.View.MemoIndex = 5; }, DeleteEntry, memo104},
        {"F4 on the memo index topic", full, 1, 62, 6, 12,
         [](Program& p) { p.View.TopicScroll = 11, p.View.MemoIndex = 61; }, DeleteEntry, memo104},
    };
    for (const Case& c : cases) {
        for (bool keyPressed : {false, true}) {
            auto h = FamilyOf(c.persons, c.mode, c.pointer, c.categories, c.topics);
            c.setup(h->p);
            RunKeys(*h, {});
            const std::string before = Dump(h->p);
            if (!keyPressed) {
                // The notice waits for its key.
                EXPECT_TRUE(RunsOut(*h, {}, c.command)) << c.what;
                EXPECT_EQ(NoticeLines(*h), c.lines) << c.what;
                EXPECT_EQ(h->Text(22, 6, 16), "Press any key...") << c.what;
            } else {
                EXPECT_FALSE(RunsOut(*h, {"k"}, c.command)) << c.what;
            }
            EXPECT_EQ(FirstDifference(Dump(h->p), before), "") << c.what;
        }
    }
}

TEST(EditingDelete, OnlyYesDeletes) {
    for (const std::string& key : {std::string("n"), KeyEnter, KeyEsc, std::string("Y"), std::string("y")}) {
        auto h = FamilyOf(kShiftPersons, 0, 3);
        RunKeys(*h, {});
        ASSERT_TRUE(RunsOut(*h, {}, DeleteEntry));
        EXPECT_EQ(NoticeLines(*h), Lines("This command deletes", "this entry! Continue?"));
        EXPECT_EQ(h->Text(22, 6, 19), "<Y=YES> <Others=NO>");
        auto g = FamilyOf(kShiftPersons, 0, 3);
        RunKeys(*g, {});
        const std::string before = Dump(g->p);
        EXPECT_FALSE(RunsOut(*g, {key}, DeleteEntry));
        if (key == "y" || key == "Y") {
            EXPECT_EQ(Entry(g->p, 3), EntryText(PersonName(4)));
        } else {
            EXPECT_EQ(FirstDifference(Dump(g->p), before), "") << key;
        }
    }
}

TEST(EditingDelete, ADescriptionIsNeverDeleted) {
    auto h = FamilyOf(kShiftPersons, 0, -3);
    RunKeys(*h, {});
    const std::string before = Dump(h->p);
    const std::string screen = h->Row(19) + h->Row(20) + h->Row(21);
    EXPECT_FALSE(RunsOut(*h, {}, DeleteEntry));
    EXPECT_EQ(FirstDifference(Dump(h->p), before), "");
    EXPECT_EQ(h->Row(19) + h->Row(20) + h->Row(21), screen);
}

TEST(EditingRevise, TextRetypedInPlace) {
    struct Case { int mode, pointer, scroll; int target; std::initializer_list<std::string> keys; std::string after; };
    const std::string erase[] = {KeyDelete, KeyDelete, KeyDelete, KeyDelete, KeyDelete, KeyDelete, KeyDelete,
                                 KeyDelete, KeyDelete, KeyDelete};
    const Case cases[] = {
        // Overwrite from the first character.
        {0, 5, 0, 5, {"Zed", KeyEnter}, "Zedson 5"},
        {0, -5, 0, -5, {"Of", KeyEnter}, "Ofout 5"},
        {2, 50, 0, 50, {"Kin", KeyEnter}, "Kinegory 50"},
        {1, 62, 11, 61, {"Pic", KeyEnter}, "Picic 61"},  // row 62 scrolled by 11 of 12 shows topic 61
        {0, 5, 0, 5, {"Zed", KeyEsc}, PersonName(5)},
        // Emptied: the entry reads "-[text deleted]-".
        {0, 5, 0, 5, {erase[0], erase[1], erase[2], erase[3], erase[4], erase[5], erase[6], erase[7], KeyEnter},
         "-[text deleted]-"},
        {2, 50, 0, 50, {erase[0], erase[1], erase[2], erase[3], erase[4], erase[5], erase[6], erase[7], erase[8],
                        erase[9], erase[9], KeyEnter}, "-[text deleted]-"},
        {1, 62, 11, 61, {erase[0], erase[1], erase[2], erase[3], erase[4], erase[5], erase[6], erase[7], KeyEnter},
         "-[text deleted]-"},
        {0, -5, 0, -5, {erase[0], erase[1], erase[2], erase[3], erase[4], erase[5], erase[6], KeyEnter},
         "-[text deleted]-"},
    };
    for (const Case& c : cases) {
        auto h = FamilyOf(kShiftPersons, c.mode, c.pointer, 6, 12);
        h->p.View.TopicScroll = static_cast<std::int16_t>(c.scroll);
        StoreEntry(h->p, -5, "About 5");
        RunKeys(*h, {});
        ASSERT_TRUE(RunsOut(*h, {}, ReviseEntry));
        EXPECT_EQ(h->Text(25, 1, 32), " ■Revise Text     │ <ESC-Cancel>");
        auto g = FamilyOf(kShiftPersons, c.mode, c.pointer, 6, 12);
        g->p.View.TopicScroll = static_cast<std::int16_t>(c.scroll);
        RunKeys(*g, {});
        EXPECT_FALSE(RunsOut(*g, c.keys, ReviseEntry));
        EXPECT_EQ(Entry(g->p, c.target), EntryText(c.after)) << c.mode << " " << c.pointer;
        EXPECT_EQ(g->p.Loop.KeyPending, c.target < 0) << "a TAB follows a description";
        EXPECT_EQ(g->p.LastStatusCode, c.mode);
        if (c.after == "-[text deleted]-" && c.mode == 1) { EXPECT_EQ(g->Text(2, 3, 23), Full(c.after)); }
        if (c.after == "-[text deleted]-" && c.mode == 2) { EXPECT_EQ(g->Text(3, 3, 23), Full(c.after)); }
        if (c.after == "-[text deleted]-" && c.target == 5) { EXPECT_EQ(g->Text(15, 3, 23), Full(c.after)); }
    }
}

TEST(EditingRevise, TheMatchUpIndexIsRepeatedBelow) {
    auto h = FamilyOf(kShiftPersons, 2, 50);
    h->p.View.MatchUpIndex = 50;
    RunKeys(*h, {});
    EXPECT_FALSE(RunsOut(*h, {"Kin", KeyEnter}, ReviseEntry));
    EXPECT_EQ(h->Text(22, 1, 25), "  " + Full("Kinegory 50"));
    EXPECT_EQ(h->Attr(3, 3), AttrOf(h->p.Colours.IndexFg, h->p.Colours.IndexBg));
    EXPECT_FALSE(h->p.Loop.KeyPending);
}
