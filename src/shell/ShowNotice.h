#pragma once

struct Program;

// A framed two-line message at the place NoticePlacement names; waits for a key and keeps it,
// upper-cased, in KeyText. For the yes/no notices 101, 106 and 203 the caller compares KeyText
// with "Y".
void ShowNotice(Program& p, int code);
