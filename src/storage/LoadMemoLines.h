#pragma once

struct Program;

// Fills MemoLines (all 18 lines emptied first) from the memo at MemoPosition: 0 no memo, > 0 a
// position in the family file, < 0 minus a position in the work file.
void LoadMemoLines(Program& p);
