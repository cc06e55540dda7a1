#pragma once

struct Program;

// Writes lines 1 to 16 of MemoLines at the end of the work file as the memo of (MemoPerson,
// MemoTopic) and points the pair at it; a memo of only empty lines leaves the pair without one.
void AppendMemo(Program& p);
