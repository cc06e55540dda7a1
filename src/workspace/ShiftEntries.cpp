/*
 * Moves entries of one run by a single place, taking along each entry's match marks, memo
 * positions or both. OpenPlace frees a slot and ClosePlace removes one, both through CopyEntry and
 * ClearEntry. Neither adjusts LastCategory, LastTopic, the pointer or the indexes, which stay the
 * caller's task.
 */
#include "workspace/ShiftEntries.h"

#include <string>

#include "shell/Program.h"
#include "workspace/EntryCell.h"

namespace {

void CopyEntry(Program& p, EntryRun run, int to, int from) {
    FamilyRecord& f = p.Family;
    f.EntryTable[to] = f.EntryTable[from];
    switch (run) {
        case EntryRun::Persons:
            for (int category = FirstCategory; category <= LastCategorySlot; ++category) f.MatchGrid(to, category) = f.MatchGrid(from, category);
            // Memo positions are copied only up to LastTopic, while marks cover every category
            // slot.
            for (int topic = FirstTopic; topic <= p.View.LastTopic; ++topic)
                f.MemoPositionTable(to, topic) = f.MemoPositionTable(from, topic);
            break;
        case EntryRun::Categories:
            for (int person = FirstPerson; person <= LastPerson; ++person) f.MatchGrid(person, to) = f.MatchGrid(person, from);
            break;
        case EntryRun::Topics:
            for (int person = FirstPerson; person <= LastPerson; ++person)
                f.MemoPositionTable(person, to) = f.MemoPositionTable(person, from);
            break;
    }
}

void ClearEntry(Program& p, EntryRun run, int k) {
    FamilyRecord& f = p.Family;
    StoreEntry(p, k, "");
    switch (run) {
        case EntryRun::Persons:
            for (int category = FirstCategory; category <= LastCategorySlot; ++category) f.MatchGrid(k, category) = 0;
            for (int topic = FirstTopic; topic <= p.View.LastTopic; ++topic) f.MemoPositionTable(k, topic) = 0;
            break;
        case EntryRun::Categories:
            for (int person = FirstPerson; person <= LastPerson; ++person) f.MatchGrid(person, k) = 0;
            break;
        case EntryRun::Topics:
            for (int person = FirstPerson; person <= LastPerson; ++person) f.MemoPositionTable(person, k) = 0;
            break;
    }
}

}  // namespace

void OpenPlace(Program& p, EntryRun run, int at, int last) {
    // Runs downwards so that each entry is read before it is overwritten: with at 3 and last 5, 4
    // goes to 5, then 3 to 4. What stood in last is lost.
    for (int k = last; k > at; --k) CopyEntry(p, run, k, k - 1);
    ClearEntry(p, run, at);
}

void ClosePlace(Program& p, EntryRun run, int at, int last) {
    // Runs upwards for the same reason: with at 3 and last 5, 4 goes to 3, then 5 to 4, and 5 is
    // cleared. When at equals last, only the clearing happens.
    for (int k = at; k < last; ++k) CopyEntry(p, run, k, k + 1);
    ClearEntry(p, run, last);
}

void ClearPersonCells(Program& p, int first, int last) {
    for (int slot = first; slot <= last; ++slot) {
        // Grandparents' siblings start one column further right, so 22 blanks from column 59 end
        // at column 80, as 23 from column 58 do for their heads.
        const int width = slot <= 27 || IsGroupHead(slot) ? 23 : 22;
        EntryCell(p, slot, CellAction::Blank);
        p.Screen.Print(std::string(static_cast<std::size_t>(width), ' '));
    }
}
