#pragma once

struct Program;

// Paints MemoLines 0 to 17 on the memo window's page, rows 4 to 21 from column 9, each line
// cleared to column 71 and closed by the frame at column 72. The cursor keeps its place and is
// left hidden.
void DrawMemoBody(Program& p);
