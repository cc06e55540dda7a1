#pragma once

struct Program;

// F6 in Match-Up Mode, for the match-up index and the entry under the pointer, both persons or
// both categories: the user chooses YES (marked) or NO (not marked) for each, and ENTER shows
// in the mark colours every entry of the other kind in use that meets both choices; ESC leaves
// without a search. The choices are kept for the next F6 of the run. The record is not changed.
void DoubleMatchUp(Program& p);
