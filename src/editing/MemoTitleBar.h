// What the memo window and its editor paint over the window's frame: the title bar, and the
// editor's help box over the window's right side.
#pragma once

#include <string>

struct Program;

// The window's title bar, the 58 characters of row 3 from column 11 to 68: the person's name,
// and the topic at its full 23 characters.
std::string MemoTitleBar(const Program& p);
// The title bar's colours: black on the status line's cyan on a colour monitor, otherwise the
// status line's colour on black.
void MemoTitleColours(Program& p);

// F1 in the memo editor: the editor's keys in a box over the window's right side, until a key;
// then every cell the box covered is as it was: the window's and the workspace's beside it.
void MemoEditorHelp(Program& p);
