#pragma once

#include <string>

struct Program;

// F5 in Memo Mode: the memo of (MemoPerson, MemoTopic) on a page of its own, from row 2,
// column 7 to row 22, column 72. ESC leaves, F3 edits the memo (EditMemo), F4 deletes it after
// a "Y". The caller sets NoticePlacement to 4 first and redraws everything afterwards.
void MemoWindow(Program& p);

// The window's title bar, the 58 characters of row 3 from column 11 to 68: the person's name,
// and the topic at its full 23 characters.
std::string MemoTitleBar(const Program& p);
// The title bar's colours: black on the status line's cyan on a colour monitor, otherwise the
// status line's colour on black.
void MemoTitleColours(Program& p);
