#pragma once

struct Program;

// F4: deletes the person, category or topic under the pointer after notice 101 is answered
// "Y"; the entries after it in its run close up with their marks or memo references, and the
// match-up index and the memo index go on naming the same entries. The current match-up index
// (103), the current memo index (104) and the last category or topic (102) are refused. A
// description is never deleted. EditExitKey ExitDeleteUnasked (from adding) deletes without asking and is
// set back to 0.
void DeleteEntry(Program& p);
