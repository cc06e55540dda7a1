#pragma once

struct Program;

// The memo editor on the open memo window: MemoLines 1 to 16, 62 characters each, typed line
// by line with EditLine's memo-line mode. Ctrl+End appends the memo to the work file as the
// memo of (MemoPerson, MemoTopic); Ctrl+C, confirmed, brings back the memo as last stored.
// EditExitKey is 0 after a store.
void EditMemo(Program& p);

// F1 in the memo editor: the editor's keys in a box over the window's right side, until a key;
// then the title bar, the page and the frame are painted again where the box covered them.
void MemoEditorHelp(Program& p);
