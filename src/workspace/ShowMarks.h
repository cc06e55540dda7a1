#pragma once

struct Program;

// Draws, in the mark colours, the entries marked true for the match-up index: the persons
// marked for an index category, or the categories marked for an index person.
void ShowMarks(Program& p);
