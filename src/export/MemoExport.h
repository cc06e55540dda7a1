#pragma once

struct Program;

// The memo exports, by their menu code: 7 the current memo, 8 the memos of the memo index,
// 9 all memos person by person, 10 all memos topic by topic. Each pair that has a memo is
// loaded and written as a MemoBlock; while printing, ESC between memos stops the walk. The
// current memo pair (MemoPerson, MemoTopic, MemoPosition) is the same afterwards.
void MemoExport(Program& p, int code);
