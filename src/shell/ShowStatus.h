#pragma once

#include <string>

struct Program;

// Draws row 25 for a status code: " ■", the code's text, spaces to column 80. Code 71 is the
// disk prompt: it beeps, waits for a key (kept in KeyText) and redraws the line that was there.
void ShowStatus(Program& p, int code);
// The text that stands behind " ■" for a code ("" for a code without text).
std::string StatusText(const Program& p, int code);
