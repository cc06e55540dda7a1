#pragma once

struct Program;

// Writes the record as a family file into `file`, a new, empty file open for writing: the
// match-up grid, the entries -47 to LastTopic, the memo positions and every memo they point at,
// copied in person-then-topic order from the family file or the work file. Shows its progress
// on the status line. On return MemoPositionTable holds the positions in the new file. False,
// with LastError set, when a read or a write failed; the writer then stops at once.
bool WriteFamilyFile(Program& p, int file);
