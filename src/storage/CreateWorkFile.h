#pragma once

struct Program;

// Creates the work file WorkFileName empty and opens it for reading and writing (WorkFile).
// A work file that the folder's lock holds open already is emptied in place. LastError is 0
// when that worked.
void CreateWorkFile(Program& p);
