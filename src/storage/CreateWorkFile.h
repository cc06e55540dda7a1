#pragma once

struct Program;

// Creates the work file WorkFileName empty and opens it for reading and writing (WorkFile).
// LastError is 0 when that worked.
void CreateWorkFile(Program& p);
