#pragma once

struct Program;

// The workspace: one key at a time, until the file menu has closed the family. Returns with
// every file closed.
void RunWorkspace(Program& p);
