/*
 * Counts what the family holds and shows the figures in a box until a key is pressed. StatusScreen
 * works them out afresh at each call from the entries' names and the memo position table, so no
 * stored total has to be kept in step.
 */
#include "editing/StatusScreen.h"

#include <algorithm>
#include <string>

#include "shell/Keys.h"
#include "shell/PopUpFrame.h"
#include "shell/Program.h"
#include "shell/ShowStatus.h"

namespace {

bool Blank(const Program& p, int k) { return TrimRight(Entry(p, k)).empty(); }

// A count right-aligned in four columns with a space either side; five digits push on by one.
std::string CountField(int count) {
    const std::string digits = std::to_string(count);
    // Without the floor of 0, five digits would give -1, which the cast turns into a huge length.
    const int pad = std::max(0, 4 - static_cast<int>(digits.size()));
    return std::string(static_cast<std::size_t>(pad), ' ') + " " + digits + " ";
}

}  // namespace

void StatusScreen(Program& p) {
    const ViewState& v = p.View;
    const FamilyRecord& f = p.Family;
    // Persons and categories start at full and lose one for each blank name: 3 blank persons leave
    // 44. The starting numbers must match the ranges of the loops below.
    int persons = 47, categories = 13, memos = 0, indexMemos = 0;
    for (int person = FirstPerson; person <= LastPerson; ++person)
        if (Blank(p, person)) --persons;
    for (int category = FirstCategory; category <= LastCategorySlot; ++category)
        if (Blank(p, category)) --categories;
    for (int person = FirstPerson; person <= LastPerson; ++person) {
        for (int topic = FirstTopic; topic <= v.LastTopic; ++topic) {
            // A negative position is a memo too, one in the work file, so only 0 is passed over.
            if (f.MemoPositionTable(person, topic) == 0) continue;
            ++memos;
            if (person == v.MemoIndex || topic == v.MemoIndex) ++indexMemos;
        }
    }
    // Topics are taken as numbered from 61 without gaps, and blank ones are not subtracted: a
    // LastTopic of 75 gives 15.
    const int topics = v.LastTopic - 60;

    ShowStatus(p, 22);
    PopUpFrame(p, 1, 34, 14, 79);
    TextScreen& s = p.Screen;
    s.PrintAt(3, 39, CountField(persons) + "Persons");
    s.PrintAt(5, 39, CountField(topics) + "Memo Topics");
    s.PrintAt(6, 39, CountField(memos) + "Memos");
    s.PrintAt(8, 39, CountField(categories) + "Match-Up Categories");
    s.PrintAt(11, 39, "There are " + std::to_string(indexMemos) + " memos for the current");
    s.PrintAt(12, 39, "memo index, '" + std::string(TrimRight(Entry(p, v.MemoIndex))) + "'.");
    WaitKey(p);
}
