// Opening and closing a place in a run of entries, together with what hangs on each entry: a
// person's marks and memo references, a category's marks, a topic's memo references. Adding an
// entry opens a place; deleting one closes it. Descriptions belong to their slots and never move.
#pragma once

struct Program;

enum class EntryRun {
    Persons,     // the slots of one group; text, marks for 48..60, memo references for 61..LastTopic
    Categories,  // 48 up; text, the marks of persons 1..47 for it
    Topics,      // 61 up; text, the memo references of persons 1..47 for it
};

// Moves the entries at..last-1 one place on, to at+1..last, and leaves the entry at `at` blank
// with no marks and no memo references. What stood at `last` is overwritten: the caller has
// made sure that it is empty.
void OpenPlace(Program& p, EntryRun run, int at, int last);

// Moves the entries at+1..last one place back, to at..last-1, over the entry at `at`, and leaves
// the entry at `last` blank with no marks and no memo references.
void ClosePlace(Program& p, EntryRun run, int at, int last);

// Blanks the screen cells of the person slots first..last: each pointer cell and the whole text
// field of the slot (23 columns, 22 for the grandparents' brothers and sisters, whose fields
// end one column earlier at the screen's edge), in the current colours.
void ClearPersonCells(Program& p, int first, int last);
