#pragma once

#include <string>
#include <string_view>

struct Program;

// Edits one line in place, from the cursor: mode 0 a workspace entry (width and fill from
// Pointer), any other positive mode n a plain field n characters wide. Returns the text
// without trailing spaces; ESC sets EditExitKey to 27 and gives back the initial text (or
// nothing, before any family file name has been accepted).
std::string EditLine(Program& p, std::string_view text, int mode);
