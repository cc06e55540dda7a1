#pragma once

struct Program;

// Creates the work file WorkFileName empty, readable and writable by its owner alone, and opens
// it for reading and writing (WorkFile), locked against a second copy of the program (notice
// 303); a work file that the folder's lock holds open already (TakeFolder) is emptied in place.
// LastError is 0 when that worked; otherwise a work file that was made for it is removed.
void CreateWorkFile(Program& p);
