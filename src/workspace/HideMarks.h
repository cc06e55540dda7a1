#pragma once

struct Program;

// Draws the entries marked for the match-up index back in the ordinary colours. A person's
// pointer cell is blanked too, so the caller redraws the pointer.
void HideMarks(Program& p);
