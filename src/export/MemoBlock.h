#pragma once

struct Program;

// One memo as exported, for the pair (MemoPerson, MemoTopic) whose lines MemoLines holds: a
// lone CR, the heading "--> Memo: name, topic", the lines 0 to one past the last that is not
// empty (so one empty line comes before the text and one after it, and empty lines inside are
// kept), and twelve equals signs.
void MemoBlock(Program& p);
