#pragma once

#include <string>
#include <string_view>

struct Program;

// Edits the entry under the pointer in place, from the cursor, as a line of its field's width;
// the rest of the field then gets its fill again. Returns the text without trailing spaces; ESC
// sets EditExitKey to ExitEsc and gives back the initial text.
std::string EditEntry(Program& p, std::string_view text);
// The same for the text of entry k, with TypingState saying where it goes while it is typed.
std::string EditEntry(Program& p, int k);
