#pragma once

#include <string>

#include "shell/FamilyRecord.h"

struct Program;

// The bytes of a memo of the lines 1 to 16: each line without its trailing spaces, ended by
// byte 13, the last one that is not empty by byte 127; nothing when every line is empty.
std::string MemoBytes(const Table<std::string, 0, 17>& lines);

// Writes lines 1 to 16 of MemoLines at the end of the work file as the memo of (MemoPerson,
// MemoTopic) and points the pair at it; a memo of only empty lines leaves the pair without one.
void AppendMemo(Program& p);
