#pragma once

struct Program;

// F7: a box with how much the family holds (persons, memo topics, memos, match-up categories)
// and how many memos belong to the current memo index; any key closes it. Nothing changes.
void StatusScreen(Program& p);
