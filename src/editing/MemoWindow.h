#pragma once

struct Program;

// F5 in Memo Mode: the memo of (MemoPerson, MemoTopic) on a page of its own, from row 2,
// column 7 to row 22, column 72. ESC leaves, F3 edits the memo (EditMemo), F4 deletes it after
// a "Y". The caller sets NoticePlacement to 4 first and redraws everything afterwards.
void MemoWindow(Program& p);
