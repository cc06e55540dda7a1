#pragma once

#include <string>

struct Program;

// A framed two-line message at the place NoticePlacement names; waits for a key and keeps it,
// upper-cased, in KeyText. For the yes/no notices 101, 106 and 203 the caller compares KeyText
// with "Y".
void ShowNotice(Program& p, int code);
// The same box with two lines of the caller's (at most 22 characters each), as a question
// (<Y=YES> <Others=NO>) or a message (Press any key...).
void ShowNoticeLines(Program& p, const std::string& first, const std::string& second, bool question);
