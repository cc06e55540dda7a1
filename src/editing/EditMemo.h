#pragma once

struct Program;

// The memo editor on the open memo window: MemoLines 1 to 16, 62 characters each, typed line
// by line with the line editor on columns 9 to 70 of rows 5 to 20. Ctrl+End appends the memo to
// the work file as the memo of (MemoPerson, MemoTopic); Ctrl+C, confirmed, brings back the memo
// as last stored; F1 shows the editor's keys; Ctrl+Y deletes a line as Ctrl+minus does. A
// paste's line breaks go on at the start of the next line, up to line 16. EditExitKey is 0
// after a store.
void EditMemo(Program& p);
