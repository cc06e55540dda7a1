#pragma once

struct Program;

// F2: opens a new person below the pointer within its group (the persons below move down with
// their marks and memo references; descriptions stay with their slots), a new category below
// the pointer's, or a new topic below the one at the pointer's row, and lets the user type its
// text in place. A new entry left empty is removed again at once. A full group, 13 categories
// or 250 topics are refused with notice 105. The match-up index and the memo index go on
// naming the same entries.
void AddEntry(Program& p);
