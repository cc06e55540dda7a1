#pragma once

#include <string>
#include <string_view>

struct Program;

// Edits one line in place, from the cursor: mode 0 a workspace entry (width and fill from
// Pointer), any other positive mode n a plain field n characters wide. Returns the text
// without trailing spaces; ESC sets EditExitKey to 27 and gives back the initial text (or
// nothing, before any family file name has been accepted).
//
// Mode 62 is a line of the memo editor: columns 9 to 70 of the cursor's row (5 to 20, memo
// lines 1 to 16), starting at the cursor's column. It also ends on Up (EditExitKey 1), Down
// (2), Enter (3), Ctrl+D (8), Ctrl+N (9), Ctrl+minus (10) and Ctrl+End (300) where they apply,
// and on Ctrl+C confirmed (6, with the empty text); F1 shows the editor's help box.
std::string EditLine(Program& p, std::string_view text, int mode);
