#pragma once

struct Program;

// F1 in the workspace: a box at the right edge with the pointer keys and the commands that
// apply now, by mode and by what the pointer and the current index are. The pointer glyph is
// drawn again unless the box covers it. The workspace waits for the key, removes the box and
// carries the key out.
void CommandList(Program& p);
